#include "Dispatch.h"

#include "Errors.h"

#include <QMessageBox>

#include <exception>
#include <iostream>

void DispatchKey(KeyOperation operation, CalculatorState& state, CalculatorHost& host, QWidget* window,
                 const BoxShower& show)
{
    try {
        operation(state, host);
    } catch (const ECalculatorError& error) {
        // A fault of the engine itself: the box shows its kind's message,
        // the developer's English goes to stderr.
        if (!error.Detail().empty())
            std::cerr << "hesap-makinesi: " << error.Detail() << '\n';
        const auto box = MakeErrorBox(error.Message(), window);
        show(*box);
    } catch (const std::exception& error) {
        // Whatever the standard library throws (bad_alloc, should memory
        // run out even with the display's limit) ends the key here too.
        const auto box = MakeErrorBox(error.what(), window);
        show(*box);
    }
}
