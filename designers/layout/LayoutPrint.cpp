/*
 * Each printed record loads the customer first, then the sender.
 */
#include "designers/layout/Layout.h"

void TLayoutForm::MergePrintRecord(qint32 recordNo)
{
    LoadCustomerData(recordNo);
    LoadSenderData();
}
