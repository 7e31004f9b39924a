#pragma once

#include <array>
#include <cstddef>

#include "CalculatorHost.h"
#include "CalculatorState.h"

class TForm1;

using KeyOperation = void (*)(CalculatorState&, CalculatorHost&);
using KeyHandler = void (TForm1::*)();

// One key of the window. Places and sizes are pixels at 96 dpi, measured
// from the top-left corner of GroupBox1.
struct KeyRow {
    int Control;          // the N of Button<N>
    const char* Caption;  // UTF-8
    int Left;
    int Top;
    int Width;
    int Height;
    int TabOrder;         // Edit1 comes before every key
    KeyHandler Click;     // Button<N>Click
    KeyOperation Operation;
    // What a screen reader says after the caption, where the caption alone
    // does not say what the key does; UTF-8.
    const char* Description = nullptr;
};

inline constexpr std::size_t kKeyCount = 47;

// Rows in tab order, which is also the order the keys are created in:
// neighbours overlap by a pixel, and the later key draws on top.
extern const std::array<KeyRow, kKeyCount> kKeyTable;

// The row of Button<control>; control must be one of the table's.
const KeyRow& KeyRowOf(int control);
