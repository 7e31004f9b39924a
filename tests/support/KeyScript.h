#pragma once

#include "CalculatorState.h"
#include "FakeHost.h"

#include <string>
#include <vector>

// Drives the engine as a user would: each step is either a caption of the
// window's key table ("+", "x²", "16lık - 2lik", "Temizle", ...), whose
// operation is pressed, or any other text, typed at the end of the display.
// A step that misses a caption only by case, blanks or Turkish letters
// ("16lik - 2lik", "temizle") throws std::invalid_argument instead of being
// typed.
// An error ends its key and is recorded as the error box would show it
// (message plus full stop); the script goes on.
struct KeyScriptResult {
    std::string Display;
    std::vector<std::string> Errors;
    std::vector<std::string> Information;
};

class KeyScript {
public:
    KeyScript();

    // Runs the steps on the current state and host.
    KeyScriptResult Run(const std::vector<std::string>& steps);

    // Presses one key by caption; false when no key has that caption.
    bool Press(const std::string& caption);

    CalculatorState State;
    FakeHost Host;

private:
    std::vector<std::string> errors_;
};
