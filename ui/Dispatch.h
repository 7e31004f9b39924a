#pragma once

#include "KeyTable.h"
#include "MessageBoxes.h"

class QWidget;

// The window's one catch point. Runs one key's operation to its end; an error
// that ends it early is shown in the error box over window, and then control
// goes back to the event loop with the state as the operation left it.
// Nothing is thrown out, so no exception ever crosses a Qt slot.
void DispatchKey(KeyOperation operation, CalculatorState& state, CalculatorHost& host, QWidget* window,
                 const BoxShower& show);
