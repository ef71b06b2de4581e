#include "registry/CardDicSearch.h"

#include "common/ui/AppSub.h"
#include "dictionary/DicSch.h"

#include <memory>

namespace {

// Help topics of the search page and of the registry hit list.
constexpr int HelpSearch = 700;
constexpr int HelpHitList = 702;

} // namespace

TDicSearchOutcome RunCardDicSearch(QWidget *card, int searchKind, const QString &text, bool useRegistry,
                                   bool useExchange)
{
    TDicSearchOutcome outcome;
    const auto dialog = std::make_unique<TDicSearch>(card);
    CenterForm(dialog.get(), card);
    dialog->SetOwnerWindow(card);
    dialog->HelpContextSearch = HelpSearch;
    dialog->HelpContextList = HelpHitList;
    dialog->SetOptions(TDicSearch::MaskTel | TDicSearch::MaskPos | TDicSearch::MaskAdrs, useRegistry, useExchange);
    // 1: decided without showing; 0: the user chooses in the dialog; 8 and 9: nothing to take.
    const int code = dialog->StartSearch(searchKind, text);
    outcome.Decided = code == 1 || (code == 0 && dialog->exec() == QDialog::Accepted);
    if (!outcome.Decided)
        return outcome;
    outcome.SearchMode = dialog->SearchMode;
    if (outcome.SearchMode == TDicSearch::ModeMeibo)
        outcome.SelectedRecNo = dialog->GetSelectedRecNo();
    else
        dialog->GetResultRecord(outcome.Result);
    return outcome;
}
