#pragma once

#include "CalculatorHost.h"
#include "CalculatorState.h"

// The two-step arithmetic: an operator key remembers the left operand and the
// operation, "=" reads the right operand and shows the result. Neither
// FirstOperand nor PendingOp is reset by "=", so repeating it repeats the
// operation on the last result.

// op is '+', '-', '*', '/' or '%'. PendingOp is set before the display is
// parsed, so a rejected text still leaves the new operation pending.
void PressOperator(CalculatorState& state, CalculatorHost& host, char op);

// Keeps the display text, unparsed, as PowerBaseText; PendingOp := 'u'.
void PressPower(CalculatorState& state, CalculatorHost& host);

void PressEquals(CalculatorState& state, CalculatorHost& host);

extern const char* const kDivisionByZeroMessage;
