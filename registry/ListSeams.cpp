#include "registry/ListSeams.h"

namespace {

// None of the peers exists yet: no card can be opened, nobody listens to the list, calls pop up
// as before and numbers are shown as stored.
class AbsentPeers final : public MeiboListPeersSeam
{
public:
    bool CardExists() override { return false; }
    bool CreateCard() override { return false; }
    bool CardIsBusy() override { return false; }
    int CardMeiboRecNo() override { return -1; }
    int CardConfirmSave(int, bool) override { return 1; }
    void CardClearRecvInfo() override {}
    void CardNewMeibo() override {}
    bool CardInquiryMeibo(int) override { return false; }
    void ShowCard() override {}
    void ReleaseCard() override {}
    void CloseCardWithoutQuestion() override {}
    bool CloseCard() override { return true; }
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
