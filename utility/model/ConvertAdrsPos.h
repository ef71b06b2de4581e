// The bulk conversion of addresses and postal codes changed by municipal mergers, through the two
// address-conversion libraries and the postal dictionary.
#pragma once

#include "utility/model/ConvertJob.h"

#include <array>
#include <memory>

class TPosSearch;

// The unit of the conversion: prefecture, city part, rest, (spare), postal code, JIS code, (spare).
using AddressEntry = std::array<QString, 7>;
enum AddressSlot { SlotTdfkn = 0, SlotAdrs1 = 1, SlotAdrs2 = 2, SlotPos = 4, SlotJisCode = 5 };

class TConvertAdrsPos : public TConvertJob
{
public:
    TConvertAdrsPos();
    ~TConvertAdrsPos() override;

    int ConvertCsmMeibo(TDMQVDiner &dm);
    int ConvertSender(TDMQVDiner &dm);
    // Converts the entry in place; true when it changed. An address the library would cut (a field of
    // its answer filled to the end) stays as it was, with wouldBeCut set.
    bool ConvertAddress(AddressEntry &entry, bool *wouldBeCut = nullptr);
    // A postal code the dictionary still knows: 7 characters, found, and its first city has towns
    // or large businesses. Any dictionary error counts as not valid.
    bool IsValidPostCode(const QString &code);

    // Exists while the job's table steps run.
    std::unique_ptr<TPosSearch> PosSearch;

protected:
    QStringList Tables() const override;
    int RunSteps(TDMQVDiner &dm) override;

private:
    // A row with an address the library would cut keeps every value and counts as not converted.
    void keepWhenCut(QStringList &values, const QStringList &stored, bool cut);
};
