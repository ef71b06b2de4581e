#include "common/controls/UpDownEdit.h"

#include "common/controls/NumEdit.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>

TUpDownEdit::TUpDownEdit(QWidget *parent)
    : QWidget(parent), editBox(new TNumEdit(this)), up(new QToolButton(this)), down(new QToolButton(this))
{
    editBox->setObjectName(QStringLiteral("edit"));
    editBox->SetNumOnly(true);
    editBox->SetAlignment(taRightJustify);
    up->setObjectName(QStringLiteral("up"));
    down->setObjectName(QStringLiteral("down"));
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton *button : {up, down}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setFixedWidth(16);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    }
    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(up);
    buttons->addWidget(down);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(editBox, 1);
    layout->addLayout(buttons);
    setFocusProxy(editBox);
    editBox->installEventFilter(this);
    editBox->setText(QString::number(current));
    connect(up, &QToolButton::clicked, this, [this] {
        if (step(1))
            userChanged();
    });
    connect(down, &QToolButton::clicked, this, [this] {
        if (step(-1))
            userChanged();
    });
}

void TUpDownEdit::setRange(int low, int high)
{
    lowest = low;
    highest = std::max(low, high);
}

void TUpDownEdit::setMaxDigits(int digits)
{
    editBox->setMaxLength(digits);
}

bool TUpDownEdit::setValue(int value)
{
    if (value < lowest || value > highest)
        return false;
    current = value;
    editBox->setText(QString::number(value));
    if (editBox->hasFocus()) {
        editBox->selectAll();
        held = editBox->text();
    }
    return true;
}

bool TUpDownEdit::step(int delta)
{
    qint64 wanted = static_cast<qint64>(current) + delta;
    if (stepMode == StepMode::Clamp)
        wanted = std::clamp<qint64>(wanted, lowest, highest);
    if (wanted == current || wanted < lowest || wanted > highest)
        return false;
    return setValue(static_cast<int>(wanted));
}

bool TUpDownEdit::applyTyped()
{
    const QString text = editBox->text();
    bool ok = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    qint64 typed = ok ? text.toLongLong(&ok) : 0;
    if (ok && typedClamp)
        typed = std::clamp<qint64>(typed, lowest, highest);
    if (!ok || typed < lowest || typed > highest) {
        editBox->setText(held);
        return false;
    }
    if (typed == current) {
        editBox->setText(QString::number(current));
        return false;
    }
    setValue(static_cast<int>(typed));
    return true;
}

void TUpDownEdit::userChanged()
{
    if (OnChange)
        OnChange(this);
}

bool TUpDownEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != editBox)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        held = editBox->text();
        // Ahead of the dialog's own Enter handling, which would move on before the check.
        editBox->installEventFilter(this);
        break;
    case QEvent::FocusOut:
        if (applyTyped())
            userChanged();
        break;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        int delta = 0;
        switch (key->key()) {
        case Qt::Key_PageUp:
            delta = 10;
            break;
        case Qt::Key_PageDown:
            delta = -10;
            break;
        case Qt::Key_Up:
            delta = 1;
            break;
        case Qt::Key_Down:
            delta = -1;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (applyTyped()) {
                userChanged();
                return true;
            }
            return false;
        default:
            return false;
        }
        // Page Up/Down stop at the range's end; a plain step outside is refused.
        if (stepMode == StepMode::Refuse && (delta == 10 || delta == -10))
            delta =
                static_cast<int>(std::clamp<qint64>(static_cast<qint64>(current) + delta, lowest, highest)) - current;
        if (step(delta))
            userChanged();
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
