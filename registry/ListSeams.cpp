#include "registry/ListSeams.h"

#include "dictionary/Dlhyp.h"
#include "registry/MeiboVw.h"
#include "shell/Main.h"
#include "shell/ProgramWindows.h"
#include "shell/WindowSeams.h"

namespace {

// The card, the call-history list (through the menu window's seam) and the dictionary are real.
// Still to come: the designers, list printing, text export and the column chooser (nobody listens,
// no columns can be chosen).
class ProgramPeers final : public MeiboListPeersSeam
{
public:
    bool CardExists() override { return MeiboView != nullptr; }
    bool CreateCard() override
    {
        // The card has no owner window: it keeps its own task-bar entry.
        if (!MeiboView)
            new TMeiboView;
        return MeiboView != nullptr;
    }
    bool CardIsBusy() override { return MeiboView && MeiboView->IsBusy(); }
    int CardMeiboRecNo() override { return MeiboView ? MeiboView->MeiboRecNo() : -1; }
    int CardConfirmSave(int kind, bool refreshLists) override
    {
        return MeiboView ? MeiboView->ConfirmSave(static_cast<quint8>(kind), refreshLists) : csNothing;
    }
    void CardClearRecvInfo() override
    {
        if (MeiboView)
            MeiboView->SetRecvInfo(nullptr);
    }
    void CardNewMeibo() override
    {
        if (MeiboView)
            MeiboView->NewMeibo();
    }
    bool CardInquiryMeibo(int recNo) override { return MeiboView && MeiboView->InquiryMeibo(recNo); }
    void ShowCard() override
    {
        if (!MeiboView)
            return;
        if (MeiboView->isMinimized())
            MeiboView->showNormal();
        MeiboView->show();
        MeiboView->raise();
        MeiboView->activateWindow();
    }
    void ReleaseCard() override { delete MeiboView; }
    void CloseCardWithoutQuestion() override
    {
        if (MeiboView)
            MeiboView->CloseWithoutQuestion();
    }
    bool CloseCard() override { return CloseMeiboViewSeam(); }
    void RefreshRecvHisList() override { RecvHisListRefreshSeam(); }
    void SourceListChanged() override {}
    void RefreshDesigners() override {}
    void SetPopupEnabled(bool enabled) override { PopupEnabled = enabled; }
    QString FormatTelNo(const QString &tel) override { return ::FormatTelNo(tel); }
    bool ChooseColumns(QWidget *, QList<THeaderItem> &) override { return false; }
};

MeiboListPeersSeam *installed = nullptr;

} // namespace

MeiboListPeersSeam &MeiboListPeers()
{
    static ProgramPeers program;
    return installed ? *installed : program;
}

void SetMeiboListPeers(MeiboListPeersSeam *peers)
{
    installed = peers;
}
