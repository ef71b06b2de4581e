/*
 * Makes the shared dialog controls through MakeControl, each with a name, a 96-dpi position and a
 * fixed height. The file also covers the OK and Cancel pair with their accept and reject
 * connections, chained tab order, fitting an object into a preview, and the F1 help shortcut.
 */
#include "objectdialogs/ObjectDialogParts.h"

#include "common/controls/PaintPanel.h"
#include "common/ui/ButtonGlyphs.h"
#include "common/ui/ControlMakers.h"
#include "common/ui/HelpTopic.h"
#include "common/units/Rounding.h"
#include "drawing/model/DrawRect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include <algorithm>

namespace ObjectDialogParts {

using namespace ControlMakers;

QLabel *Label(QWidget *parent, const char *name, const QString &caption, int x, int y, int w)
{
    // Moved down 2 so the 17-high caption lines up with the text of a control whose top is y. For
    // example, a caption for an edit at y 38 is placed at 40.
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

QComboBox *ListCombo(QWidget *parent, const char *name, int x, int y, int w, const QStringList &items)
{
    auto *combo = MakeControl<QComboBox>(parent, name, x, y, w, 20);
    combo->addItems(items);
    return combo;
}

void ColourRow(QWidget *parent, const char *panelName, const char *buttonName, int x, int y, TPaintPanel *&panel,
               QPushButton *&button)
{
    panel = MakeControl<TPaintPanel>(parent, panelName, x, y, 40, 22);
    panel->SetBevelOuter(bvLowered);
    // The button starts 4 to the right of the 40-wide panel.
    button = MakeControl<QPushButton>(parent, buttonName, x + 44, y, 28, 22);
    button->setIcon(ButtonGlyph(u"COLORSET"));
    // Without autoDefault, focusing the colour button does not make it the one that Enter presses
    // in place of the dialog's default button.
    button->setAutoDefault(false);
}

void OkCancel(QDialog *dialog, QPushButton *&btnOK, QPushButton *&btnCancel, int x, int y)
{
    btnOK = MakeControl<QPushButton>(dialog, "btnOK", x, y, 75, 25);
    btnOK->setText(QStringLiteral("OK"));
    // As the default button, OK is pressed by Enter from the dialog's other controls.
    btnOK->setDefault(true);
    btnCancel = MakeControl<QPushButton>(dialog, "btnCancel", x + 83, y, 75, 25);
    btnCancel->setText(QStringLiteral("キャンセル"));
    QObject::connect(btnOK, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(btnCancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

void TabOrder(std::initializer_list<QWidget *> controls)
{
    // Links each control to the one after it. An empty list or a single control sets no order.
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void FitIntoPreview(TDrawRect &object, const QRect &client)
{
    DesignRectangle design = object.GetDesignRect();
    // For example, with a 200 × 100 client area and a 400 × 100 design, ratio = min(0.45, 0.9) =
    // 0.45. A design with no width or height keeps 1.
    double ratio = 1.0;
    if (design.width() > 0 && design.height() > 0)
        ratio = std::min(0.9 * client.width() / design.width(), 0.9 * client.height() / design.height());
    object.SetRatio(ratio);
    design = design.translated(-design.Left, -design.Top);
    // The client width in design units, less the design width, halved. In the example above, 200 /
    // 0.45 is about 444, so dx is about 22 and the object is centred horizontally.
    const int dx = int((RoundOff(client.width() / ratio) - design.width()) / 2);
    const int dy = int((RoundOff(client.height() / ratio) - design.height()) / 2);
    object.SetDesignRect(design.translated(dx, dy));
}

void HelpKey(QDialog *dialog, const int *context)
{
    // The shortcut belongs to the dialog and reads *context only when F1 is pressed, so a later
    // change to the pointed-to value picks the topic.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F1), dialog), &QShortcut::activated, dialog,
                     [context] { ShowHelpTopic(*context); });
}

} // namespace ObjectDialogParts
