// Pop-ups off while the menu window runs a modal function or the dish-menu editor.
#pragma once

#include "common/app/ProgramState.h"

// Pop-ups off for the length of a scope, and with modal, incoming calls dropped as well; both come
// back on every way out of the scope, a failing window's exception too.
class PopupFence
{
public:
    PopupFence(bool &modalBusy, bool modal) : modalBusy(modalBusy), modal(modal)
    {
        PopupEnabled = false;
        if (modal)
            modalBusy = true;
    }
    ~PopupFence()
    {
        if (modal)
            modalBusy = false;
        PopupEnabled = true;
    }
    PopupFence(const PopupFence &) = delete;
    PopupFence &operator=(const PopupFence &) = delete;

private:
    bool &modalBusy;
    bool modal;
};
