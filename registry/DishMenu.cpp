/*
 * Edits the diner's dish menu in a dialog over a working copy: the dishes are read from the
 * history list at construction, changed by adding, updating, deleting and moving rows, and written
 * back only when Set is pressed. The list view shows the working copy through a pointer and is
 * refreshed after each change, and UpdateMoveButtons then re-enables the move buttons for the new
 * selection. orgDishes keeps the list as read, so Cancel asks before throwing changes away. An
 * event filter on the name, price and list fields steers Enter between them and reformats the
 * price as focus enters or leaves it.
 */
#include "registry/DishMenu.h"

#include "common/app/HandlerGuard.h"
#include "common/app/ProductInfo.h"
#include "common/app/ProgramEvents.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/DirectInput.h"
#include "common/controls/NumEdit.h"
#include "common/database/DBInfo.h"
#include "common/text/StorableText.h"
#include "common/text/StrFunc.h"
#include "common/ui/AppSub.h"
#include "common/ui/ButtonGlyphs.h"
#include "common/ui/ControlHandlers.h"
#include "common/ui/MsgBoxPos.h"
#include "platform/Cp932.h"
#include "registry/DishListView.h"
#include "registry/RowMoves.h"
#include "registry/model/ListRewrite.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

TSetDishMenu *SetDishMenu = nullptr;

