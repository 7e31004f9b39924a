#include "KeyScript.h"

#include "Errors.h"
#include "KeyTable.h"

#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

// text with its ASCII letters in lower case, its Turkish letters as their
// ASCII bases and no blanks: "16lik-2lik" and "16lık - 2lik" fold alike.
std::string Folded(std::string_view text)
{
    static constexpr std::pair<std::string_view, char> kTurkish[] = {
        {"ı", 'i'}, {"İ", 'i'}, {"ö", 'o'}, {"Ö", 'o'}, {"ü", 'u'}, {"Ü", 'u'},
        {"ş", 's'}, {"Ş", 's'}, {"ç", 'c'}, {"Ç", 'c'}, {"ğ", 'g'}, {"Ğ", 'g'},
    };
    std::string folded;
    while (!text.empty()) {
        bool turkish = false;
        for (const auto& [letter, base] : kTurkish) {
            if (text.starts_with(letter)) {
                folded += base;
                text.remove_prefix(letter.size());
                turkish = true;
                break;
            }
        }
        if (turkish)
            continue;
        const char c = text.front();
        text.remove_prefix(1);
        if (c != ' ')
            folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return folded;
}

// A step of more than one character that is no caption but folds like one
// is a misspelt key, not text to type. No caption comes near 40 bytes.
void RefuseMisspeltCaption(const std::string& step)
{
    if (step.size() < 2 || step.size() > 40)
        return;
    const std::string folded = Folded(step);
    for (const KeyRow& row : kKeyTable) {
        if (Folded(row.Caption) == folded)
            throw std::invalid_argument("KeyScript: \"" + step + "\" is no key; the key is \"" + row.Caption + "\"");
    }
}

} // namespace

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
        if (Press(step))
            continue;
        RefuseMisspeltCaption(step);
        Host.Text += step; // typed into the display
    }
    return {Host.Text, errors_,
            std::vector<std::string>(Host.Information.begin() + static_cast<std::ptrdiff_t>(informationBefore),
                                     Host.Information.end())};
}
