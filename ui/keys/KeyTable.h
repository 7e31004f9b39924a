#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "CalculatorHost.h"
#include "CalculatorState.h"
#include "ConvertKeys.h"

// The window's 47 keys as data, with no Qt in it: the window builds its keys
// from this table, and the tests, the fuzz model and the benchmarks press
// keys through it.

using KeyOperation = void (*)(CalculatorState&, CalculatorHost&);

// What the keyboard does with a key besides typing its shortcut characters.
enum class KeyRole {
    Plain,
    Equals, // Return and Enter press it too, and held down it repeats
    Clear,  // Escape presses it
};

// One key of the window. Places and sizes are pixels at 96 dpi, measured
// from the top-left corner of GroupBox1.
struct KeyRow {
    int Control;         // the N of Button<N>, whose handler is Button<N>Click
    const char* Caption; // UTF-8
    int Left;
    int Top;
    int Width;
    int Height;
    KeyOperation Operation;
    // What a screen reader says after the caption, where the caption alone
    // does not say what the key does; UTF-8.
    const char* Description = nullptr;
    // The characters that press the key when typed (Keyboard.h), ASCII;
    // each character presses one key at most.
    const char* Shortcuts = "";
    // One key each for Equals and Clear.
    KeyRole Role = KeyRole::Plain;
};

// Edit1, the display: its place in GroupBox1, as for the keys. It comes
// before every key in the tab order.
struct ControlPlace {
    int Left;
    int Top;
    int Width;
    int Height;
};
inline constexpr ControlPlace kDisplayPlace{16, 32, 201, 21};

inline constexpr std::size_t kKeyCount = 47;
// Controls run from Button1 to Button48; there is no Button47.
inline constexpr int kHighestControl = 48;

// Whether every row names its own control, from 1 to kHighestControl; for
// tables of keys (this one, and the tests' tables keyed by control).
template <class Rows>
constexpr bool ControlsAreDistinct(const Rows& rows)
{
    std::array<bool, kHighestControl + 1> seen{};
    for (const auto& row : rows) {
        if (row.Control < 1 || row.Control > kHighestControl || seen[static_cast<std::size_t>(row.Control)])
            return false;
        seen[static_cast<std::size_t>(row.Control)] = true;
    }
    return true;
}

// Rows in tab order, which is also the order the keys are created in:
// neighbours overlap by a pixel, and the later key draws on top. Edit1 comes
// before every key in the tab order.
extern const std::array<KeyRow, kKeyCount> kKeyTable;

// For code that names keys from outside the window; the window itself binds
// each row as it creates the key. nullptr when there is no such key.
const KeyRow* FindKeyRow(int control);
const KeyRow* FindKeyRow(std::string_view caption);
// The row whose Shortcuts hold c, or nullptr.
const KeyRow* FindShortcutRow(char c);
// The row of the key with this role other than Plain.
const KeyRow& RoleRow(KeyRole role);
// The row whose operation is PressConvert with this key.
const KeyRow& ConvertKeyRow(ConvertKey key);
