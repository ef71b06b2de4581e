// Dladcvor.so: old addresses of merged municipalities to their present form, from CvtAdrs.txt in the
// data folder (old prefix, prefecture, city part, rest prefix). Answers 1 only for an address that
// begins with an old prefix.
#include "outside/AddConvData/AddConvTable.h"
#include "utility/model/AddConvRecords.h"

extern "C" {

__attribute__((visibility("default"))) std::int32_t CvtAdrs(const TCvtAdrsInput *input, TCvtAdrsOutput *output,
                                                            std::int32_t *code)
{
    const QString address = GetCp932(input->Address);
    const auto row = FindLongestPrefixRow(input->DataFolder, "CvtAdrs.txt", address);
    if (!row || row->size() < 3) {
        *code = 1;
        return 0;
    }
    const QString rest = row->value(3) + address.mid(row->first().size());
    PutCp932(output->Tdfkn, row->at(1));
    PutCp932(output->City, row->at(2));
    PutCp932(output->Rest, rest);
    PutCp932(output->Address, row->at(1) + row->at(2) + rest);
    *code = 0;
    return 1;
}

} // extern "C"
