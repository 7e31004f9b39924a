#pragma once

#include "CalculatorHost.h"

#include <string>
#include <utility>
#include <vector>

// A display and an information box that only record what they were given,
// and a DecimalMark the test sets (',' as in a Turkish locale unless told).
class FakeHost : public CalculatorHost {
public:
    explicit FakeHost(std::string text = "") : Text(std::move(text)) {}

    std::string Text;
    char Mark = ',';
    std::vector<std::string> Writes;      // every SetText, in order
    std::vector<std::string> Information; // every information box

    std::string GetText() const override { return Text; }
    char DecimalMark() const override { return Mark; }
    void ShowInformation(const std::string& message) override { Information.push_back(message); }

protected:
    void ReplaceText(const std::string& text) override
    {
        Text = text;
        Writes.push_back(text);
    }
};
