/*
 * Builds the sender editor's controls at fixed design coordinates: the record row, the sender's
 * fields with their search and list buttons, four numbered contact lines in a group box, and the
 * record buttons. Every control is made by a helper taking parent, name, x, y and size, and is
 * stored in a TSenderFormUi pointer. The pointers stay nullptr until setupUi runs, so it has to
 * come before any code that wires or reads them. The dialog then gets a fixed DPI-scaled size and
 * an explicit tab order.
 */
#include "designers/dialogs/SenderFrmUi.h"

#include "common/controls/DirectInput.h"
#include "common/controls/TntNMDEdit.h"
#include "common/ui/ButtonGlyphs.h"
#include "objectdialogs/ObjectDialogParts.h"
#include "registry/CardUiParts.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace CardUi;

namespace {

// These lengths are passed as the last argument of the helpers for the phone, head and addition
// fields.
constexpr int TelLength = 13;
constexpr int HeadLength = 20;
constexpr int AdditionLength = 128;

// A button without focus, as the record row's and the print toggles are.
QToolButton *SpeedButton(QWidget *parent, const char *name, const QString &hint, int x, int y)
{
    // Every speed button is a 22 × 22 square with a flat, auto-raised look.
    auto *b = MakeControl<QToolButton>(parent, name, x, y, 22, 22);
    b->setToolTip(hint);
    // With no focus, these buttons take part in neither Tab nor the Enter routes, and the tab
    // order leaves them out.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    return b;
}

QPushButton *RecordButton(QWidget *parent, const char *name, const QString &caption, int x, int y)
{
    auto *b = MakeControl<QPushButton>(parent, name, x, y, 75, 25);
    b->setText(caption);
    // With autoDefault off, a record button does not become the dialog's default button on focus,
    // so Enter is not taken by it.
    b->setAutoDefault(false);
    return b;
}

} // namespace

void TSenderFormUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("SenderForm"));
    dialog->setWindowTitle(QStringLiteral("差出人の編集"));
    // The font is set on the dialog, so every child control inherits the same 9-point face.
    dialog->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    CaptionLabel(dialog, QStringLiteral("登録名"), 8, 10);
    edTitle = LineEdit(dialog, "edTitle", 72, 10, 200, 30);
    // The record row sits to the right of the title: first, prior, the position label, next and
    // last, each 24 units apart apart from the label.
    sbtnFirst = SpeedButton(dialog, "sbtnFirst", QStringLiteral("先頭のデータ"), 344, 9);
    sbtnFirst->setIcon(ButtonGlyph(u"LEFTEND"));
    sbtnPrior = SpeedButton(dialog, "sbtnPrior", QStringLiteral("前のデータ"), 368, 9);
    sbtnPrior->setIcon(ButtonGlyph(u"LEFT"));
    // The 72-unit label sits between the prior button (ends at 390) and the next button (starts at
    // 466), with its text centred.
    lblRecPos = MakeControl<QLabel>(dialog, "lblRecPos", 392, 12, 72, 16);
    lblRecPos->setAlignment(Qt::AlignCenter);
    sbtnNext = SpeedButton(dialog, "sbtnNext", QStringLiteral("次のデータ"), 466, 9);
    sbtnNext->setIcon(ButtonGlyph(u"RIGHT"));
    sbtnLast = SpeedButton(dialog, "sbtnLast", QStringLiteral("最後のデータ"), 490, 9);
    sbtnLast->setIcon(ButtonGlyph(u"RIGHTEND"));

    CaptionLabel(dialog, QStringLiteral("会社名"), 8, 42);
    edCorp = LineEdit(dialog, "edCorp", 72, 42, 360, 100);
    CaptionLabel(dialog, QStringLiteral("部署"), 8, 68);
    cbxDptmnt = InputCombo(dialog, "cbxDptmnt", 72, 68, 200, 100);
    bbtnDptmnt = GlyphButton(dialog, "bbtnDptmnt", "LISTEDIT", QStringLiteral("部署の編集"), 274, 68, 1);
    CaptionLabel(dialog, QStringLiteral("役職"), 306, 68, 40);
    cbxPost = InputCombo(dialog, "cbxPost", 346, 68, 140, 50);
    bbtnPost = GlyphButton(dialog, "bbtnPost", "LISTEDIT", QStringLiteral("役職の編集"), 488, 68, 2);
    CaptionLabel(dialog, QStringLiteral("氏名"), 8, 94);
    edName = NameEdit(dialog, "edName", 72, 94, 160, 15, 0, true);

    CaptionLabel(dialog, QStringLiteral("電話番号"), 8, 120);
    edTel = LineEdit(dialog, "edTel", 72, 120, 104, TelLength);
    bbtnTelSch = GlyphButton(dialog, "bbtnTelSch", "TELSCH", QStringLiteral("電話番号検索"), 178, 120, 0);
    CaptionLabel(dialog, QStringLiteral("FAX番号"), 214, 120, 56);
    edFax = LineEdit(dialog, "edFax", 270, 120, 104, TelLength);
    CaptionLabel(dialog, QStringLiteral("携帯番号"), 8, 146);
    edMobile = LineEdit(dialog, "edMobile", 72, 146, 104, TelLength);
    // The three phone edits all get the same dialable-characters input hint.
    for (QLineEdit *tel : {edTel, edFax, edMobile})
        SetDirectInput(tel, true, Qt::ImhDialableCharactersOnly);

    CaptionLabel(dialog, QStringLiteral("〒"), 8, 172);
    edPos = LineEdit(dialog, "edPos", 72, 172, 72, 8);
    // The postal code edit prefers numbers and Latin input.
    SetDirectInput(edPos, true, Qt::ImhPreferNumbers | Qt::ImhLatinOnly);
    bbtnPosSch = GlyphButton(dialog, "bbtnPosSch", "POSSCH", QStringLiteral("郵便番号検索"), 146, 172, 1);
    CaptionLabel(dialog, QStringLiteral("都道府県"), 178, 172, 56);
    edTdfkn = LineEdit(dialog, "edTdfkn", 234, 172, 72, 8);
    bbtnAdrsSch = GlyphButton(dialog, "bbtnAdrsSch", "ADRSSCH", QStringLiteral("住所検索"), 308, 172, 2);
    CaptionLabel(dialog, QStringLiteral("住所１"), 8, 198);
    edAdrs1 = LineEdit(dialog, "edAdrs1", 72, 198, 240, 32);
    CaptionLabel(dialog, QStringLiteral("住所２"), 8, 224);
    edAdrs2 = LineEdit(dialog, "edAdrs2", 72, 224, 440, 152);

    gbxAddition = MakeControl<QGroupBox>(dialog, "gbxAddition", 8, 254, 504, 126);
    gbxAddition->setTitle(QStringLiteral("連絡先"));
    // The four lines are 26 units apart from y 20 inside the group: 20, 46, 72 and 98. Their names
    // are numbered 1 to 4, while the arrays run from 0 to 3.
    for (std::size_t i = 0; i < 4; ++i) {
        const int line = int(i) + 1;
        const int y = 20 + 26 * int(i);
        cbxHead[i] = InputCombo(gbxAddition, Numbered("cbxHead", line).constData(), 12, y, 96, HeadLength);
        edAddition[i] = LineEdit(gbxAddition, Numbered("edAddition", line).constData(), 112, y, 352, AdditionLength);
        // The print toggle sits one unit above its line, as the record row's buttons do (9 against
        // the title's 10).
        sbtnAdditionPrint[i] = SpeedButton(gbxAddition, Numbered("sbtnAdditionPrint", line).constData(),
                                           QStringLiteral("印刷対象"), 470, y - 1);
        // Being checkable, each line's toggle keeps its own on/off state.
        sbtnAdditionPrint[i]->setCheckable(true);
    }

    // A 2-unit sunken line separates the fields from the record buttons at y 398.
    bvlButtons = MakeControl<QFrame>(dialog, "bvlButtons", 8, 388, 504, 2);
    bvlButtons->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bbtnNew = RecordButton(dialog, "bbtnNew", QStringLiteral("新規"), 8, 398);
    bbtnDelete = RecordButton(dialog, "bbtnDelete", QStringLiteral("削除"), 88, 398);
    btnSelect = RecordButton(dialog, "btnSelect", QStringLiteral("選択"), 356, 398);
    btnClose = RecordButton(dialog, "btnClose", QStringLiteral("閉じる"), 437, 398);
    // The size is DesignedSize, 520 × 430, scaled for DPI and fixed, so the dialog cannot be
    // resized.
    dialog->setFixedSize(ScaleDpi(DesignedSize.width()), ScaleDpi(DesignedSize.height()));

    // The list and search buttons stay in the Tab order, though the Enter routes pass over them.
    // The speed buttons are absent because they take no focus.
    ObjectDialogParts::TabOrder({edTitle,       edCorp,     cbxDptmnt,     bbtnDptmnt, cbxPost,       bbtnPost,
                                 edName,        edTel,      bbtnTelSch,    edFax,      edMobile,      edPos,
                                 bbtnPosSch,    edTdfkn,    bbtnAdrsSch,   edAdrs1,    edAdrs2,       cbxHead[0],
                                 edAddition[0], cbxHead[1], edAddition[1], cbxHead[2], edAddition[2], cbxHead[3],
                                 edAddition[3], bbtnNew,    bbtnDelete,    btnSelect,  btnClose});
}
