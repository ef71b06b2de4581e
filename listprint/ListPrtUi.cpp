/*
 * Builds the whole four-page list-print dialog in code: a fixed-size form, four page toggle
 * buttons above a stacked widget holding one sheet per page, each sheet's group boxes and
 * controls, and four buttons along the bottom. Small helpers in the anonymous namespace wrap
 * MakeControl and add each control type's usual setup, so setupUi mostly places controls and keeps
 * the pointers the dialog code uses. Three button groups hand out ids in creation order, and each
 * button also gets a "tag" property equal to its id. ListPrtRule.cpp relies on the rule buttons'
 * ids, e.g. 0 for the top rule and 2 for the bottom rule. A last pass chains the keyboard tab
 * order through the controls that take focus.
 */
#include "listprint/ListPrtUi.h"

#include "common/controls/NumEdit.h"
#include "common/controls/PaintPanel.h"
#include "common/controls/UpDownEdit.h"
#include "common/ui/AppSub.h"
#include "common/ui/ButtonGlyphs.h"
#include "common/ui/ControlMakers.h"
#include "listprint/RuleColorLists.h"
#include "listprint/model/RuleStyle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

#include <initializer_list>

using namespace ControlMakers;

namespace {

// Plain push buttons are 25 pixels high unless h says otherwise. With autoDefault off, a button
// that has the focus does not become the default button that Enter would press.
QPushButton *Button(QWidget *parent, const char *name, const QString &caption, int x, int y, int w, int h = 25)
{
    auto *button = MakeControl<QPushButton>(parent, name, x, y, w, h);
    button->setText(caption);
    button->setAutoDefault(false);
    return button;
}

// A button with its picture, by the picture's resource name.
QPushButton *GlyphButton(QWidget *parent, const char *name, const char *glyph, const QString &caption, int x, int y,
                         int w, int h = 26)
{
    QPushButton *button = Button(parent, name, caption, x, y, w, h);
    button->setIcon(ButtonGlyph(QString::fromLatin1(glyph)));
    return button;
}

// Labels are always 16 pixels high. Only the width varies, so long captions get a wider w.
QLabel *Label(QWidget *parent, const char *name, const QString &caption, int x, int y, int w)
{
    auto *label = MakeControl<QLabel>(parent, name, x, y, w, 16);
    label->setText(caption);
    return label;
}

// Each list made here allows a single selected row at most, which is what the dialog's current-row
// logic assumes.
QListWidget *ItemList(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *list = MakeControl<QListWidget>(parent, name, x, y, w, h);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows of the font's height and two pixels.
    list->setUniformItemSizes(true);
    list->setStyleSheet(QStringLiteral("QListWidget::item { padding: 0px; margin: 0px; }"));
    return list;
}

// Items are added in the order given, so the index of a text is its position in the list. For
// {"左", "中央", "右"}, the middle text is index 1.
QComboBox *ListCombo(QWidget *parent, const char *name, int x, int y, int w, std::initializer_list<const char *> texts)
{
    auto *combo = MakeControl<QComboBox>(parent, name, x, y, w, 22);
    for (const char *text : texts)
        combo->addItem(QString::fromUtf8(text));
    return combo;
}

QCheckBox *CheckBox(QWidget *parent, const char *name, const QString &caption, int x, int y, int w)
{
    // Check boxes are 20 pixels high and take their caption like the other helpers.
    auto *check = MakeControl<QCheckBox>(parent, name, x, y, w, 20);
    check->setText(caption);
    return check;
}

// Page buttons all sit at y 8 with width 134 and are checkable, so the one for the shown page can
// stay pressed.
QToolButton *PageButton(QWidget *parent, const char *name, const QString &caption, int x)
{
    auto *button = MakeControl<QToolButton>(parent, name, x, 8, 134, 26);
    button->setText(caption);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus); // a speed button never takes the focus
    return button;
}

