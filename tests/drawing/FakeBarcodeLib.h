// A barcode library for the object tests: records what CreateAdrsBar was given and where it had to
// write, answers the code the test sets and writes a real barcode bitmap.
#pragma once

#include <cstdint>

struct FakeBarcodeControl
{
    std::int32_t result = 0; // CreateAdrsBar's answer; the file is written only for 0
    int calls = 0;
    char postCode[64] = {};
    char address[1024] = {};
    int addressLength = 0;
    std::int32_t direction = -1;
    char programFolder[1024] = {};
    char dicFolder[1024] = {};
    char outputFile[1024] = {};
    unsigned folderMode = 0; // of the output file's folder, as CreateAdrsBar found it
    bool folderOwned = false;
};
