#pragma once

#include "CalculatorHost.h"
#include "CalculatorState.h"

// The twelve base-conversion keys, named source base first. They touch no
// register; only the two keys from base 10 through ParseInt can fail.
enum class ConvertKey {
    BinToOct, // "2lik - 8lik"
    BinToDec, // "2lik - 10luk"
    BinToHex, // "2lik - 16lık"
    OctToBin, // "8lik - 2lik"
    OctToDec, // "8lik - 10luk"
    OctToHex, // "8lik - 16lık"
    DecToBin, // "10luk - 2lik": 16 digits within 16 bits, every bit beyond
    DecToOct, // "10luk - 8lik"
    DecToHex, // "10luk - 16lık"
    HexToBin, // "16lık - 2lik"
    HexToOct, // "16lık - 8lik"
    HexToDec, // "16lık - 10luk"
};

void PressConvert(CalculatorState& state, CalculatorHost& host, ConvertKey key);
