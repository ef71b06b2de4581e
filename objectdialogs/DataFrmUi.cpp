/*
 * Lays out the data-format dialog at fixed coordinates. It stacks four conversion check boxes 22
 * apart, then adds a company-notation group, a postal-mark group with recipient and sender rows,
 * and an honorific group with four short edits in two rows of two. It finishes with OK/Cancel, a
 * fixed dialog size and the tab order. Every group starts at x 12 and is 396 wide, which leaves 12
 * on each side of the 420-wide dialog.
 */
#include "objectdialogs/DataFrmUi.h"

#include "common/ui/ControlMakers.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace ControlMakers;
using namespace ObjectDialogParts;

namespace {

constexpr int DialogWidth = 420;
constexpr int GroupWidth = 396;

// All groups share the left edge 12 and GroupWidth, so only the vertical position and height
// differ.
QGroupBox *Group(QWidget *parent, const char *name, const QString &title, int y, int h)
{
    auto *group = MakeControl<QGroupBox>(parent, name, 12, y, GroupWidth, h);
    group->setTitle(title);
    return group;
}

// One row of the three postal-mark choices, exclusive among themselves.
void PostalRow(QGroupBox *group, int y, QRadioButton *&none, QRadioButton *&mark, QRadioButton *&hyphen,
               const char *noneName, const char *markName, const char *hyphenName)
{
    none = RadioButton(group, noneName, QStringLiteral("数字のみ"), 84, y, 96);
    mark = RadioButton(group, markName, QStringLiteral("〒を付加"), 184, y, 96);
    hyphen = RadioButton(group, hyphenName, QStringLiteral("ハイフンを付加"), 284, y, 108);
    // Both rows share the same group box, and radio buttons with a common parent exclude each
    // other by default. Without a QButtonGroup per row, picking a sender mark would clear the
    // recipient mark.
    auto *row = new QButtonGroup(group);
    for (QRadioButton *button : {none, mark, hyphen})
        row->addButton(button);
}

QLineEdit *HonorificEdit(QWidget *parent, const char *name, int x, int y)
{
    return LineEdit(parent, name, x, y, 96, 10);
}

} // namespace

void TDataFormDialogUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("DataFrm"));
    dialog->setWindowTitle(QStringLiteral("書式の設定"));

    ckbTdfkn = CheckBox(dialog, "ckbTdfkn", QStringLiteral("都道府県を表示しない"), 16, 12, 388);
    ckbVertNumeral =
        CheckBox(dialog, "ckbVertNumeral", QStringLiteral("縦書き時に住所の数字も縦に並べる"), 16, 34, 388);
    ckbChineseNumeral = CheckBox(dialog, "ckbChineseNumeral", QStringLiteral("数字を漢数字に変換する"), 16, 56, 388);
    ckbConnect = CheckBox(dialog, "ckbConnect", QStringLiteral("「－」 を 「の」 に変換する"), 16, 78, 388);

    gbxCorpType = Group(dialog, "gbxCorpType", QStringLiteral("法人格の表記"), 104, 50);
    // These three are the only radio buttons in their group box, so exclusion by parent suffices
    // here.
    rbNone = RadioButton(gbxCorpType, "rbNone", QStringLiteral("そのまま"), 12, 22, 80);
    rbOmittion = RadioButton(gbxCorpType, "rbOmittion", QStringLiteral("省略（株式会社→（株））"), 92, 22, 150);
    rbFull = RadioButton(gbxCorpType, "rbFull", QStringLiteral("展開（（株）→株式会社）"), 244, 22, 148);

    // The height of 74 holds the two rows at y 22 and 46.
    gbxPostalMark = Group(dialog, "gbxPostalMark", QStringLiteral("郵便記号"), 162, 74);
    lblPos = Label(gbxPostalMark, "lblPos", QStringLiteral("宛先："), 12, 22, 68);
    PostalRow(gbxPostalMark, 22, rbPosNone, rbPosMark, rbPosHyphen, "rbPosNone", "rbPosMark", "rbPosHyphen");
    lblSenderPos = Label(gbxPostalMark, "lblSenderPos", QStringLiteral("差出人："), 12, 46, 68);
    PostalRow(gbxPostalMark, 46, rbSenderPosNone, rbSenderPosMark, rbSenderPosHyphen, "rbSenderPosNone",
              "rbSenderPosMark", "rbSenderPosHyphen");

    // Edits sit at x 96 and 284 and labels at 12 and 212, so each 96-wide edit fits before the
    // next column or the group's edge.
    gbxHonorific = Group(dialog, "gbxHonorific", QStringLiteral("敬称"), 244, 78);
    lblHonorific = Label(gbxHonorific, "lblHonorific", QStringLiteral("標準の敬称："), 12, 22, 84);
    edHonorific = HonorificEdit(gbxHonorific, "edHonorific", 96, 22);
    lblCorpHonorific = Label(gbxHonorific, "lblCorpHonorific", QStringLiteral("会社："), 212, 22, 72);
    edCorpHonorific = HonorificEdit(gbxHonorific, "edCorpHonorific", 284, 22);
    lblPostHonorific = Label(gbxHonorific, "lblPostHonorific", QStringLiteral("役職："), 12, 48, 84);
    edPostHonorific = HonorificEdit(gbxHonorific, "edPostHonorific", 96, 48);
    lblSenderHonorific = Label(gbxHonorific, "lblSenderHonorific", QStringLiteral("差出人宛："), 212, 48, 72);
    edSenderHonorific = HonorificEdit(gbxHonorific, "edSenderHonorific", 284, 48);

    // The buttons start at x = 420 - 12 - 158 = 250, below the honorific group, which ends at 322.
    OkCancel(dialog, btnOK, btnCancel, DialogWidth - 12 - 158, 334);
    dialog->setFixedSize(ScaleDpi(DialogWidth), ScaleDpi(371));

    // Tab order visits each radio button one by one, the recipient row before the sender row.
    TabOrder({ckbTdfkn, ckbVertNumeral, ckbChineseNumeral, ckbConnect, rbNone, rbOmittion, rbFull, rbPosNone, rbPosMark,
              rbPosHyphen, rbSenderPosNone, rbSenderPosMark, rbSenderPosHyphen, edHonorific, edCorpHonorific,
              edPostHonorific, edSenderHonorific, btnOK, btnCancel});
}
