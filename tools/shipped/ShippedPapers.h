// The standard papers we ship in Common/Lyt.fmt: public sizes only, with our own default frame
// rectangles, in the record order the paper dialogs rely on (postcard pairs, envelope triples, label
// pairs, card triples, each category's records next to each other).
#pragma once

#include "designers/model/PaperFiles.h"

TStandardPapers ShippedStandardPapers();
