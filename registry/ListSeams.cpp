#include "registry/ListSeams.h"

#include "registry/MeiboVw.h"
#include "shell/ProgramWindows.h"

namespace {

// The customer card is reached through MeiboView; the other peers do not exist yet: nobody else
// listens to the list, calls pop up as before and numbers are shown as stored.
class AbsentPeers final : public MeiboListPeersSeam
{
public:
    bool CardExists() override { return MeiboView != nullptr; }
    bool CreateCard() override
    {
        if (!MeiboView)
            new TMeiboView;
        return MeiboView != nullptr;
    }
    bool CardIsBusy() override { return MeiboView && MeiboView->IsBusy(); }
    int CardMeiboRecNo() override { return MeiboView ? MeiboView->MeiboRecNo() : -1; }
    int CardConfirmSave(int kind, bool refreshLists) override
    {
        return MeiboView ? MeiboView->ConfirmSave(static_cast<quint8>(kind), refreshLists) : 1;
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
    bool CloseCard() override
    {
        if (MeiboView)
            MeiboView->close();
        return MeiboView == nullptr;
    }
    void RefreshRecvHisList() override {}
    void SourceListChanged() override {}
    void RefreshDesigners() override {}
    void SetPopupEnabled(bool) override {}
    QString FormatTelNo(const QString &tel) override { return tel; }
};

MeiboListPeersSeam *installed = nullptr;

} // namespace

MeiboListPeersSeam &MeiboListPeers()
{
    static AbsentPeers absent;
    return installed ? *installed : absent;
}

void SetMeiboListPeers(MeiboListPeersSeam *peers)
{
    installed = peers;
}
