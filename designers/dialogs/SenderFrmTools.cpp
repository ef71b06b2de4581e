// The sender editor's tools: the dictionary searches, the name readings, the input-list editor and
// the Enter key's route.
#include "designers/dialogs/SenderFrm.h"

#include "common/app/HandlerGuard.h"
#include "common/controls/DialogConventions.h"
#include "common/database/DBInfo.h"
#include "common/ui/AppSub.h"
#include "common/ui/Hourglass.h"
#include "dictionary/DicSch.h"
#include "dictionary/TntNMDic.h"
#include "registry/HistoryCombo.h"
#include "registry/InputLst.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// Help topic of the search page and of the result list.
constexpr int HelpDicSearch = 701;

// Focuses the control; an edit (also that of a combo box) shows its caret after the text.
void FocusAtEnd(QWidget *control)
{
    // A plain line edit is used directly. For a combo box the edit is its line edit, which is null
    // when the combo is not editable, so such a combo only gets the focus.
    QLineEdit *edit = qobject_cast<QLineEdit *>(control);
    if (auto *combo = qobject_cast<QComboBox *>(control))
        edit = combo->lineEdit();
    // Focus is set first. The deselect and end(false) that follow then undo the select-all a line
    // edit applies on Tab focus, leaving the caret after the text with nothing selected.
    control->setFocus(Qt::TabFocusReason);
    if (edit) {
        edit->deselect();
        edit->end(false);
    }
}

} // namespace

void TSenderForm::wireTools()
{
    // Each search button is paired with its dictionary tab. The lambda captures kind by value, so
    // every connection keeps its own tab.
    const std::pair<QPushButton *, int> searches[] = {{form.bbtnTelSch, TDicSearch::TelTab},
                                                      {form.bbtnPosSch, TDicSearch::PosTab},
                                                      {form.bbtnAdrsSch, TDicSearch::AdrsTab}};
    for (const auto &[button, kind] : searches)
        connect(button, &QPushButton::clicked, this, Guarded([this, kind] { bbtnDicSchClick(kind); }));
    // List 1 is the department list and list 2 the post list: these are the numbers
    // bbtnListEditClick passes to SetListIndex and then checks in GetModifiedLists.
    connect(form.bbtnDptmnt, &QPushButton::clicked, this, Guarded([this] { bbtnListEditClick(1); }));
    connect(form.bbtnPost, &QPushButton::clicked, this, Guarded([this] { bbtnListEditClick(2); }));

    // The reading conversion runs through RunGuarded, as the button handlers run through Guarded.
    form.edName->OnConvertNeed = [this](TTntNMDEdit *edit, TNameDicKind kind, bool show, const QString &reading) {
        RunGuarded([&] { edNameConvertNeed(edit, kind, show, reading); });
    };
    // The key handler needs no form state, so it captures nothing. NameDicConvertKeyDown sets
    // result through the reference.
    form.edName->OnConvertKeyDown = [](TTntNMDEdit *, quint32 key, bool &result) {
        NameDicConvertKeyDown(key, result);
    };
    // A WM_NAMEDICSELECT message arriving at msgTarget leads to WMNameDicSelect, guarded like the
    // other handlers.
    msgTarget.setHandler(WM_NAMEDICSELECT, [this](WindowMessage &) { RunGuarded([this] { WMNameDicSelect(); }); });
}

void TSenderForm::bbtnDicSchClick(int kind)
{
    // The unique_ptr destroys the dialog at the end of the click, whether or not it was shown or
    // accepted.
    const auto dialog = std::make_unique<TDicSearch>(this);
    CenterForm(dialog.get(), this);
    dialog->SetOwnerWindow(this);
    dialog->HelpContextSearch = HelpDicSearch;
    dialog->HelpContextList = HelpDicSearch;
    dialog->SetOptions(TDicSearch::MaskTel | TDicSearch::MaskPos | TDicSearch::MaskAdrs, false, true);
    // The phone and postal code searches each use their own edit. The address search uses edAdrs2,
    // which also gets the focus back afterwards.
    QLineEdit *searched = kind == TDicSearch::TelTab   ? form.edTel
                          : kind == TDicSearch::PosTab ? form.edPos
                                                       : form.edAdrs2;
    // The address search text is the three address fields joined with no separator. For example,
    // "A", "B" and "" give "AB".
    const QString text = kind == TDicSearch::AdrsTab
                             ? form.edTdfkn->text() + form.edAdrs1->text() + form.edAdrs2->text()
                             : searched->text();
    // 1: decided without showing; 0: the user chooses; 8 and 9: nothing to take.
    const int code = dialog->StartSearch(kind, text);
    // exec runs only for code 0, so code 1 takes the result without showing the dialog. Codes 8, 9
    // and any other take nothing.
    if (code == 1 || (code == 0 && dialog->exec() == QDialog::Accepted)) {
        TDicSchResult result;
        dialog->GetResultRecord(result);
        TakeDicResult(result);
    }
    // The focus returns to the searched field in every case, including a cancel.
    FocusAtEnd(searched);
}

