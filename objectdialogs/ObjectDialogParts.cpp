#include "objectdialogs/ObjectDialogParts.h"

#include "common/controls/PaintPanel.h"
#include "common/ui/ButtonGlyphs.h"
#include "common/ui/ControlMakers.h"
#include "common/ui/HelpTopic.h"

#include <QCheckBox>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace ObjectDialogParts {

using namespace ControlMakers;

QLabel *Label(QWidget *parent, const char *name, const QString &caption, int x, int y, int w)
{
    auto *label = MakeControl<QLabel>(parent, name, x, y + 2, w, 17);
    label->setText(caption);
    return label;
}

QCheckBox *CheckBox(QWidget *parent, const char *name, const QString &caption, int x, int y, int w)
{
    auto *box = MakeControl<QCheckBox>(parent, name, x, y, w, 17);
    box->setText(caption);
    return box;
}

QRadioButton *RadioButton(QWidget *parent, const char *name, const QString &caption, int x, int y, int w)
{
    auto *button = MakeControl<QRadioButton>(parent, name, x, y, w, 17);
    button->setText(caption);
    return button;
}

void ColourRow(QWidget *parent, const char *panelName, const char *buttonName, int x, int y, TPaintPanel *&panel,
               QPushButton *&button)
{
    panel = MakeControl<TPaintPanel>(parent, panelName, x, y, 40, 22);
    panel->SetBevelOuter(bvLowered);
    button = MakeControl<QPushButton>(parent, buttonName, x + 44, y, 28, 22);
    button->setIcon(ButtonGlyph(u"COLORSET"));
    button->setAutoDefault(false);
}

void OkCancel(QDialog *dialog, QPushButton *&btnOK, QPushButton *&btnCancel, int x, int y)
{
    btnOK = MakeControl<QPushButton>(dialog, "btnOK", x, y, 75, 25);
    btnOK->setText(QStringLiteral("OK"));
    btnOK->setDefault(true);
    btnCancel = MakeControl<QPushButton>(dialog, "btnCancel", x + 83, y, 75, 25);
    btnCancel->setText(QStringLiteral("キャンセル"));
    QObject::connect(btnOK, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(btnCancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

void TabOrder(std::initializer_list<QWidget *> controls)
{
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void HelpKey(QDialog *dialog, const int *context)
{
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F1), dialog), &QShortcut::activated, dialog,
                     [context] { ShowHelpTopic(*context); });
}

} // namespace ObjectDialogParts
