// The main window's third tab: the import of the older product line's data.
#include "utility/Main.h"

#include "utility/model/SourceDataPaths.h"

void TMainForm::FindSourceDataPaths()
{
    const QStringList found = ::FindSourceDataPaths();
    for (int index = 0; index < OlderVersionCount; ++index)
        FoundPaths[static_cast<std::size_t>(index)] = found.value(index, NotFoundText());
}

void TMainForm::bbtnConvertClick() {}
