// The customer card's input handling: byte limits of the fields, the Enter routes, the page keys
// and the focus on a page change, and the use-count edit.
#include "registry/MeiboVw.h"

#include "common/controls/DialogConventions.h"
#include "common/controls/TntNMDEdit.h"
#include "common/text/StrFunc.h"
#include "platform/Cp932.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// The memos and the bytes their columns hold.
constexpr struct
{
    const char *name;
    int limit;
} MemoLimits[] = {
    {"mmoFreeAdrs1", 1000}, {"mmoFreeAdrs2", 1000}, {"mmoTrouble", 1000}, {"mmoCsmNote", 1000}, {"mmoRsvNote", 1000}};

// Focuses the control; an edit (also that of a combo box) shows its caret after the text.
void FocusAtEnd(QWidget *control)
{
    QLineEdit *edit = qobject_cast<QLineEdit *>(control);
    if (auto *combo = qobject_cast<QComboBox *>(control))
        edit = combo->lineEdit();
    control->setFocus();
    if (edit) {
        edit->deselect();
        edit->end(false);
    }
}

// The longest start of the memo's text whose stored form (line breaks as CR LF) fits the limit.
QString MemoCut(const QString &text, int limit)
{
    QString stored = text;
    stored.replace(u'\n', QStringLiteral("\r\n"));
    QString cut = Cp932::Cut(stored, limit);
    if (cut.endsWith(u'\r'))
        cut.chop(1);
    return cut.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

bool FitsMemo(const QString &text, int limit)
{
    return Cp932::ByteLength(text) + static_cast<int>(text.count(u'\n')) <= limit;
}

} // namespace

void TMeiboView::wireInput()
{
    // Byte limits: plain and reading edits by their maximum length, editable combos by that of
    // their edit, memos by their columns. Name edits count characters and need no cut.
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        const QWidget *parent = edit->parentWidget();
        if (edit->isReadOnly() || qobject_cast<const QComboBox *>(parent) ||
            qobject_cast<const QAbstractSpinBox *>(parent))
            continue;
        if (const auto *name = qobject_cast<const TTntNMDEdit *>(edit); name && name->InputType() == itKanji)
            continue;
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { EditChange(edit); });
    }
    for (QComboBox *combo : findChildren<QComboBox *>())
        if (combo->isEditable())
            connect(combo, &QComboBox::editTextChanged, this, [this, combo] { ComboBoxChange(combo); });
    for (const auto &[name, limit] : MemoLimits)
        if (auto *memo = findChild<QPlainTextEdit *>(QString::fromLatin1(name)))
            connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, limit] { MemoChange(memo, limit); });

    wireEnterRoutes();

    const auto pageKey = [this](Qt::Key key, QWidget *page) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, [this, page] {
            const int index = ui.pgctlMeibo->indexOf(page);
            if (ui.pgctlMeibo->isTabVisible(index))
                ui.pgctlMeibo->setCurrentIndex(index);
        });
    };
    pageKey(Qt::Key_F5, ui.tabstMain);
    pageKey(Qt::Key_F6, ui.tabstSub);
    pageKey(Qt::Key_F7, ui.tabstReserve);
    connect(ui.pgctlMeibo, &QTabWidget::currentChanged, this, &TMeiboView::pgctlMeiboChange);

    LastUseCount = ui.udUseCount->value();
    connect(ui.udUseCount, &QSpinBox::valueChanged, this, [this](int value) { LastUseCount = value; });
    ui.udUseCount->installEventFilter(this);
    for (int n = 1; n <= 5; ++n) {
        ui.nmedtFamilyKanji[n]->installEventFilter(this);
        ui.nmedtFamilyKana[n]->installEventFilter(this);
    }
}

