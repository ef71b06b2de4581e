/*
 * Keeps one registration slot for the customer card, one for the menu window and a three-slot
 * array for the lists, indexed by RecordListKind. Register overwrites a slot and Unregister may
 * empty it, so each getter returns whatever was registered last.
 */
#include "common/app/Peers.h"

#include <array>

namespace {

ICustomerCard *OpenCard = nullptr;
std::array<IRecordList *, 3> OpenLists{};
IMenuWindow *OpenMenu = nullptr;

template <class T>
void Clear(T *&slot, T *window)
{
    // Only the window that still holds the slot clears it, so an older window closing after a
    // newer one registered leaves the newer registration in place.
    if (slot == window)
        slot = nullptr;
}

IRecordList *&ListSlot(RecordListKind kind)
{
    // The scoped enum's values 0, 1 and 2 index the three slots; returning a reference lets
    // Register and Clear write the slot itself.
    return OpenLists[static_cast<std::size_t>(kind)];
}

} // namespace

namespace Peers {

ICustomerCard *CustomerCard()
{
    return OpenCard;
}

IRecordList *RecordList(RecordListKind kind)
{
    return ListSlot(kind);
}

IMenuWindow *MenuWindow()
{
    return OpenMenu;
}

void Register(ICustomerCard *card)
{
    OpenCard = card;
}

void Unregister(ICustomerCard *card)
{
    Clear(OpenCard, card);
}

void Register(RecordListKind kind, IRecordList *list)
{
    ListSlot(kind) = list;
}

void Unregister(RecordListKind kind, IRecordList *list)
{
    Clear(ListSlot(kind), list);
}

void Register(IMenuWindow *menu)
{
    OpenMenu = menu;
}

void Unregister(IMenuWindow *menu)
{
    Clear(OpenMenu, menu);
}

} // namespace Peers
