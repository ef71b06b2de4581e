/*
 * Builds the custom label-paper dialog's controls at fixed positions and stores them in the ui
 * struct for the dialog class to wire up. The base-paper group holds a stacked label page and card
 * page, of which the dialog shows one; the information group holds the ten value controls by tag.
 * The tab chain runs through the base controls, the ten edits in tag order, the name and the
 * buttons.
 */
#include "designers/dialogs/CstmLblUi.h"

#include "common/controls/DirectInput.h"
#include "common/controls/NumEdit.h"
#include "common/controls/PaintPanel.h"
#include "common/controls/UpDownEdit.h"
#include "common/ui/ControlMakers.h"
#include "designers/dialogs/PaperDialogParts.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

using namespace ControlMakers;
using namespace ObjectDialogParts;
using namespace PaperDialogParts;

namespace {

constexpr int DialogWidth = 500;

struct ValueControl
{
    const char *upDown;
    const char *edit;
};
// The object names by tag; setupValues gives row r the tags 2r and 2r + 1, so this order is the
// order of the rows and, within each row, of its two values.
constexpr std::array<ValueControl, LabelValueCount> ValueNames{{
    {"udPaperWidth", "edPaperWidth"},
    {"udPaperHeight", "edPaperHeight"},
    {"udWidth", "edWidth"},
    {"udHeight", "edHeight"},
    {"udCol", "edCol"},
    {"udRow", "edRow"},
    {"udOffsetX", "edOffsetX"},
    {"udOffsetY", "edOffsetY"},
    {"udSpaceX", "edSpaceX"},
    {"udSpaceY", "edSpaceY"},
}};

} // namespace

void TCustomLabelDialogUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("CstmLbl"));
    dialog->setWindowTitle(QStringLiteral("カスタム用紙の作成"));

    auto *gbxBase = MakeControl<QGroupBox>(dialog, "gbxBase", 12, 8, 250, 148);
    gbxBase->setTitle(QStringLiteral("元にする用紙"));
    pgcBase = MakeControl<QStackedWidget>(gbxBase, "pgcBase", 8, 20, 236, 124);
    tsLabel = Named(new QWidget, "tsLabel");
    tsCard = Named(new QWidget, "tsCard");
    pgcBase->addWidget(tsLabel);
    pgcBase->addWidget(tsCard);
    setupLabelPage();
    setupCardPage();

    auto *gbxInfo = MakeControl<QGroupBox>(dialog, "gbxInfo", 12, 162, 250, 156);
    gbxInfo->setTitle(QStringLiteral("用紙情報"));
    setupValues(gbxInfo);

    Label(dialog, "lblName", QStringLiteral("用紙名："), 12, 330, 60);
    edName = LineEdit(dialog, "edName", 72, 326, 190, 20);

    PreviewPanels(dialog, 274, 12, 214, 306, pnlPreview, pnlCard);

    // The button pair ends 12 from the right edge: 500 - 12 - 158 = 330.
    OkCancel(dialog, btnOK, btnCancel, DialogWidth - 12 - 158, 360);
    dialog->setFixedSize(ScaleDpi(DialogWidth), ScaleDpi(397));

    // Both pages are chained; Qt's tab focus passes over the controls of the hidden page.
    TabOrder({cbxLblCategory, lbLabel, rbLblV, rbLblH, cbxCrdCategory, lbCard, rbCrdV, rbCrdH, rbCrdWordV, rbCrdWordH});
    QWidget *previous = rbCrdWordH;
    for (TUpDownEdit *value : values) {
        QWidget::setTabOrder(previous, value->edit());
        previous = value->edit();
    }
    TabOrder({previous, edName, btnOK, btnCancel});
}

