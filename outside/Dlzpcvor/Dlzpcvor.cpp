// Dlzpcvor.so: the JIS municipality code and postal code of an address, from YAdrsTo.txt in the data
// folder (address prefix, 5-digit JIS code, 7-digit postal code). The other entries are bound by
// the utility but never called; they answer 0. A test build leaves YJgZipToEx out.
#include "outside/AddConvData/AddConvTable.h"
#include "utility/model/AddConvRecords.h"

#define DLZPCVOR_EXPORT extern "C" __attribute__((visibility("default")))

DLZPCVOR_EXPORT std::int32_t YAdrsTo(const TYAdrsToInput *input, TYAdrsToOutput *output, std::int32_t *code)
{
    const auto row = FindLongestPrefixRow(input->DataFolder, "YAdrsTo.txt", GetCp932(input->Address));
    if (!row || row->size() < 3) {
        *code = 1;
        return 0;
    }
    PutCp932(output->JisCode, row->at(1));
    PutCp932(output->PostCode, row->at(2));
    *code = 0;
    return 1;
}

// Bound but never called: they answer 0.
#define DLZPCVOR_UNCALLED(name)                                                                                        \
    DLZPCVOR_EXPORT std::int32_t name() { return 0; }

DLZPCVOR_UNCALLED(YZipTo)
DLZPCVOR_UNCALLED(YJis2To)
DLZPCVOR_UNCALLED(YJis5To)
DLZPCVOR_UNCALLED(YJgZipTo)
DLZPCVOR_UNCALLED(YJgNameTo)
DLZPCVOR_UNCALLED(YJgJis5To)
#ifndef DLZPCVOR_WITHOUT_YJgZipToEx
DLZPCVOR_UNCALLED(YJgZipToEx)
#endif
