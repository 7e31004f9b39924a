#include "EntryKeys.h"

const char* const kCreditLine = "Programlayanlar: Hesap Makinesi geliştirme ekibi";

void PressDigit(CalculatorState&, CalculatorHost& host, char c)
{
    host.SetText(host.GetText() + c);
}

void PressComma(CalculatorState&, CalculatorHost& host)
{
    // The mark of the current locale, so the key never builds text that the
    // parser rejects; a second mark would be rejected, so it is refused here.
    const char mark = host.DecimalMark();
    std::string text = host.GetText();
    if (text.find(mark) != std::string::npos)
        return;
    host.SetText(text + mark);
}

void PressSign(CalculatorState&, CalculatorHost& host)
{
    std::string text = host.GetText();
    if (!text.empty() && text.front() == '-')
        text.erase(0, 1);
    else
        text.insert(0, 1, '-');
    host.SetText(text);
}

void PressClear(CalculatorState&, CalculatorHost& host)
{
    host.SetText("");
}

void PressCredits(CalculatorState&, CalculatorHost& host)
{
    host.SetText("");
    host.SetText(kCreditLine);
}
