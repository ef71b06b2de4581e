// The enable rules of a designer's editing actions as one function of the designer's state, so that
// both designers' update handlers read the same table.
#pragma once

#include <QtGlobal>

struct TEnableState
{
    bool Address = true; // the address designer; else the label designer
    bool Open = false;   // DocumentOpen
    quint8 PrintTarget = 0;
    quint8 DataSource = 1;
    int NormalFrameCount = 0; // of the paper
    int Rows = 0;             // of the customer list
    int FirstSelectedRow = -1;
    bool BarcodeDoesNotFit = false;
    bool ClipboardExists = false;
    int PrimaryKind = -1;       // the TDrawKind of the primary object; -1 none
    bool PrimaryIsText = false; // a text object (TMetaRect)
    bool SplitCurrent = false;  // the split frame set is in use
    int SelectionCount = 0;
    bool TopmostSelected = false; // the object at z-order index 0 is selected
    bool BottommostSelected = false;
};

struct TEnables
{
    bool First = false; // actFirst and actPrior
    bool Last = false;  // actNext and actLast
    bool EditData = false;
    bool Sender = false;     // address designer
    bool SenderEdit = false; // label designer
    bool BarcodeSet = false; // address designer
    bool Copy = false;
    bool Paste = false;
    bool Font = false;
    bool RectPos = false;
    bool RectUnite = false; // also the four equalising actions
    bool ZOrder = false;
    bool TopUp = false;      // actTop and actUp
    bool BottomDown = false; // actBottom and actDown
    bool Delete = false;
    bool DefaultLayout = false;
};

TEnables SurfaceEnables(const TEnableState &state);
