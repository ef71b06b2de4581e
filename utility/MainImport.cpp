// The main window's third tab: the import of the older product line's data.
#include "utility/Main.h"

void TMainForm::FindSourceDataPaths()
{
    // No older version's data folder is searched for yet.
    FoundPaths.fill(QStringLiteral("見つかりません"));
}

void TMainForm::bbtnConvertClick() {}
