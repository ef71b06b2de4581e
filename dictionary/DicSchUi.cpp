/*
 * Builds the controls of the search dialog in code. setupUi stacks two pages in pgctlDicSch, whose
 * tab bar is hidden so that only code switches between them. One page is the search page, with the
 * telephone, postal-code and address tabs of pgctlDicType that MakeTab builds, and the other lists
 * telephone hits. Small maker functions give each list, edit, combo and button its fixed settings,
 * and every size passes through ScaleDpi.
 */
#include "dictionary/DicSchUi.h"

#include "dictionary/DicSch.h"

#include "common/controls/DirectInput.h"
#include "common/ui/AppSub.h"
#include "common/ui/ButtonGlyphs.h"
#include "common/ui/ControlMakers.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

using namespace ControlMakers;

namespace {

// Base size before ScaleDpi, like every width and height in this file.
constexpr int DialogWidth = 520;
constexpr int DialogHeight = 500;

QTreeWidget *List(QWidget *parent, const char *name, const QStringList &columns, const QList<int> &widths)
{
    auto *list = Named(new QTreeWidget(parent), name);
    list->setColumnCount(static_cast<int>(columns.size()));
    list->setHeaderLabels(columns);
    // Widths are set for as many columns as there are widths given; an empty list of widths, as
    // CityList passes, leaves every column at its default width.
    for (qsizetype i = 0; i < widths.size(); ++i)
        list->setColumnWidth(static_cast<int>(i), ScaleDpi(widths[i]));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    // Rows are chosen whole, one at a time, and never edited in place, so a selection is at most
    // one entry.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setSectionsMovable(false);
    // The last column keeps its given width instead of filling the rest, unless a maker turns
    // stretching back on.
    list->header()->setStretchLastSection(false);
    return list;
}

QTreeWidget *CityList(QWidget *parent, const char *name)
{
    auto *list = List(parent, name, {QString()}, {});
    list->setHeaderHidden(true);
    // With a single untitled column and no header, that column is stretched to the list's width.
    list->header()->setStretchLastSection(true);
    list->setFixedHeight(ScaleDpi(84));
    return list;
}

QTreeWidget *TownList(QWidget *parent, const char *name)
{
    return List(parent, name, {QStringLiteral("〒"), QString(), QStringLiteral("住所")}, {76, 28, 360});
}

QComboBox *KanaCombo(QWidget *parent, const char *name)
{
    auto *combo = Named(new QComboBox(parent), name);
    // The combo's index is the row number KanaRowPasses takes, since both follow the order of
    // KanaRows; every item shows without scrolling.
    combo->addItems(KanaRows);
    combo->setMaxVisibleItems(static_cast<int>(KanaRows.size()));
    combo->setCurrentIndex(0);
    combo->setFixedWidth(ScaleDpi(80));
    return combo;
}

QLineEdit *SearchEdit(QWidget *parent, const char *name, int maxLength, int width, bool imeOpen)
{
    auto *edit = Named(new QLineEdit(parent), name);
    edit->setMaxLength(maxLength);
    edit->setFixedWidth(ScaleDpi(width));
    // Only edits made with imeOpen false, the telephone and postal-code ones, get direct input
    // leaning to digits and Latin letters.
    if (!imeOpen)
        SetDirectInput(edit, true, Qt::ImhPreferNumbers | Qt::ImhLatinOnly);
    return edit;
}

QToolButton *SearchButton(QWidget *parent, const char *name, const QString &hint)
{
    auto *button = Named(new QToolButton(parent), name);
    button->setIcon(ButtonGlyph(u"SEARCH"));
    button->setToolTip(hint);
    button->setFixedSize(ScaleDpi(25), ScaleDpi(23));
    return button;
}

QRadioButton *Radio(QWidget *parent, const char *name, const QString &caption, bool checked)
{
    auto *radio = Named(new QRadioButton(caption, parent), name);
    radio->setChecked(checked);
    return radio;
}

// One tab of pgctlDicType; names are given as "Tel", "Pos" or "Adrs".
TDicSearchTab MakeTab(QTabWidget *tabs, const QString &part, const QString &caption, const QString &prompt,
                      int maxLength, int editWidth, bool imeOpen, bool viewType)
{
    // Builds object names from the part: "edt", "Tel" and "Sch" give "edtTelSch". The returned
    // QByteArray lives until the end of the statement that calls Named, so its constData stays
    // valid through that call.
    const auto name = [&part](const char *prefix, const char *suffix) {
        return (QString::fromLatin1(prefix) + part + QString::fromLatin1(suffix)).toLatin1();
    };
    TDicSearchTab tab;
    tab.prompt = prompt;
    tab.page = Named(new QWidget(tabs), name("tabst", "Sch").constData());
    tab.label = Named(new QLabel(prompt, tab.page), name("lbl", "Sch").constData());
    tab.edit = SearchEdit(tab.page, name("edt", "Sch").constData(), maxLength, editWidth, imeOpen);
    tab.button = SearchButton(tab.page, name("bbtn", "Sch").constData(), caption);
    tab.city = CityList(tab.page, name("lv", "City").constData());
    tab.kana = KanaCombo(tab.page, name("cbx", "ViewKana").constData());
    tab.town = TownList(tab.page, name("lv", "Town").constData());

    auto *layout = new QVBoxLayout(tab.page);
    layout->addWidget(tab.label);
    auto *search = new QHBoxLayout;
    search->addWidget(tab.edit);
    search->addWidget(tab.button);
    search->addStretch();
    layout->addLayout(search);
    layout->addWidget(new QLabel(QStringLiteral("検索結果一覧："), tab.page));
    layout->addWidget(tab.city);
    auto *view = new QHBoxLayout;
    view->addWidget(new QLabel(QStringLiteral("表示カナ："), tab.page));
    view->addWidget(tab.kana);
    view->addSpacing(ScaleDpi(24));
    // Only tabs made with viewType get the two radios; on the telephone tab they stay null, so
    // code that reads viewTown or viewLarge has to allow for that.
    if (viewType) {
        tab.viewTown = Radio(tab.page, name("rb", "ViewTown").constData(), QStringLiteral("町大字一覧"), true);
        tab.viewLarge =
            Radio(tab.page, name("rb", "ViewOhguchi").constData(), QStringLiteral("大口事業所等名一覧"), false);
        view->addWidget(new QLabel(QStringLiteral("表示種類："), tab.page));
        view->addWidget(tab.viewTown);
        view->addWidget(tab.viewLarge);
    }
    view->addStretch();
    layout->addLayout(view);
    layout->addWidget(tab.town, 1);
    // The page index follows the order of the MakeTab calls in setupUi.
    tabs->addTab(tab.page, caption);

    // Focus moves from the edit through the search button, the city list, the radios when present,
    // the kana combo and the town list.
    QList<QWidget *> order{tab.edit, tab.button, tab.city};
    if (viewType)
        order << tab.viewTown << tab.viewLarge;
    order << tab.kana << tab.town;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    return tab;
}

} // namespace