namespace {

const QString EnterMenu = QStringLiteral("料理メニューを入力してください  ");
const QString SameMenu = QStringLiteral("同じ料理メニューが登録されています  ");

// Focus that comes and goes with the window's activation or a popup is no entering or leaving.
bool IsFieldFocusChange(const QEvent *event)
{
    // Only focus moved within the window counts: the price is not reformatted when the window
    // merely loses or regains activation or a popup opens.
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

QPushButton *MoveButton(const char *glyph, const char *name, const QString &hint, QWidget *parent)
{
    auto *button = new QPushButton(ButtonGlyph(QString::fromLatin1(glyph)), QString(), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    button->setFixedSize(ScaleDpi(28), ScaleDpi(28));
    return button;
}

QPushButton *TextButton(const QString &caption, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setFixedWidth(ScaleDpi(75));
    return button;
}

} // namespace

// Only the length is checked: any text up to PriceMaxChars characters is accepted and longer text
// is refused as it is typed; reading the digits is left to PriceOfText.
QValidator::State PriceLengthValidator::validate(QString &input, int &) const
{
    return input.size() > PriceMaxChars ? Invalid : Acceptable;
}

// Each dish becomes an entry keyed by its position as a double (0, 1, 2, ...), so the stored order
// is the list order. The result is RewriteHistoryList's, and bbtnSetClick treats non-empty text as
// a failure message.
QString WriteDishMenu(THistoryData &list, const QList<TDishMenuItem> &dishes)
{
    QList<THistoryStruct> entries;
    for (int i = 0; i < dishes.size(); ++i)
        entries.append({static_cast<double>(i), DishMenuEntryText(dishes[i])});
    return RewriteHistoryList(list, entries);
}

// orgDishes keeps the menu as read, for reject to compare against.
TSetDishMenu::TSetDishMenu(QWidget *owner) : QDialog(owner)
{
    SetDishMenu = this;
    dishes = ReadDishMenu(*DMQVDiner->HisDishMenu);
    orgDishes = dishes;
    setupControls();
}

TSetDishMenu::~TSetDishMenu()
{
    // SetDishMenu is cleared only while it still points here, so a dialog registered later is left
    // alone.
    ClearControlHandlers(this);
    if (SetDishMenu == this)
        SetDishMenu = nullptr;
}

void TSetDishMenu::setupControls()
{
    setObjectName(QStringLiteral("SetDishMenu"));
    setWindowTitle(QStringLiteral("料理メニュー設定"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    lblMenu = new QLabel(QStringLiteral("料理メニュー"), this);
    edtMenu = new QLineEdit(this);
    edtMenu->setObjectName(QStringLiteral("edtMenu"));
    // Fifty characters as typed; the name is later cut to DishNameMaxBytes code page 932 bytes
    // when it is added or changed.
    edtMenu->setMaxLength(50);
    lblMenu->setBuddy(edtMenu);
    lblPrice = new QLabel(QStringLiteral("料金"), this);
    edtPrice = new TNumEdit(this);
    edtPrice->setObjectName(QStringLiteral("edtPrice"));
    edtPrice->SetAlignment(taRightJustify);
    edtPrice->setValidator(new PriceLengthValidator(edtPrice));
    SetDirectInput(edtPrice);
    edtPrice->setText(QStringLiteral("0"));
    edtPrice->setFixedWidth(ScaleDpi(80));
    lblPrice->setBuddy(edtPrice);

    bbtnAdd = TextButton(QStringLiteral("追加"), "bbtnAdd", this);
    bbtnUpdate = TextButton(QStringLiteral("変更"), "bbtnUpdate", this);
    bbtnDelete = TextButton(QStringLiteral("削除"), "bbtnDelete", this);

    lvDish = new TDishListView(this);
    lvDish->setObjectName(QStringLiteral("lvDish"));
    // The view holds a pointer to dishes, which lives as long as the dialog; every change to
    // dishes is followed by lvDish->Refresh.
    lvDish->SetItems(&dishes);

    bbtnTop = MoveButton("TOP", "bbtnTop", QStringLiteral("選択したメニューを一覧の先頭に移動させます"), this);
    bbtnUp = MoveButton("UP", "bbtnUp", QStringLiteral("選択したメニューを一つ上に移動させます"), this);
    bbtnDown = MoveButton("DOWN", "bbtnDown", QStringLiteral("選択したメニューを一つ下に移動させます"), this);
    bbtnBottom = MoveButton("BOTTOM", "bbtnBottom", QStringLiteral("選択したメニューを一覧の末尾に移動させます"), this);

    bbtnSet = TextButton(QStringLiteral("設定"), "bbtnSet", this);
    bbtnCancel = TextButton(QStringLiteral("キャンセル"), "bbtnCancel", this);

    auto *entryRow = new QHBoxLayout;
    entryRow->addWidget(lblMenu);
    entryRow->addWidget(edtMenu, 1);
    entryRow->addSpacing(ScaleDpi(8));
    entryRow->addWidget(lblPrice);
    entryRow->addWidget(edtPrice);
    auto *editButtons = new QHBoxLayout;
    editButtons->addStretch(1);
    editButtons->addWidget(bbtnAdd);
    editButtons->addWidget(bbtnUpdate);
    editButtons->addWidget(bbtnDelete);
    auto *moves = new QVBoxLayout;
    moves->addStretch(1);
    for (QPushButton *button : {bbtnTop, bbtnUp, bbtnDown, bbtnBottom})
        moves->addWidget(button);
    moves->addStretch(1);
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(lvDish, 1);
    listRow->addLayout(moves);
    auto *closeButtons = new QHBoxLayout;
    closeButtons->addStretch(1);
    closeButtons->addWidget(bbtnSet);
    closeButtons->addWidget(bbtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(entryRow);
    layout->addLayout(editButtons);
    layout->addLayout(listRow, 1);
    layout->addSpacing(ScaleDpi(4));
    layout->addLayout(closeButtons);
    resize(ScaleDpi(480), ScaleDpi(440));

    // Tab runs through the entry fields, the edit buttons, the list, the move buttons, then Set
    // and Cancel.
    setTabOrder(edtMenu, edtPrice);
    setTabOrder(edtPrice, bbtnAdd);
    setTabOrder(bbtnAdd, bbtnUpdate);
    setTabOrder(bbtnUpdate, bbtnDelete);
    setTabOrder(bbtnDelete, lvDish);
    setTabOrder(lvDish, bbtnTop);
    setTabOrder(bbtnTop, bbtnUp);
    setTabOrder(bbtnUp, bbtnDown);
    setTabOrder(bbtnDown, bbtnBottom);
    setTabOrder(bbtnBottom, bbtnSet);
    setTabOrder(bbtnSet, bbtnCancel);

    connect(bbtnAdd, &QPushButton::clicked, this, Guarded(this, &TSetDishMenu::bbtnAddClick));
    connect(bbtnUpdate, &QPushButton::clicked, this, Guarded(this, &TSetDishMenu::bbtnUpdateClick));
    connect(bbtnDelete, &QPushButton::clicked, this, Guarded(this, &TSetDishMenu::bbtnDeleteClick));
    connect(bbtnTop, &QPushButton::clicked, this, Guarded(this, &TSetDishMenu::bbtnTopClick));
    connect(bbtnUp, &QPushButton::clicked, this, Guarded(this, &TSetDishMenu::bbtnUpClick));
    connect(bbtnDown, &QPushButton::clicked, this, Guarded(this, &TSetDishMenu::bbtnDownClick));
    connect(bbtnBottom, &QPushButton::clicked, this, Guarded(this, &TSetDishMenu::bbtnBottomClick));
    connect(bbtnSet, &QPushButton::clicked, this, Guarded(this, &TSetDishMenu::bbtnSetClick));
    // Cancel goes through the overridden reject, so it asks before discarding changes.
    connect(bbtnCancel, &QPushButton::clicked, this, Guarded(this, &TSetDishMenu::reject));
    connect(lvDish, &TDishListView::doubleClicked, this, Guarded(this, &TSetDishMenu::lvDishDblClick));
    connect(lvDish, &TDishListView::SelectionChanged, this, Guarded(this, &TSetDishMenu::UpdateMoveButtons));
    DialogConventions::install(this);
}

void TSetDishMenu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Later shows keep the selection and focus the user left.
    if (shownOnce)
        return;
    shownOnce = true;
    // Installed once the controls are polished, when the conventions have taken their place:
    // the filter installed last sees a key first, so this dialog's own Enter rules win.
    for (QWidget *watched : std::initializer_list<QWidget *>{edtMenu, edtPrice, lvDish})
        watched->installEventFilter(this);
    CenterForm(this, nullptr);
    lvDish->Refresh();
    // With dishes, the first row is selected and focused; with none, typing starts in the name
    // field.
    if (!dishes.isEmpty()) {
        lvDish->SelectRows({0}, 0);
        lvDish->setFocus();
    } else {
        edtMenu->setFocus();
    }
    UpdateMoveButtons();
}

void TSetDishMenu::information(const QString &text)
{
    MessageBoxPos(this, text, ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
}

void TSetDishMenu::focusMenu()
{
    edtMenu->setFocus();
}

void TSetDishMenu::UpdateMoveButtons()
{
    const QList<int> selected = lvDish->SelectedRows();
    // Top and up are disabled only when the first selected row is already row 0, down and bottom
    // only when the last selected row is the final one; with no selection all stay enabled while
    // there are dishes. Example: five dishes with rows 0 and 3 selected: up off, down on.
    const bool up = !dishes.isEmpty() && (selected.isEmpty() || selected.first() != 0);
    const bool down = !dishes.isEmpty() && (selected.isEmpty() || selected.last() != dishes.size() - 1);
    bbtnTop->setEnabled(up);
    bbtnUp->setEnabled(up);
    bbtnDown->setEnabled(down);
    bbtnBottom->setEnabled(down);
}

void TSetDishMenu::bbtnAddClick()
{
    // Surrounding blanks are trimmed, then the name is cut to DishNameMaxBytes code page 932
    // bytes. The checks run in order (empty, unstorable, duplicate), and the first that fails
    // shows its message and puts the focus back on the name.
    const QString name = Cp932::Cut(TrimText(edtMenu->text()), DishNameMaxBytes);
    if (name.isEmpty()) {
        information(EnterMenu);
        focusMenu();
        return;
    }
    if (const QString message = UnstorableTextMessage(QStringLiteral("料理メニュー"), name); !message.isEmpty()) {
        information(message);
        focusMenu();
        return;
    }
    // Duplicates compare the trimmed, cut name exactly.
    if (std::any_of(dishes.begin(), dishes.end(), [&](const TDishMenuItem &dish) { return dish.Name == name; })) {
        information(SameMenu);
        focusMenu();
        return;
    }
    // A price PriceOfText cannot read is stored as 0. The new dish goes last and becomes the only
    // selected row.
    dishes.append({name, PriceOfText(edtPrice->text()).value_or(0)});
    lvDish->Refresh();
    const int last = static_cast<int>(dishes.size()) - 1;
    lvDish->SelectRows({last}, last);
    UpdateMoveButtons();
    focusMenu();
}

void TSetDishMenu::bbtnUpdateClick()
{
    // Does nothing on an empty list, before any message about the name.
    if (dishes.isEmpty())
        return;
    const QString name = Cp932::Cut(TrimText(edtMenu->text()), DishNameMaxBytes);
    if (name.isEmpty()) {
        information(EnterMenu);
        focusMenu();
        return;
    }
    if (const QString message = UnstorableTextMessage(QStringLiteral("料理メニュー"), name); !message.isEmpty()) {
        information(message);
        focusMenu();
        return;
    }
    const QList<int> selected = lvDish->SelectedRows();
    if (selected.size() != 1) {
        // Also without a selection: the first dish is never changed unasked.
        information(QStringLiteral("変更する料理メニューを１件だけ選択してください  "));
        lvDish->setFocus();
        return;
    }
    const int row = selected.first();
    // The row being changed is left out, so keeping its own name is no duplicate.
    for (int i = 0; i < dishes.size(); ++i)
        if (i != row && dishes[i].Name == name) {
            information(SameMenu);
            focusMenu();
            return;
        }
    dishes[row] = {name, PriceOfText(edtPrice->text()).value_or(0)};
    lvDish->Refresh();
    lvDish->SelectRows({row}, row);
    UpdateMoveButtons();
    focusMenu();
}

void TSetDishMenu::bbtnDeleteClick()
{
    const QList<int> selected = lvDish->SelectedRows();
    if (dishes.isEmpty() || selected.isEmpty())
        return;
    const int first = selected.first();
    // Removes from the highest row down so the lower indices stay valid. Example: five dishes with
    // rows 3 and 4 selected: 4 then 3 go, three remain, and row min(3, 2) = 2 is selected.
    for (auto row = selected.rbegin(); row != selected.rend(); ++row)
        dishes.removeAt(*row);
    lvDish->Refresh();
    if (!dishes.isEmpty()) {
        const int row = qMin(first, static_cast<int>(dishes.size()) - 1);
        lvDish->SelectRows({row}, row);
    } else {
        lvDish->SelectRows({}, -1);
    }
    UpdateMoveButtons();
    focusMenu();
}

template <typename Move>
void TSetDishMenu::moveSelected(Move move)
{
    QList<int> selected = lvDish->SelectedRows();
    // The move gets dishes and selected, and returns false when nothing moved, which leaves the
    // view and the buttons as they were; selected, as the move leaves it, is then reselected with
    // the focus on its first row.
    if (selected.isEmpty() || !move(dishes, selected))
        return;
    lvDish->Refresh();
    lvDish->SelectRows(selected, selected.first());
    UpdateMoveButtons();
}

void TSetDishMenu::bbtnTopClick()
{
    moveSelected(MoveSelectedRowsToTop<TDishMenuItem>);
}

void TSetDishMenu::bbtnUpClick()
{
    moveSelected(MoveSelectedRowsUp<TDishMenuItem>);
}

void TSetDishMenu::bbtnDownClick()
{
    moveSelected(MoveSelectedRowsDown<TDishMenuItem>);
}

void TSetDishMenu::bbtnBottomClick()
{
    moveSelected(MoveSelectedRowsToBottom<TDishMenuItem>);
}

void TSetDishMenu::bbtnSetClick()
{
    // On failure the dialog stays open with the edited list; on success it closes before
    // dishMenuChanged goes out to the rest of the program.
    const QString failure = WriteDishMenu(*DMQVDiner->HisDishMenu, dishes);
    if (!failure.isEmpty()) {
        MessageBoxPos(this, failure, ProductTitle(), MB_OK | MB_ICONERROR, MBP_CENTER_OWNER);
        return;
    }
    accept();
    emit ProgramEvents::instance().dishMenuChanged();
}

void TSetDishMenu::edtPriceEnter()
{
    // Entering the price strips everything but digits, which removes the formatting added on
    // leaving, and selects it all so typing replaces it; an empty field stays empty.
    if (edtPrice->text().isEmpty())
        return;
    edtPrice->setText(FilterChars(edtPrice->text(), FILTER_DIGITS));
    edtPrice->selectAll();
}

void TSetDishMenu::edtPriceExit()
{
    if (edtPrice->text().isEmpty())
        return;
    // Leaving reformats the price with FormatThousands, or shows 0 when PriceOfText rejects the
    // text.
    const std::optional<qint32> price = PriceOfText(edtPrice->text());
    edtPrice->setText(price ? FormatThousands(*price) : QStringLiteral("0"));
}

void TSetDishMenu::lvDishDblClick()
{
    const QList<int> selected = lvDish->SelectedRows();
    if (selected.isEmpty())
        return;
    // Copies the first selected dish into the fields, ready for Update or Add.
    const TDishMenuItem &dish = dishes[selected.first()];
    edtMenu->setText(dish.Name);
    edtPrice->setText(FormatThousands(dish.Price));
}

void TSetDishMenu::reject()
{
    // QDialog sends Escape and the close button through reject too. Only a changed list asks; No
    // is the default button, and any answer but Yes keeps the dialog open.
    if (dishes != orgDishes &&
        MessageBoxPos(
            this,
            QStringLiteral("料理メニューが変更されています  \r\nこのままキャンセルすると変更内容が破棄されますが  "
                           "\r\nよろしいですか？  "),
            ProductTitle(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, MBP_CENTER_OWNER) != IDYES)
        return;
    QDialog::reject();
}

bool TSetDishMenu::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Enter moves on from name to price, from price to Add and from the list back to name, and
        // is consumed there; Enter on any other watched object goes on as usual.
        if (IsEnterKey(static_cast<QKeyEvent *>(event))) {
            if (watched == edtMenu)
                edtPrice->setFocus(Qt::TabFocusReason);
            else if (watched == edtPrice)
                bbtnAdd->setFocus(Qt::TabFocusReason);
            else if (watched == lvDish)
                edtMenu->setFocus(Qt::TabFocusReason);
            else
                break;
            return true;
        }
        break;
    case QEvent::FocusIn:
        // FocusIn and FocusOut only reformat the price; every event but a consumed Enter still
        // reaches QDialog::eventFilter.
        if (watched == edtPrice && IsFieldFocusChange(event))
            edtPriceEnter();
        break;
    case QEvent::FocusOut:
        if (watched == edtPrice && IsFieldFocusChange(event))
            edtPriceExit();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
