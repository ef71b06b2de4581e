// The list-print dialog as a whole: filling the controls from the printout settings, switching the
// pages, and where Enter leads.
#include "listprint/ListPrt.h"

#include "common/app/HandlerGuard.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/PaintPanel.h"
#include "common/controls/UpDownEdit.h"
#include "common/text/StrFunc.h"
#include "common/ui/HelpTopic.h"
#include "listprint/model/ListSource.h"
#include "platform/Cp932.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <algorithm>

namespace {

// Same role as in ListPrtFormat.cpp, so the charset stored here is the one read there.
constexpr int CharsetRole = Qt::UserRole;

} // namespace

void TListPrint::fillFontList()
{
    QList<FontListEntry> fonts;
    GetFontList(fonts, false, false);
    // The fonts are sorted by name. The blocker holds until the function returns, so filling the
    // list and choosing its row run no lbxFontNameClick and no recount.
    std::sort(fonts.begin(), fonts.end(),
              [](const FontListEntry &a, const FontListEntry &b) { return a.name < b.name; });
    const QSignalBlocker blocker(ui.lbxFontName);
    ui.lbxFontName->clear();
    for (const FontListEntry &font : fonts) {
        auto *item = new QListWidgetItem(font.name, ui.lbxFontName);
        item->setData(CharsetRole, font.charset);
    }
    // A Windows face name stands for the family it is mapped to, so that the default starts in a
    // Japanese font.
    const QString name = TrimText(Layout.FontName);
    int row = -1;
    // Qt keeps the substitutes in lower case.
    const std::pair<QString, Qt::MatchFlags> wanted[] = {{name, Qt::MatchExactly | Qt::MatchCaseSensitive},
                                                         {QFont::substitute(name), Qt::MatchFixedString}};
    // The exact name is tried first, then its substitute without regard to case; the first match
    // wins.
    for (const auto &[text, match] : wanted) {
        const auto found = ui.lbxFontName->findItems(text, match);
        if (!found.isEmpty()) {
            row = ui.lbxFontName->row(found.first());
            break;
        }
    }
    // With no fonts installed, the row and Layout.FontCharset stay as they were.
    if (ui.lbxFontName->count() == 0)
        return;
    // A name found nowhere falls back to the first font of the sorted list. Layout's charset then
    // follows the chosen row.
    ui.lbxFontName->setCurrentRow(std::max(row, 0));
    Layout.FontCharset = ui.lbxFontName->currentItem()->data(CharsetRole).toInt();
    ShowFontSample(Layout.FontCharset);
}