void TDicSearchUi::setupUi(QDialog *dialog)
{
    dialog->setWindowTitle(QStringLiteral("検索"));
    dialog->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    dialog->resize(ScaleDpi(DialogWidth), ScaleDpi(DialogHeight));

    pgctlDicSch = Named(new QTabWidget(dialog), "pgctlDicSch");
    // Page 0 is the search page and page 1 the telephone-hit list, by the order of the addTab
    // calls below.
    pgctlDicSch->tabBar()->hide();
    pgctlDicSch->setDocumentMode(true);
    tabstSearch = Named(new QWidget(pgctlDicSch), "tabstSearch");
    tabstTelList = Named(new QWidget(pgctlDicSch), "tabstTelList");
    pgctlDicSch->addTab(tabstSearch, QString());
    pgctlDicSch->addTab(tabstTelList, QString());

    pgctlDicType = Named(new QTabWidget(tabstSearch), "pgctlDicType");
    // Built in the order of TDicSearch::Tab, so tabs[i] and page i of pgctlDicType are the same
    // tab. The maximum lengths 13 and 8 equal the widths of the Tel and Pos fields of
    // TDicSchResult.
    tabs = {MakeTab(pgctlDicType, QStringLiteral("Tel"), QStringLiteral("電話番号検索"),
                    QStringLiteral("検索する電話番号を入力してください。"), 13, 120, false, false),
            MakeTab(pgctlDicType, QStringLiteral("Pos"), QStringLiteral("郵便番号検索"),
                    QStringLiteral("検索する郵便番号を入力してください。"), 8, 80, false, true),
            MakeTab(pgctlDicType, QStringLiteral("Adrs"), QStringLiteral("住所検索"),
                    QStringLiteral("検索する住所を入力してください。"), 200, 400, true, true)};
    auto *searchLayout = new QVBoxLayout(tabstSearch);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->addWidget(pgctlDicType);

    lblTelList1 = Named(new QLabel(tabstTelList), "lblTelList1");
    lblTelList2 = Named(new QLabel(QStringLiteral("確定したいデータをリストから選択してください。"), tabstTelList),
                        "lblTelList2");
    // A framed label rather than an edit shows the searched number, so it cannot be typed into.
    pnlSchTel = Named(new QLabel(tabstTelList), "pnlSchTel");
    pnlSchTel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlSchTel->setFixedWidth(ScaleDpi(120));
    lvTelList =
        List(tabstTelList, "lvTelList",
             {QStringLiteral("種類"), QStringLiteral("番号"), QStringLiteral("名称"), QString()}, {48, 40, 300, 108});
    auto *listLayout = new QVBoxLayout(tabstTelList);
    listLayout->addWidget(lblTelList1);
    listLayout->addWidget(lblTelList2);
    auto *number = new QHBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("検索番号："), tabstTelList));
    number->addWidget(pnlSchTel);
    number->addStretch();
    listLayout->addLayout(number);
    listLayout->addWidget(lvTelList, 1);

    btnPrior = RowButton(dialog, "btnPrior", QStringLiteral("戻る"), 88);
    btnDecision = RowButton(dialog, "btnDecision", QStringLiteral("決定"), 88);
    btnCancel = RowButton(dialog, "btnCancel", QStringLiteral("キャンセル"), 88);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnPrior);
    buttons->addStretch();
    buttons->addWidget(btnDecision);
    buttons->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(pgctlDicSch, 1);
    layout->addLayout(buttons);

    // Joins the per-tab chains from MakeTab into one: the tab control, the telephone edit and so
    // on, then from the address tab's town list to the hit list, 戻る, 決定 and キャンセル.
    QWidget::setTabOrder(pgctlDicType, tabs[0].edit);
    QWidget::setTabOrder(tabs[2].town, lvTelList);
    QWidget::setTabOrder(lvTelList, btnPrior);
    QWidget::setTabOrder(btnPrior, btnDecision);
    QWidget::setTabOrder(btnDecision, btnCancel);
}
