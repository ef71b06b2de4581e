// The calling order of the filter dialogs of the lists and the card: with the hourglass cursor the
// dialog is made over its owner, centred on it, given its help context and filled; when it ends
// with 検索 the filter is read back. The dialog is released in every case, before the caller
// re-queries.
#pragma once

#include "common/ui/AppSub.h"
#include "common/ui/Hourglass.h"

#include <QDialog>

#include <memory>

// True when the dialog ended with 検索 and save ran.
template <typename Dialog, typename Load, typename Save>
bool RunFilterDialog(QWidget *owner, int helpContext, Load load, Save save)
{
    std::unique_ptr<Dialog> dialog;
    {
        const HourglassCursor hourglass;
        dialog = std::make_unique<Dialog>(owner);
        CenterForm(dialog.get(), owner);
        dialog->HelpContext = helpContext;
        load(*dialog);
    }
    if (dialog->exec() != QDialog::Accepted)
        return false;
    save(*dialog);
    return true;
}
