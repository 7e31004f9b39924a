#include "ConvertKeys.h"

// Placeholder until the radix routines land: the keys do nothing yet.
void PressConvert(CalculatorState&, CalculatorHost&, ConvertKey) {}
