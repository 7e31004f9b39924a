#include "KeyScript.h"

#include "Errors.h"
#include "KeyTable.h"

KeyScript::KeyScript() = default;

bool KeyScript::Press(const std::string& caption)
{
    const KeyRow* key = FindKeyRow(caption);
    if (key == nullptr)
        return false;
    try {
        key->Operation(State, Host);
    } catch (const ECalculatorError& e) {
        errors_.push_back(e.Message() + ".");
    }
    return true;
}

KeyScriptResult KeyScript::Run(const std::vector<std::string>& steps)
{
    errors_.clear();
    const std::size_t informationBefore = Host.Information.size();
    for (const std::string& step : steps) {
        if (!Press(step))
            Host.Text += step; // typed into the display
    }
    return {Host.Text, errors_,
            std::vector<std::string>(Host.Information.begin() + static_cast<std::ptrdiff_t>(informationBefore),
                                     Host.Information.end())};
}
