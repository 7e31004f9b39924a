#pragma once

#include "KeyScript.h"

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
    ConvertThroughParseInt, // "10luk - 8lik", "10luk - 16lık": the only ones that fail
    ConvertToSixteenBits,   // "10luk - 2lik"
    Convert,                // the other nine: bad digits give 0
};

struct KeyRule {
    const char* Caption;
    KeyKind Kind;
    char Arg = 0;                 // the digit, or the operator's PendingOp
    const char* Alphabet = nullptr; // a conversion's output digits
};

std::span<const KeyRule> AllKeys();
const KeyRule* FindKey(std::string_view caption);

// The four registers, the doubles compared bit for bit (so -0 is not 0).
bool SameRegisters(const CalculatorState& a, const CalculatorState& b);

// Past this, scripts stop (the fuzzer) or clear the display (the soaks). No
// key writes more than kDisplayLimit bytes; only text a script sets or types
// goes past it.
inline constexpr std::size_t kLongestScriptedDisplay = 1 << 20;

// A window-less engine that checks, after every key, what the rules say the
// key may have changed: registers, display, error box and information box,
// and that the floating-point environment is the start-up one.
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
