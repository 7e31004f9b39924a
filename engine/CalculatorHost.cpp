#include "CalculatorHost.h"

#include "Errors.h"

void CalculatorHost::SetText(const std::string& text)
{
    // The display is read only past the limit, where a write is rare.
    if (text.size() > kDisplayLimit && text.size() > GetText().size())
        throw EDisplayLimit();
    ReplaceText(text);
}
