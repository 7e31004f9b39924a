#pragma once

#include "KeyScript.h"
#include "Registers.h"

#include <span>
#include <string>
#include <string_view>

// The 47 keys, grouped by what their rules let them change.
enum class KeyKind {
    Digit,
    Comma,
    Sign,
    Clear,
    Credits,
    Operator,
    Power,
    Equals,
    Factorial,
    Square,
    Cube,
    Root,
    SineOrCosine,
    TangentOrCotangent,
    ConvertThroughParseInt, // DecToOct, DecToHex: the only ones that fail
    ConvertEveryBit,        // DecToBin
    Convert,                // the other nine: bad digits give 0
};

struct KeyRule {
    int Control; // Button<N> in the window's key table
    KeyKind Kind;
    char Arg = 0;                   // the digit, or the operator's PendingOp
    const char* Alphabet = nullptr; // a conversion's output digits
    const char* Caption = nullptr;  // the key table's
};

std::span<const KeyRule> AllKeys();
const KeyRule* FindKey(std::string_view caption);

// Past this, scripts stop (the fuzzer) or clear the display (the soaks). No
// key writes more than kDisplayLimit bytes; only text a script sets or types
// goes past it.
inline constexpr std::size_t kLongestScriptedDisplay = kDisplayLimit;

// A window-less engine that checks, after every key, what the rules say the
// key may have changed: registers, display, error box and information box,
// and that the floating-point environment is the start-up one.
//
// It checks the rules on state, display and exponent range, not the values. A computed
// result is only required to be number text within the key's bounds (|sin| at
// most 1, a remainder below its divisor), or is the engine's own FormatReal
// of the same extended operation ("+", "-", "x", "/"); only small exact
// integers (powers below 10^15, factorials up to 12!, remainders of integers)
// are worked out independently. The values are the business of the tables in
// tests/engine and tests/radix.
class CheckedEngine {
public:
    // Presses the key; returns how it broke the rules, or "" when it kept them.
    std::string Press(const KeyRule& key);

    // One step of a key script: a key caption is pressed, "set:TEXT" replaces
    // the display, "mark:," and "mark:." set the DecimalMark, any other text
    // is typed at the end of the display. Returns what Press returns.
    std::string Step(const std::string& step);

    KeyScript Script;
    KeyScriptResult Last; // what the last key showed
};