void TMeiboView::wireEnterRoutes()
{
    const auto route = [](QWidget *from, std::function<bool()> to) { DialogConventions::setEnterRoute(from, to); };
    const auto moveTo = [&route](QWidget *from, QWidget *to) {
        route(from, [to] {
            FocusAtEnd(to);
            return true;
        });
    };
    // With the prefecture still empty, Enter in a number stops on its search button, so that a
    // second Enter looks the number up.
    const std::pair<QLineEdit *, std::pair<QWidget *, QWidget *>> numbers[] = {
        {ui.edtTel1, {ui.edtTel2, ui.bbtnTelSch1}},
        {ui.edtTel2, {ui.edtTel3, ui.bbtnTelSch2}},
        {ui.edtTel3, {ui.edtFax, ui.bbtnTelSch3}},
        {ui.edtPos, {ui.edtTdfkn, ui.bbtnPosSch}},
    };
    for (const auto &[from, targets] : numbers) {
        const auto [next, search] = targets;
        route(from, [this, next, search] {
            if (TrimText(ui.edtTdfkn->text()).isEmpty())
                search->setFocus();
            else
                FocusAtEnd(next);
            return true;
        });
    }
    moveTo(ui.edtAdrs1, ui.edtAdrs2);
    moveTo(ui.edtAdrs2, ui.edtAdrsMemo);
    moveTo(ui.cbxRank, ui.edtCorpKanji);
    moveTo(ui.cbxDptmnt, ui.cbxPost);
    moveTo(ui.cbxPost, ui.nmedtNameKanji);
    moveTo(ui.cbxCsmMemo1, ui.cbxCsmMemo2);
    moveTo(ui.cbxCsmMemo2, ui.mmoCsmNote);
    moveTo(ui.edtEMail1, ui.edtEMail2);
    moveTo(ui.edtEMail2, ui.nmedtFamilyKanji[1]);
    route(ui.dtpFamilyBirth[5], [this] {
        (MeiboData ? ui.btnUpdate : ui.btnAdd)->setFocus();
        return true;
    });
    // Enter in the use count first applies the typed number; the focus moves on only when that
    // changed nothing.
    route(ui.udUseCount, [this] {
        const bool changed = edtUseCountExit();
        enteredUseCount = ui.udUseCount->value();
        return changed;
    });
}

bool TMeiboView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.udUseCount) {
        if (event->type() == QEvent::FocusIn)
            enteredUseCount = ui.udUseCount->value();
        else if (event->type() == QEvent::FocusOut)
            edtUseCountExit();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut)
        for (int n = 1; n <= 5; ++n)
            if (watched == ui.nmedtFamilyKanji[n] || watched == ui.nmedtFamilyKana[n])
                nmedtFamilyExit(n);
    return QWidget::eventFilter(watched, event);
}

bool TMeiboView::edtUseCountExit()
{
    const QString text = ui.edtUseCount->text();
    bool digits = !text.isEmpty();
    for (const QChar c : text)
        digits = digits && c >= u'0' && c <= u'9';
    const int number = digits ? text.toInt() : -1;
    if (!digits || number < ui.udUseCount->minimum() || number > ui.udUseCount->maximum()) {
        ui.udUseCount->setValue(LastUseCount);
        ui.edtUseCount->setText(QString::number(LastUseCount));
        return false;
    }
    if (number == enteredUseCount)
        return false;
    ui.udUseCount->setValue(number);
    return true;
}

void TMeiboView::EditChange(QLineEdit *edit)
{
    const QString text = edit->text();
    const QString cut = Cp932::Cut(text, edit->maxLength());
    if (cut.size() == text.size())
        return;
    edit->setText(cut);
    edit->end(false);
}

void TMeiboView::ComboBoxChange(QComboBox *combo)
{
    EditChange(combo->lineEdit());
}

void TMeiboView::MemoChange(QPlainTextEdit *memo, int limit)
{
    const QString text = memo->toPlainText();
    if (FitsMemo(text, limit))
        return;
    memo->setPlainText(MemoCut(text, limit));
    memo->moveCursor(QTextCursor::End);
}

void TMeiboView::pgctlMeiboChange(int index)
{
    QWidget *page = ui.pgctlMeibo->widget(index);
    if (page == ui.tabstMain)
        FocusAtEnd(ui.edtTel1);
    else if (page == ui.tabstSub)
        FocusAtEnd(ui.edtEMail1);
    else if (auto *first = findChild<QDateEdit *>(QStringLiteral("dtpAcceptDate")))
        first->setFocus();
}
