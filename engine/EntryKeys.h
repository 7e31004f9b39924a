#pragma once

#include "CalculatorHost.h"
#include "CalculatorState.h"

// Keys that only edit the display text; they never parse it and never fail.
// Every key operation of the engine takes the registers and the host, so the
// window and the tests can bind any key the same way; these leave the
// registers alone.

// Appends c ('0'..'9', 'A'..'F') with no check of any kind.
void PressDigit(CalculatorState& state, CalculatorHost& host, char c);

// Appends the host's DecimalMark unless the display already holds one.
void PressComma(CalculatorState& state, CalculatorHost& host);

// Removes a leading '-' or puts one in front: "5-" -> "-5-", "--5" -> "-5", "" -> "-".
void PressSign(CalculatorState& state, CalculatorHost& host);

// Empties the display; a pending operation survives.
void PressClear(CalculatorState& state, CalculatorHost& host);

// Empties the display, then writes the credit line.
void PressCredits(CalculatorState& state, CalculatorHost& host);

extern const char* const kCreditLine;