// Fills every page from Layout. Signals are blocked wherever setting a control would run its
// handler and write back into Layout.
void TListPrint::InitControls()
{
    {
        // Blocked so that choosing the saved source here runs no cbxSourceClick.
        const QSignalBlocker blocker(ui.cbxSource);
        ui.cbxSource->clear();
        for (int source = 0; source < ListSourceCount; ++source)
            ui.cbxSource->addItem(ListSourceAt(source).Text);
        ui.cbxSource->setCurrentIndex(Source);
    }
    ui.chkIgnoreTdfkn->setChecked(Layout.IgnoreTdfkn);
    {
        const QSignalBlocker blocker(ui.edtTitle);
        ui.edtTitle->setText(TrimText(Layout.Title));
    }
    ui.cbxTitlePosX->setCurrentIndex(Layout.TitlePosX);

    ui.chkViewDate->setChecked(Layout.ViewDate);
    // setChecked emits no clicked signal, so the dependent controls are enabled by hand here and
    // below.
    for (QWidget *control : {static_cast<QWidget *>(ui.dtpViewDate), static_cast<QWidget *>(ui.cbxDatePosX),
                             static_cast<QWidget *>(ui.cbxDatePosY)})
        control->setEnabled(Layout.ViewDate);
    {
        const QSignalBlocker blocker(ui.dtpViewDate);
        // The date starts at today, whatever Layout.DateValue holds.
        ui.dtpViewDate->setDate(QDate::currentDate());
    }
    ui.cbxDatePosX->setCurrentIndex(Layout.DatePosX);
    ui.cbxDatePosY->setCurrentIndex(Layout.DatePosY);
    ui.chkViewPage->setChecked(Layout.ViewPage);
    for (QComboBox *combo : {ui.cbxPageType, ui.cbxPagePosX, ui.cbxPagePosY})
        combo->setEnabled(Layout.ViewPage);
    ui.cbxPageType->setCurrentIndex(Layout.PageType);
    ui.cbxPagePosX->setCurrentIndex(Layout.PagePosX);
    ui.cbxPagePosY->setCurrentIndex(Layout.PagePosY);

    fillFontList();
    const int sizeRow = ui.cbxFontSize->findText(QString::number(Layout.FontSize));
    // A size not found in the combo falls back to its first entry.
    ui.cbxFontSize->setCurrentIndex(std::max(sizeRow, 0));
    SetFontAttr(&SampleFont, Layout.FontCharset, TrimText(Layout.FontName), ui.cbxFontSize->currentText().toInt(),
                Layout.FontStyle);
    // The family follows the list's row, which may differ from the saved name after fillFontList's
    // fallback.
    if (const QListWidgetItem *font = ui.lbxFontName->currentItem())
        SampleFont.font.setFamily(font->text());
    ui.pnlSample->setFont(SampleFont.font);
    ui.chkBold->setChecked(SampleFont.font.bold());
    ui.chkItalic->setChecked(SampleFont.font.italic());

    // RowCount 1 to 3 maps to index 0 to 2, and values outside are clamped: a RowCount of 5 shows
    // as 3 rows.
    ui.cbxRows->setCurrentIndex(std::clamp(Layout.RowCount - 1, 0, 2));
    for (TUpDownEdit *margin : {ui.udOffsetX, ui.udOffsetY})
        margin->setRange(0, 500);
    ui.udOffsetX->setValue(Layout.OffsetX);
    ui.udOffsetY->setValue(Layout.OffsetY);

    // The rules take part in the records per page.
    initRuleControls();
    // The count reads the font, title, date, page-number and margin controls set above, so it has
    // to come after them.
    CalcRecordsPerPage();
    initRangeControls();
}

void TListPrint::CollectLayout()
{
    // Layout is replaced whole by what the controls show.
    Layout = LayoutOfControls();
}

TLayoutInfo TListPrint::LayoutOfControls() const
{
    // Reads the controls without touching Layout, so CalcRecordsPerPage can measure settings that
    // have not been collected yet.
    TLayoutInfo layout;
    layout.IgnoreTdfkn = ui.chkIgnoreTdfkn->isChecked();
    // Cut to MaxTitleBytes, the same limit the title edit keeps.
    layout.Title = Cp932::Cut(TrimText(ui.edtTitle->text()), MaxTitleBytes);
    layout.TitlePosX = ui.cbxTitlePosX->currentIndex();
    layout.ViewDate = ui.chkViewDate->isChecked();
    layout.DateValue = ui.dtpViewDate->date().startOfDay();
    layout.DatePosX = ui.cbxDatePosX->currentIndex();
    layout.DatePosY = ui.cbxDatePosY->currentIndex();
    layout.ViewPage = ui.chkViewPage->isChecked();
    layout.PageType = ui.cbxPageType->currentIndex();
    layout.PagePosX = ui.cbxPagePosX->currentIndex();
    layout.PagePosY = ui.cbxPagePosY->currentIndex();
    // Without any font installed the name stays the one the settings gave.
    layout.FontName = Layout.FontName;
    layout.FontCharset = Layout.FontCharset;
    if (const QListWidgetItem *font = ui.lbxFontName->currentItem()) {
        layout.FontName = font->text();
        layout.FontCharset = font->data(CharsetRole).toInt();
    }
    layout.FontSize = ui.cbxFontSize->currentText().toInt();
    layout.FontStyle = GetFontStyleBits(SampleFont.font);
    layout.RowCount = ui.cbxRows->currentIndex() + 1;
    layout.OffsetX = ui.udOffsetX->value();
    layout.OffsetY = ui.udOffsetY->value();
    layout.Line = RuleOn;
    layout.LineType = RuleType;
    layout.HorzInterval = ui.udInterval->value();
    layout.HeaderColor = ui.pnlHeaderColor->Color();
    // The header colour counts as set only while its panel shows no caption.
    layout.HeaderColorExists = ui.pnlHeaderColor->Caption().isEmpty();
    layout.Colors = recordColors();
    // The record choice comes from DataSelectIndex, not from the radio buttons.
    layout.DataSelect = DataSelectIndex;
    layout.Copies = ui.udCopies->value();
    return layout;
}