void TSenderForm::TakeDicResult(const TDicSchResult &result)
{
    // Any nonzero personal flag names a person.
    if (const QString name = result.Name.Text(); !name.isEmpty())
        (result.Personal != 0 ? static_cast<QLineEdit *>(form.edName) : form.edCorp)->setText(name);
    // An empty phone number from the result keeps the phone number already entered.
    if (const QString tel = result.Tel.Text(); !tel.isEmpty())
        form.edTel->setText(tel);
    // The postal code is always overwritten, even with an empty one.
    form.edPos->setText(result.Pos.Text());
    const QString town = result.Adrs2.Text();
    // The address changes only when at least one of its three parts is non-empty. In that case the
    // prefecture and address 1 are replaced even by empty text.
    if (!result.Tdfkn.Text().isEmpty() || !result.Adrs1.Text().isEmpty() || !town.isEmpty()) {
        form.edTdfkn->setText(result.Tdfkn.Text());
        form.edAdrs1->setText(result.Adrs1.Text());
        // edAdrs2 is kept when it already starts with the town, so text typed after the town
        // survives. For example, "X 1-2" with town "X" stays as it is. An empty town is a prefix
        // of everything, so it also keeps edAdrs2.
        if (!form.edAdrs2->text().startsWith(town))
            form.edAdrs2->setText(town);
    }
}

void TSenderForm::edNameConvertNeed(TTntNMDEdit *edit, TNameDicKind kind, bool show, const QString &reading)
{
    // The hourglass cursor lasts for the whole conversion call.
    HourglassCursor hourglass;
    NameDicConvertNeed(this, edit, 0, kind, show, reading);
}

void TSenderForm::WMNameDicSelect()
{
    // Only tag 0 resolves to edName; any other tag gets nullptr.
    NameDicSelect([this](int tag) { return tag == 0 ? form.edName : nullptr; });
}

void TSenderForm::bbtnListEditClick(int list)
{
    std::unique_ptr<TInputList> dialog;
    {
        // The hourglass covers only building the dialog. Its scope ends before exec, so the modal
        // dialog runs with the normal cursor.
        HourglassCursor hourglass;
        dialog = std::make_unique<TInputList>(this);
        CenterForm(dialog.get(), this);
        dialog->SetListIndex(list);
    }
    // A cancel leaves both combos as they are.
    if (dialog->exec() != QDialog::Accepted)
        return;
    // Only the lists the dialog reports as changed are refilled.
    const QSet<int> changed = dialog->GetModifiedLists();
    if (changed.contains(1))
        RefillCombo(form.cbxDptmnt, DMQVDiner->HisDptmnt.get());
    if (changed.contains(2))
        RefillCombo(form.cbxPost, DMQVDiner->HisPost.get());
}

void TSenderForm::RefillCombo(QComboBox *combo, const THistoryData *list)
{
    // The text is the same afterwards: refilling is no change of the record.
    const bool wasLoading = Loading;
    // Loading is restored to its earlier value rather than cleared, so a refill during a load
    // leaves it true.
    Loading = true;
    const QString text = combo->currentText();
    FillFromHistory(combo, list);
    // A match at index 1 or later is selected. No match (-1), or a match at index 0, puts the old
    // text back as edit text.
    if (const int entry = combo->findText(text, Qt::MatchExactly); entry > 0)
        combo->setCurrentIndex(entry);
    else
        combo->setEditText(text);
    Loading = wasLoading;
}

void TSenderForm::wireEnterRoutes()
{
    // Bitmap buttons are passed over: Enter goes from field to field.
    const QList<const QWidget *> passed = {form.bbtnDptmnt,  form.bbtnPost, form.bbtnTelSch, form.bbtnPosSch,
                                           form.bbtnAdrsSch, form.bbtnNew,  form.bbtnDelete};
    // The walk starts after from and follows the focus chain around. It stops when it comes back
    // to from, returning false when no widget qualifies.
    const auto next = [this, passed](QWidget *from) {
        for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
            // Skipped widgets are those in another window, without tab focus, disabled, hidden,
            // having a focus proxy, the child of a combo box (the combo itself is reached) or in
            // the passed list.
            if (w->window() != this || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisible() ||
                w->focusProxy() || qobject_cast<QComboBox *>(w->parentWidget()) || passed.contains(w))
                continue;
            // The first widget that qualifies gets the focus with the caret at the end, and true
            // reports that Enter was handled.
            FocusAtEnd(w);
            return true;
        }
        return false;
    };
    // Only these fields route Enter. The record row and the record buttons keep their own
    // behaviour.
    QList<QWidget *> fields = {form.edTitle, form.edCorp,   form.cbxDptmnt, form.cbxPost, form.edName,  form.edTel,
                               form.edFax,   form.edMobile, form.edPos,     form.edTdfkn, form.edAdrs1, form.edAdrs2};
    // Each of the four contact lines adds its head and then its addition, following the tab order.
    for (std::size_t i = 0; i < 4; ++i)
        fields << form.cbxHead[i] << form.edAddition[i];
    for (QWidget *field : fields)
        DialogConventions::setEnterRoute(field, [next, field] { return next(field); });
}
