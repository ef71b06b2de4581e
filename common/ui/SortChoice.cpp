/*
 * Keeps a sort type and direction in step with a combo box and a direction button. fill sets both
 * from stored values without calling OnChanged. Activating another row resets the direction to
 * ascending, and the button flips it. Both user paths repaint the button through showDirection
 * before OnChanged runs, so a handler that reads type() and ascending() sees the new values.
 */
#include "common/ui/SortChoice.h"

#include "common/app/HandlerGuard.h"
#include "common/ui/ButtonGlyphs.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

SortChoice::SortChoice(QComboBox *combo, QPushButton *direction, QWidget *list)
    : QObject(combo), combo(combo), direction(direction), list(list)
{
    combo->installEventFilter(this);
    connect(combo, &QComboBox::activated, this, Guarded([this](int index) { chosen(index); }));
    connect(direction, &QPushButton::clicked, this, Guarded([this] { toggle(); }));
}

void SortChoice::fill(const QStringList &captions, int type, bool ascending)
{
    combo->clear();
    combo->addItems(captions);
    combo->setCurrentIndex(type);
    sortType = type;
    sortDir = ascending;
    showDirection();
}

void SortChoice::chosen(int index)
{
    // Activating the row already chosen changes nothing and raises no OnChanged. A negative index,
    // meaning no row, is ignored.
    if (index == sortType || index < 0)
        return;
    sortType = index;
    sortDir = true;
    showDirection();
    if (OnChanged)
        OnChanged();
}

void SortChoice::toggle()
{
    sortDir = !sortDir;
    showDirection();
    if (OnChanged)
        OnChanged();
}

void SortChoice::showDirection()
{
    direction->setIcon(ButtonGlyph(sortDir ? u"UP" : u"DOWN"));
    direction->setText(sortDir ? QStringLiteral("昇順") : QStringLiteral("降順"));
}

bool SortChoice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == combo && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            list->setFocus();
            // Returning true swallows Enter, so the combo itself never acts on it.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
