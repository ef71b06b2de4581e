// What the customer list calls in windows that later work builds: the customer card, the
// call-history list, the designers, list printing, text export, the menu window's pop-up switch and
// the dictionary's telephone-number format. One interface, so the list is written once against
// it; the default implementation's bodies call the real windows as they arrive. Tests install
// their own.
#pragma once

#include <QString>

class QWidget;

class MeiboListPeersSeam
{
public:
    virtual ~MeiboListPeersSeam() = default;

    // The customer card (program-wide MeiboView).
    virtual bool CardExists() = 0;
    // Creates the card, owned by the menu window, into MeiboView; false when it cannot be made.
    virtual bool CreateCard() = 0;
    virtual bool CardIsBusy() = 0;
    virtual int CardMeiboRecNo() = 0;
    // 0 saved, 1 nothing saved, 9 cancelled.
    virtual int CardConfirmSave(int kind, bool refreshLists) = 0;
    virtual void CardClearRecvInfo() = 0; // SetRecvInfo(nil)
    virtual void CardNewMeibo() = 0;
    virtual bool CardInquiryMeibo(int recNo) = 0;
    // Restored when minimised, shown and brought to the front.
    virtual void ShowCard() = 0;
    // Frees the card and clears MeiboView.
    virtual void ReleaseCard() = 0;
    // Sets the card's flag that skips its save question once, then closes it.
    virtual void CloseCardWithoutQuestion() = 0;
    // Closes the card as the user would; false when it stays open.
    virtual bool CloseCard() = 0;

    // TRecvHisList.RefreshList(true) when the call-history list exists.
    virtual void RefreshRecvHisList() = 0;
    // TFileExport.SourceListChanged, then TListPrint.SourceListChanged, for those that exist.
    virtual void SourceListChanged() = 0;
    // TLayoutForm.RefreshRecordData and TLabelForm.RefreshRecordData for the designers that exist.
    virtual void RefreshDesigners() = 0;
    // The menu window's PopupEnabled.
    virtual void SetPopupEnabled(bool enabled) = 0;
    // FormatTelNo of the dictionary wrappers.
    virtual QString FormatTelNo(const QString &tel) = 0;
};

// The peers in use: the installed one, else the default.
MeiboListPeersSeam &MeiboListPeers();
// Installs peers (not owned); nullptr goes back to the default.
void SetMeiboListPeers(MeiboListPeersSeam *peers);