void TCustomLabelDialogUi::setupLabelPage()
{
    QWidget *p = tsLabel;
    Label(p, "lblLblCategory", QStringLiteral("種類："), 0, 4, 60);
    cbxLblCategory = MakeControl<QComboBox>(p, "cbxLblCategory", 60, 0, 176, 21);
    Label(p, "lblLabel", QStringLiteral("用紙："), 0, 30, 60);
    lbLabel = PaperList(p, "lbLabel", 60, 26, 176, 70);
    Label(p, "lblLblDirection", QStringLiteral("用紙方向："), 0, 104, 60);
    RadioPair(p, "pnlLblDirection", 60, 102, rbLblV, "rbLblV", QStringLiteral("縦"), rbLblH, "rbLblH",
              QStringLiteral("横"), 64);
}

void TCustomLabelDialogUi::setupCardPage()
{
    QWidget *p = tsCard;
    Label(p, "lblCrdCategory", QStringLiteral("種類："), 0, 4, 60);
    cbxCrdCategory = MakeControl<QComboBox>(p, "cbxCrdCategory", 60, 0, 176, 21);
    Label(p, "lblCard", QStringLiteral("用紙："), 0, 30, 60);
    // The card list is 20 shorter than the label list, leaving room for the writing-direction row
    // at 102.
    lbCard = PaperList(p, "lbCard", 60, 26, 176, 50);
    Label(p, "lblCrdDirection", QStringLiteral("用紙方向："), 0, 82, 60);
    RadioPair(p, "pnlCrdDirection", 60, 80, rbCrdV, "rbCrdV", QStringLiteral("縦"), rbCrdH, "rbCrdH",
              QStringLiteral("横"), 64);
    Label(p, "lblCrdWord", QStringLiteral("方向："), 0, 104, 60);
    RadioPair(p, "pnlCrdWord", 60, 102, rbCrdWordV, "rbCrdWordV", QStringLiteral("縦書き"), rbCrdWordH, "rbCrdWordH",
              QStringLiteral("横書き"), 64);
}

void TCustomLabelDialogUi::setupValues(QWidget *g)
{
    // Rows of two values: caption, first, separator, second, unit.
    struct Row
    {
        const char *caption;
        const char *first;
        const char *between;
        const char *unit;
    } rows[] = {
        {"用紙：", "", "ｘ", "mm"},   {"ラベル：", "", "ｘ", "mm"}, {"枚数：", "", "ｘ", "枚"},
        {"余白：", "左", "上", "mm"}, {"間隔：", "横", "縦", "mm"},
    };
    for (int r = 0; r < 5; ++r) {
        // Rows at y 22, 48, 74, 100 and 126 within the 156-high group.
        const int y = 22 + 26 * r;
        Label(g, Numbered("lblRow", r + 1).constData(), QString::fromUtf8(rows[r].caption), 8, y + 4, 50);
        // Only the margin and gap rows have a caption before the first value, which moves both
        // edits right by 18 and widens their spacing from 82 to 86.
        const bool pair = *rows[r].first != 0;
        const int x0 = pair ? 76 : 58;
        if (pair)
            Label(g, Numbered("lblFirst", r + 1).constData(), QString::fromUtf8(rows[r].first), 58, y + 4, 16);
        for (int i = 0; i < 2; ++i) {
            const int tag = 2 * r + i;
            // Example: the paper row puts its edits at 58 and 140, the margin row at 76 and 162.
            const int x = x0 + i * (pair ? 86 : 82);
            values[tag] = UpDownControl(g, ValueNames[tag].upDown, ValueNames[tag].edit, x, y, 60, 6);
            values[tag]->setProperty("tag", tag);
            values[tag]->setStepMode(TUpDownEdit::StepMode::Clamp);
            values[tag]->setTypedClamp(true);
            SetDirectInput(values[tag]->edit(), true, Qt::ImhFormattedNumbersOnly);
        }
        // The separator sits at x0 + 62 (120 in the paper row; 138 in the margin row, where it
        // captions the second value), and the unit 62 past the second edit's x.
        Label(g, Numbered("lblBetween", r + 1).constData(), QString::fromUtf8(rows[r].between), x0 + 62, y + 4,
              pair ? 22 : 14);
        Label(g, Numbered("lblUnit", r + 1).constData(), QString::fromUtf8(rows[r].unit), x0 + (pair ? 86 : 82) + 62,
              y + 4, 24);
    }
}
