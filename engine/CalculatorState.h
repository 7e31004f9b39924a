#pragma once

#include <string>

// The registers that survive between clicks. They live as long as the window.
struct CalculatorState {
    double FirstOperand = 0.0;
    double SecondOperand = 0.0;
    // '+', '-', '*', '/', '%', 'u' (integer power) or 0 (none). Never reset to 0.
    char PendingOp = 0;
    // The display text at the "^" key, parsed only by "=".
    std::string PowerBaseText;
};
