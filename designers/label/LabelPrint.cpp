/*
 * Printing needs a sender record when the data source is 2.
 */
#include "designers/label/LabelLyt.h"

bool TLabelForm::NoSenderToPrint() const
{
    return Document.DataSource == 2 && SenderRecNo() == 0;
}