void TListPrint::sbtnPageChangeClick(int page)
{
    // One help topic per page; page 2, for example, shows topic 430.
    static constexpr int HelpContexts[] = {410, 420, 430, 440};
    // The control that takes the focus on arrival; on the last page the record choice in force.
    QWidget *const arrival[] = {ui.lbxSrc, ui.lbxFontName, ui.dgLineType, ui.dataSelect->button(DataSelectIndex)};
    if (page < 0 || page >= ui.pcPages->count())
        return;
    // The page's button is checked even when that page is already shown, so the group always marks
    // the current page.
    ui.pageButtons->button(page)->setChecked(true);
    if (page == PageIndex)
        return;
    PageIndex = page;
    ui.pcPages->setCurrentIndex(page);
    helpContext = HelpContexts[page];
    if (arrival[page])
        arrival[page]->setFocus();
}

void TListPrint::wireEnterKeys()
{
    DialogConventions::setEnterRoute(ui.cbxTemplateName, [this] {
        RunGuarded([this] { cbxTemplateNameKeyPress(); });
        return true;
    });
    DialogConventions::setEnterRoute(ui.lbxSrc, [this] {
        // Enter in the source list adds the item while the print order is empty; otherwise it
        // moves the focus to the order.
        if (ui.lbxDest->count() == 0)
            RunGuarded([this] { bbtnSetClick(); });
        else
            ui.lbxDest->setFocus();
        return true;
    });
    DialogConventions::setEnterRoute(ui.chkViewPage, [this] {
        chkViewPageKeyPress();
        return true;
    });
    DialogConventions::setEnterRoute(ui.cbxPagePosY, [this] {
        // From the page-number position, Enter goes on to page 1.
        sbtnPageChangeClick(1);
        return true;
    });
    // The top margin unchanged: on to the rules, which take it next.
    DialogConventions::setEnterRoute(ui.edtOffsetY, [this] {
        sbtnPageChangeClick(2);
        return true;
    });
    // The interval unchanged: on to the record colours; from there on to the last page.
    DialogConventions::setEnterRoute(ui.edtInterval, [this] {
        ui.lbxColor->setFocus();
        return true;
    });
    DialogConventions::setEnterRoute(ui.lbxColor, [this] {
        sbtnPageChangeClick(3);
        return true;
    });
    DialogConventions::setEnterRoute(ui.rbList, [this] {
        // From the record choice, Enter goes to the copies.
        ui.edtCopies->setFocus();
        return true;
    });
    // The copies unchanged: on to printing, or to closing while there is nothing to print.
    DialogConventions::setEnterRoute(ui.edtCopies, [this] {
        (ui.btnPrint->isEnabled() ? ui.btnPrint : ui.btnClose)->setFocus();
        return true;
    });
    // F1 opens the help topic of the page shown, which sbtnPageChangeClick keeps in helpContext.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [this] { ShowHelpTopic(helpContext); });
    // The page buttons' ids are the page indexes.
    connect(ui.pageButtons, &QButtonGroup::idClicked, this, Guarded(this, &TListPrint::sbtnPageChangeClick));
}

void TListPrint::chkViewPageKeyPress()
{
    // With page numbers on, Enter leads into their settings; with them off, those settings are
    // skipped and page 1 follows.
    if (ui.chkViewPage->isChecked())
        ui.cbxPageType->setFocus();
    else
        sbtnPageChangeClick(1);
}
