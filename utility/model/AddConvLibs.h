// The utility's wrappers of the two address-conversion libraries: one program-wide handle each,
// loaded from the program folder. A library that fails to load says so in a box and its calls then
// answer false, so a conversion goes on without it.
#pragma once

#include "utility/model/AddConvRecords.h"

#include <cstdint>

// 0 loaded, 101 the library cannot be loaded, 102 an entry point is missing (after its box).
int LoadDladcvor();
void FreeDladcvor();
// False with code 103 when the library is not loaded; otherwise the output cleared, code 0 and the
// library's answer.
bool CallCvtAdrs(const TCvtAdrsInput &input, TCvtAdrsOutput &output, std::int32_t &code);

int LoadDlzpcvor();
void FreeDlzpcvor();
bool CallYAdrsTo(const TYAdrsToInput &input, TYAdrsToOutput &output, std::int32_t &code);