// A speed button of the rule page: its picture, and the rule's on state for the six rules.
QToolButton *RuleButton(QWidget *parent, const char *name, const char *glyph, const QString &caption, int x, int y,
                        int w, bool checkable)
{
    auto *button = MakeControl<QToolButton>(parent, name, x, y, w, 26);
    button->setIcon(ButtonGlyph(QString::fromLatin1(glyph)));
    // A caption is shown beside the picture only when one is given, so the six rule buttons show a
    // picture alone.
    if (!caption.isEmpty()) {
        button->setText(caption);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    // The six rule buttons are made checkable and hold their rule's on state; the three preset
    // buttons only act on a click.
    button->setCheckable(checkable);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A sunken, centred QLabel stands in for a read-only display panel, such as the font sample or the
// printer name.
QLabel *Panel(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *panel = MakeControl<QLabel>(parent, name, x, y, w, h);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    return panel;
}

} // namespace

void TListPrintUi::setupUi(QWidget *form)
{
    form->setObjectName(QStringLiteral("ListPrint"));
    form->setWindowTitle(QStringLiteral("一覧表の印刷"));
    // Fixed size, scaled for the screen's DPI, so the user cannot resize the form.
    form->setFixedSize(ScaleDpi(560), ScaleDpi(480));

    // Buttons start at x 8, 144, 280 and 416, 136 apart. With a width of 134 this leaves a 2-pixel
    // gap between neighbours.
    sbtnContent = PageButton(form, "sbtnContent", QStringLiteral("印刷内容"), 8);
    sbtnFormat = PageButton(form, "sbtnFormat", QStringLiteral("書式"), 144);
    sbtnLineColor = PageButton(form, "sbtnLineColor", QStringLiteral("罫線・色"), 280);
    sbtnRangePrinter = PageButton(form, "sbtnRangePrinter", QStringLiteral("範囲・プリンター"), 416);
    pageButtons = new QButtonGroup(form);
    // In an exclusive group, at most one page button stays pressed.
    pageButtons->setExclusive(true);
    int page = 0;
    for (QToolButton *button : {sbtnContent, sbtnFormat, sbtnLineColor, sbtnRangePrinter}) {
        // The id goes in twice: as the "tag" property and as the group id. Ids 0 to 3 follow the
        // same order as the sheets added to pcPages below.
        button->setProperty("tag", page);
        pageButtons->addButton(button, page++);
    }

    // The stack starts at y 40, under the page buttons. With a height of 392 it ends at 432, above
    // the bottom buttons at y 444.
    pcPages = MakeControl<QStackedWidget>(form, "pcPages", 0, 40, 560, 392);
    tsContent = Named(new QWidget(pcPages), "tsContent");
    tsFormat = Named(new QWidget(pcPages), "tsFormat");
    tsLineColor = Named(new QWidget(pcPages), "tsLineColor");
    tsRangePrinter = Named(new QWidget(pcPages), "tsRangePrinter");
    // Sheets are added in page order, so stack index 0 to 3 is the same number as the matching
    // page button's id.
    for (QWidget *sheet : {tsContent, tsFormat, tsLineColor, tsRangePrinter})
        pcPages->addWidget(sheet);

    // ---- page 0 ----
    gbxItems = MakeControl<QGroupBox>(tsContent, "gbxItems", 8, 0, 544, 262);
    gbxItems->setTitle(QStringLiteral("印刷項目の設定"));
    Label(gbxItems, "lblSource", QStringLiteral("一覧表："), 12, 26, 56);
    cbxSource = MakeControl<QComboBox>(gbxItems, "cbxSource", 68, 22, 140, 24);
    Label(gbxItems, "lblTemplateName", QStringLiteral("テンプレート："), 224, 26, 84);
    cbxTemplateName = MakeControl<QComboBox>(gbxItems, "cbxTemplateName", 308, 22, 120, 24);
    // The template name can be typed freely. NoInsert keeps a typed name out of the drop-down
    // list, and names are capped at 30 characters.
    cbxTemplateName->setEditable(true);
    cbxTemplateName->setInsertPolicy(QComboBox::NoInsert);
    cbxTemplateName->lineEdit()->setMaxLength(30);
    cbxTemplateName->setMaxVisibleItems(11);
    bbtnSaveTemplate = GlyphButton(gbxItems, "bbtnSaveTemplate", "SAVE", QStringLiteral("保存"), 432, 22, 52, 25);
    bbtnDeleteTemplate = GlyphButton(gbxItems, "bbtnDeleteTemplate", "DELETE", QStringLiteral("削除"), 486, 22, 52, 25);

    lblSrc = Label(gbxItems, "lblSrc", QStringLiteral("項目名："), 12, 56, 120);
    lbxSrc = ItemList(gbxItems, "lbxSrc", 12, 74, 180, 178);
    // The source list is drag-only and lbxDest below is drop-only, so items can only be dragged
    // from the item names into the print order.
    lbxSrc->setDragEnabled(true);
    lbxSrc->setDragDropMode(QAbstractItemView::DragOnly);
    bbtnSet = GlyphButton(gbxItems, "bbtnSet", "CELLSET", QStringLiteral("セット"), 200, 96, 76);
    bbtnDelete = GlyphButton(gbxItems, "bbtnDelete", "CELLDEL", QStringLiteral("削除"), 200, 130, 76);
    bbtnAllDelete = GlyphButton(gbxItems, "bbtnAllDelete", "CELLALLCLEAR", QStringLiteral("全削除"), 200, 164, 76);
    lblDest = Label(gbxItems, "lblDest", QStringLiteral("印刷順："), 284, 56, 120);
    lbxDest = ItemList(gbxItems, "lbxDest", 284, 74, 180, 178);
    lbxDest->setAcceptDrops(true);
    lbxDest->setDragDropMode(QAbstractItemView::DropOnly);
    // Drop events land on a list's viewport, so the viewport must accept drops as well as the
    // list.
    lbxDest->viewport()->setAcceptDrops(true);
    bbtnUp = GlyphButton(gbxItems, "bbtnUp", "UP", QString(), 472, 96, 32);
    // Up and down have pictures but no caption, so the accessible name gives them a readable name.
    bbtnUp->setAccessibleName(QStringLiteral("上へ"));
    bbtnDown = GlyphButton(gbxItems, "bbtnDown", "DOWN", QString(), 472, 130, 32);
    bbtnDown->setAccessibleName(QStringLiteral("下へ"));
    Label(gbxItems, "lblSize", QStringLiteral("項目幅："), 472, 172, 68);
    udSize = UpDownControl(gbxItems, "udSize", "edtSize", 472, 190, 56, 3);
    // The edit inside the up-down is kept, because the tab order at the end moves through edits
    // rather than up-down controls.
    edtSize = udSize->edit();
    Label(gbxItems, "lblSizeUnit", QStringLiteral("(半角文字数)"), 470, 214, 72);

    gbxAddInfo = MakeControl<QGroupBox>(tsContent, "gbxAddInfo", 8, 264, 544, 126);
    gbxAddInfo->setTitle(QStringLiteral("付加情報"));
    chkIgnoreTdfkn = CheckBox(gbxAddInfo, "chkIgnoreTdfkn", QStringLiteral("都道府県名は印刷しない"), 12, 20, 200);
    Label(gbxAddInfo, "lblTitle", QStringLiteral("タイトル："), 12, 48, 68);
    edtTitle = MakeControl<QLineEdit>(gbxAddInfo, "edtTitle", 80, 45, 340, 22);
    cbxTitlePosX = ListCombo(gbxAddInfo, "cbxTitlePosX", 428, 45, 72, {"左", "中央", "右"});
    chkViewDate = CheckBox(gbxAddInfo, "chkViewDate", QStringLiteral("日付を表示する"), 12, 72, 132);
    dtpViewDate = DatePicker(gbxAddInfo, "dtpViewDate", 148, 71);
    // Fixed to 22 pixels, scaled, to line up with the 22-pixel combos beside it on the same row.
    dtpViewDate->setFixedHeight(ScaleDpi(22));
    cbxDatePosX = ListCombo(gbxAddInfo, "cbxDatePosX", 266, 71, 72, {"左", "中央", "右"});
    cbxDatePosY = ListCombo(gbxAddInfo, "cbxDatePosY", 344, 71, 56, {"上", "下"});
    chkViewPage = CheckBox(gbxAddInfo, "chkViewPage", QStringLiteral("ページ数を表示する"), 12, 98, 132);
    // The six page-number styles keep this order, so a style is stored and picked by its index 0
    // to 5.
    cbxPageType = ListCombo(
        gbxAddInfo, "cbxPageType", 148, 97, 160,
        {"Page. ***", "- *** -", "*** ページ", "Page. *** / [total]", "- *** / [total] -", "*** / [total] ページ"});
    cbxPagePosX = ListCombo(gbxAddInfo, "cbxPagePosX", 316, 97, 72, {"左", "中央", "右"});
    cbxPagePosY = ListCombo(gbxAddInfo, "cbxPagePosY", 394, 97, 56, {"上", "下"});

    // ---- page 1 ----
    gbxFont = MakeControl<QGroupBox>(tsFormat, "gbxFont", 8, 0, 544, 250);
    gbxFont->setTitle(QStringLiteral("印刷フォント"));
    lbxFontName = ItemList(gbxFont, "lbxFontName", 12, 24, 250, 214);
    pnlSample = Panel(gbxFont, "pnlSample", 274, 24, 258, 124);
    Label(gbxFont, "lblCharset", QStringLiteral("書体："), 274, 160, 44);
    pnlCharset = Panel(gbxFont, "pnlCharset", 318, 157, 80, 22);
    Label(gbxFont, "lblFontSize", QStringLiteral("サイズ："), 274, 192, 44);
    cbxFontSize = MakeControl<QComboBox>(gbxFont, "cbxFontSize", 318, 189, 64, 22);
    // Fills sizes 7 to 30, 24 items, so an item's index is its size minus 7. For example, size 12
    // is index 5.
    for (int size = 7; size <= 30; ++size)
        cbxFontSize->addItem(QString::number(size));
    chkBold = CheckBox(gbxFont, "chkBold", QStringLiteral("太字"), 396, 190, 60);
    chkItalic = CheckBox(gbxFont, "chkItalic", QStringLiteral("斜体"), 460, 190, 60);

    gbxPosition = MakeControl<QGroupBox>(tsFormat, "gbxPosition", 8, 258, 544, 126);
    gbxPosition->setTitle(QStringLiteral("印刷位置"));
    Label(gbxPosition, "lblRows", QStringLiteral("１件の行数："), 12, 28, 80);
    cbxRows = ListCombo(gbxPosition, "cbxRows", 92, 24, 64, {"1行", "2行", "3行"});
    Label(gbxPosition, "lblMargin", QStringLiteral("余白："), 12, 60, 80);
    Label(gbxPosition, "lblOffsetX", QStringLiteral("左"), 92, 60, 16);
    udOffsetX = UpDownControl(gbxPosition, "udOffsetX", "edtOffsetX", 110, 57, 56, 4);
    udOffsetX->setTenths(true);
    edtOffsetX = udOffsetX->edit();
    Label(gbxPosition, "lblOffsetXUnit", QStringLiteral("mm"), 170, 60, 24);
    Label(gbxPosition, "lblOffsetY", QStringLiteral("上"), 208, 60, 16);
    udOffsetY = UpDownControl(gbxPosition, "udOffsetY", "edtOffsetY", 226, 57, 56, 4);
    udOffsetY->setTenths(true);
    edtOffsetY = udOffsetY->edit();
    Label(gbxPosition, "lblOffsetYUnit", QStringLiteral("mm"), 286, 60, 24);
    Label(gbxPosition, "lblLineCountCaption", QStringLiteral("１ページあたりの件数："), 12, 94, 150);
    // Left empty here; the records-per-page figure is written into this label later.
    lblLineCount = Label(gbxPosition, "lblLineCount", QString(), 162, 94, 80);

    // ---- page 2 ----
    gbxLine = MakeControl<QGroupBox>(tsLineColor, "gbxLine", 8, 0, 544, 226);
    gbxLine->setTitle(QStringLiteral("罫線"));
    // The preview is a white, lowered 180 × 140 panel at x 52 to 232 and y 24 to 164. The six rule
    // buttons are placed around it.
    pnlLinePreview = MakeControl<TPaintPanel>(gbxLine, "pnlLinePreview", 52, 24, 180, 140);
    pnlLinePreview->SetBevelOuter(bvLowered);
    pnlLinePreview->SetColor(Qt::white);
    // The top, middle and bottom buttons sit at y 24, 81 and 138. They are 26 high, so they meet
    // the preview's top at 24, centre at 94 (81 + 13) and bottom at 164 (138 + 26).
    sbtnTop = RuleButton(gbxLine, "sbtnTop", "LINETOP", QString(), 16, 24, 28, true);
    sbtnHorzCenter = RuleButton(gbxLine, "sbtnHorzCenter", "LINEHORZCENTER", QString(), 16, 81, 28, true);
    sbtnBottom = RuleButton(gbxLine, "sbtnBottom", "LINEBOTTOM", QString(), 16, 138, 28, true);
    // The left, middle and right buttons sit at x 52, 128 and 204 under the preview. With a width
    // of 28 they cover its left edge, its centre at 142 and its right edge at 232.
    sbtnLeft = RuleButton(gbxLine, "sbtnLeft", "LINELEFT", QString(), 52, 172, 28, true);
    sbtnVertCenter = RuleButton(gbxLine, "sbtnVertCenter", "LINEVERTCENTER", QString(), 128, 172, 28, true);
    sbtnRight = RuleButton(gbxLine, "sbtnRight", "LINERIGHT", QString(), 204, 172, 28, true);
    sbtnNone = RuleButton(gbxLine, "sbtnNone", "LINENONE", QStringLiteral("なし"), 248, 24, 76, false);
    sbtnOuter = RuleButton(gbxLine, "sbtnOuter", "LINEOUTER", QStringLiteral("外枠"), 248, 58, 76, false);
    sbtnInner = RuleButton(gbxLine, "sbtnInner", "LINEINNER", QStringLiteral("内側"), 248, 92, 76, false);
    lineButtons = new QButtonGroup(form);
    // Not exclusive: each of the six rules toggles on its own. The preset buttons are not
    // checkable, so they never stay pressed.
    lineButtons->setExclusive(false);
    int tag = 0;
    // Ids 0 to 8 follow this order: top, horizontal centre, bottom, left, vertical centre, right,
    // none, outer, inner. RuleTop and RuleBottom in ListPrtRule.cpp depend on it.
    for (QToolButton *button :
         {sbtnTop, sbtnHorzCenter, sbtnBottom, sbtnLeft, sbtnVertCenter, sbtnRight, sbtnNone, sbtnOuter, sbtnInner}) {
        button->setProperty("tag", tag);
        lineButtons->addButton(button, tag++);
    }
    Label(gbxLine, "lblLineType", QStringLiteral("線の種類："), 340, 24, 100);
    dgLineType = ItemList(gbxLine, "dgLineType", 340, 42, 188, 116);
    // TLineTypeDelegate draws the rows; the items themselves carry no text.
    dgLineType->setItemDelegate(new TLineTypeDelegate(dgLineType));
    // With both scroll bars off, every row has to fit in the list's own height, which is set
    // below.
    dgLineType->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dgLineType->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lines only: nothing to compose.
    dgLineType->setAttribute(Qt::WA_InputMethodEnabled, false);
    for (int type = 0; type < LineTypeCount; ++type)
        dgLineType->addItem(QString());
    // All six rows in sight.
    dgLineType->setFixedHeight(LineTypeCount * (dgLineType->fontMetrics().height() + 4) + 2 * dgLineType->frameWidth());
    Label(gbxLine, "lblInterval", QStringLiteral("水平線の間隔："), 340, 176, 96);
    udInterval = UpDownControl(gbxLine, "udInterval", "edtInterval", 436, 173, 48, 2);
    edtInterval = udInterval->edit();
    Label(gbxLine, "lblIntervalUnit", QStringLiteral("行おき"), 488, 176, 48);

    gbxColor = MakeControl<QGroupBox>(tsLineColor, "gbxColor", 8, 232, 544, 154);
    gbxColor->setTitle(QStringLiteral("背景色"));
    Label(gbxColor, "lblHeaderColor", QStringLiteral("項目名："), 16, 26, 80);
    // The header colour panel shows the chosen colour. When no header colour is set, it shows the
    // button face colour with a caption instead.
    pnlHeaderColor = MakeControl<TPaintPanel>(gbxColor, "pnlHeaderColor", 16, 44, 140, 28);
    pnlHeaderColor->SetBevelOuter(bvLowered);
    // The set and clear buttons for the header colour show only a picture. Their accessible names
    // tell them apart from the two data-colour buttons below, which use the same pictures.
    bbtnHeaderColor = GlyphButton(gbxColor, "bbtnHeaderColor", "COLORSET", QString(), 164, 45, 32);
    bbtnHeaderColor->setAccessibleName(QStringLiteral("項目名の色"));
    bbtnClearHeaderColor = GlyphButton(gbxColor, "bbtnClearHeaderColor", "COLORDELETE", QString(), 200, 45, 32);
    bbtnClearHeaderColor->setAccessibleName(QStringLiteral("項目名の色なし"));
    Label(gbxColor, "lblDataColor", QStringLiteral("データ："), 260, 26, 80);
    lbxColor = ItemList(gbxColor, "lbxColor", 260, 44, 180, 100);
    // Records have no text either; each row's colour is drawn through TColorRowDelegate.
    lbxColor->setItemDelegate(new TColorRowDelegate(lbxColor));
    lbxColor->setDragEnabled(true);
    lbxColor->setAcceptDrops(true);
    lbxColor->viewport()->setAcceptDrops(true);
    // The list drags and accepts drops on itself. A copy as the default drop action keeps a drag
    // within the list from removing its source row. The dialog's event filter then turns such a
    // drop into a swap of the two rows' colours.
    lbxColor->setDragDropMode(QAbstractItemView::DragDrop);
    lbxColor->setDefaultDropAction(Qt::CopyAction);
    bbtnDataColor = GlyphButton(gbxColor, "bbtnDataColor", "COLORSET", QString(), 448, 45, 32);
    bbtnDataColor->setAccessibleName(QStringLiteral("データの色"));
    bbtnDeleteDataColor = GlyphButton(gbxColor, "bbtnDeleteDataColor", "COLORDELETE", QString(), 448, 79, 32);
    bbtnDeleteDataColor->setAccessibleName(QStringLiteral("データの色を削除"));

    // ---- page 3 ----
    gbxDataSelect = MakeControl<QGroupBox>(tsRangePrinter, "gbxDataSelect", 8, 0, 544, 150);
    gbxDataSelect->setTitle(QStringLiteral("印刷データの選択"));
    rbList = MakeControl<QRadioButton>(gbxDataSelect, "rbList", 16, 24, 300, 20);
    rbList->setText(QStringLiteral("一覧で選択したデータ"));
    rbRange = MakeControl<QRadioButton>(gbxDataSelect, "rbRange", 16, 52, 150, 20);
    rbRange->setText(QStringLiteral("数値で範囲を指定"));
    // The range start and end are read from their edits, which sit between the range radio button
    // and its labels on the same row.
    udRangeBegin = UpDownControl(gbxDataSelect, "udRangeBegin", "edtRangeBegin", 170, 51, 80, 7);
    edtRangeBegin = udRangeBegin->edit();
    lblRangeBegin = Label(gbxDataSelect, "lblRangeBegin", QStringLiteral("件目 ～"), 254, 54, 56);
    udRangeEnd = UpDownControl(gbxDataSelect, "udRangeEnd", "edtRangeEnd", 312, 51, 80, 7);
    edtRangeEnd = udRangeEnd->edit();
    lblRangeEnd = Label(gbxDataSelect, "lblRangeEnd", QStringLiteral("件目"), 396, 54, 40);
    rbAll = MakeControl<QRadioButton>(gbxDataSelect, "rbAll", 16, 80, 300, 20);
    rbAll->setText(QStringLiteral("一覧に表示されているすべてのデータ"));
    // A QButtonGroup is exclusive by default, so exactly one of the three ways of choosing data
    // can be checked at a time.
    dataSelect = new QButtonGroup(form);
    // The page counter is reused here, giving ids 0 to 2 in the order list, range, all.
    page = 0;
    for (QRadioButton *choice : {rbList, rbRange, rbAll}) {
        choice->setProperty("tag", page);
        dataSelect->addButton(choice, page++);
    }
    Label(gbxDataSelect, "lblDataCountCaption", QStringLiteral("印刷データ件数："), 16, 118, 110);
    // Left empty here, like lblPaperCount below; the counts are filled in later.
    lblDataCount = Label(gbxDataSelect, "lblDataCount", QString(), 126, 118, 100);

    gbxCopies = MakeControl<QGroupBox>(tsRangePrinter, "gbxCopies", 8, 156, 544, 64);
    gbxCopies->setTitle(QStringLiteral("部数"));
    Label(gbxCopies, "lblCopies", QStringLiteral("印刷部数："), 16, 30, 72);
    udCopies = UpDownControl(gbxCopies, "udCopies", "edtCopies", 88, 27, 56, 3);
    edtCopies = udCopies->edit();
    Label(gbxCopies, "lblCopiesUnit", QStringLiteral("部"), 148, 30, 20);
    Label(gbxCopies, "lblPaperCountCaption", QStringLiteral("用紙枚数："), 216, 30, 72);
    lblPaperCount = Label(gbxCopies, "lblPaperCount", QString(), 288, 30, 100);

    gbxPrinter = MakeControl<QGroupBox>(tsRangePrinter, "gbxPrinter", 8, 226, 544, 126);
    gbxPrinter->setTitle(QStringLiteral("プリンターの設定"));
    Label(gbxPrinter, "lblPrinterName", QStringLiteral("プリンター名："), 16, 30, 96);
    // These panels show the printer name, paper size and orientation. They can only be changed
    // through the printer settings button.
    pnlPrinterName = Panel(gbxPrinter, "pnlPrinterName", 112, 26, 320, 22);
    Label(gbxPrinter, "lblPaperSize", QStringLiteral("用紙サイズ："), 16, 60, 96);
    pnlPaperSize = Panel(gbxPrinter, "pnlPaperSize", 112, 56, 200, 22);
    Label(gbxPrinter, "lblOrientation", QStringLiteral("印刷方向："), 16, 90, 96);
    pnlOrientation = Panel(gbxPrinter, "pnlOrientation", 112, 86, 80, 22);
    bbtnPrinter = GlyphButton(gbxPrinter, "bbtnPrinter", "PRINTER", QStringLiteral("設定"), 444, 26, 84);

    // The four form buttons sit at y 444, below the stack, outside every page. So they stay in
    // view whichever page is shown.
    btnPreview = Button(form, "btnPreview", QStringLiteral("プレビューを開く"), 8, 444, 132, 28);
    btnSave = Button(form, "btnSave", QStringLiteral("設定保存"), 296, 444, 80, 28);
    btnPrint = Button(form, "btnPrint", QStringLiteral("印刷"), 384, 444, 80, 28);
    btnClose = Button(form, "btnClose", QStringLiteral("閉じる"), 472, 444, 80, 28);

    QWidget *previous = nullptr;
    // Only controls that take the focus are listed. The page and rule buttons are NoFocus, and
    // labels, preview panels and up-down frames are left out.
    for (QWidget *control : std::initializer_list<QWidget *>{cbxSource,
                                                             cbxTemplateName,
                                                             bbtnSaveTemplate,
                                                             bbtnDeleteTemplate,
                                                             lbxSrc,
                                                             bbtnSet,
                                                             bbtnDelete,
                                                             bbtnAllDelete,
                                                             lbxDest,
                                                             bbtnUp,
                                                             bbtnDown,
                                                             edtSize,
                                                             chkIgnoreTdfkn,
                                                             edtTitle,
                                                             cbxTitlePosX,
                                                             chkViewDate,
                                                             dtpViewDate,
                                                             cbxDatePosX,
                                                             cbxDatePosY,
                                                             chkViewPage,
                                                             cbxPageType,
                                                             cbxPagePosX,
                                                             cbxPagePosY,
                                                             lbxFontName,
                                                             cbxFontSize,
                                                             chkBold,
                                                             chkItalic,
                                                             cbxRows,
                                                             edtOffsetX,
                                                             edtOffsetY,
                                                             dgLineType,
                                                             edtInterval,
                                                             bbtnHeaderColor,
                                                             bbtnClearHeaderColor,
                                                             lbxColor,
                                                             bbtnDataColor,
                                                             bbtnDeleteDataColor,
                                                             rbList,
                                                             rbRange,
                                                             edtRangeBegin,
                                                             edtRangeEnd,
                                                             rbAll,
                                                             edtCopies,
                                                             bbtnPrinter,
                                                             btnPreview,
                                                             btnSave,
                                                             btnPrint,
                                                             btnClose}) {
        // Each control is linked after the one before it, so the first only starts the chain.
        // Controls on pages that are not shown are in the chain too.
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
