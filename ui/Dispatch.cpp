#include "Dispatch.h"

#include <QMessageBox>

#include <exception>

void DispatchKey(KeyOperation operation, CalculatorState& state, CalculatorHost& host, QWidget* window,
                 const BoxShower& show)
{
    try {
        operation(state, host);
    } catch (const std::exception& error) {
        // The engine's ECalculatorError kinds, and whatever the standard
        // library throws (bad_alloc on a huge display), end the key here.
        const auto box = MakeErrorBox(error.what(), window);
        show(*box);
    }
}
