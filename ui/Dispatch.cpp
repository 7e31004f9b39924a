#include "Dispatch.h"

#include "Errors.h"

#include <QMessageBox>

#include <exception>

void DispatchKey(KeyOperation operation, CalculatorState& state, CalculatorHost& host, QWidget* window,
                 const BoxShower& show)
{
    try {
        operation(state, host);
    } catch (const ECalculatorError& error) {
        const auto box = MakeErrorBox(error.Message(), window);
        show(*box);
    } catch (const std::exception& error) {
        // Whatever the standard library throws (bad_alloc, should memory
        // run out even with the display's limit) ends the key here too.
        const auto box = MakeErrorBox(error.what(), window);
        show(*box);
    }
}
