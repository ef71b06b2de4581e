// What the list-print dialog asks of an open preview of its printout: to draw the pages anew from
// TListPrint::Layout after a setting changed, and to close.
#pragma once

class IListPrintPreview
{
public:
    virtual void RefreshPreview() = 0;
    // Closes the preview and frees it; ListPrintPreview is cleared.
    virtual void ClosePreview() = 0;

protected:
    ~IListPrintPreview() = default;
};

// The open preview, nullptr while none is open; the preview sets and clears it.
extern IListPrintPreview *ListPrintPreview;
