/*
 * Keeps the display text in memory, where SetText both replaces it and logs it, so a test can
 * check the order of writes as well as the final text.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "CalculatorHost.h"

// Records every display write and every information message.
class RecordingHost : public CalculatorHost {
public:
    // The starting text is not logged as a write.
    explicit RecordingHost(std::string text = "") : text_(std::move(text)) {}

    std::string GetText() const override { return text_; }
    void SetText(const std::string& text) override {
        text_ = text;
        writes.push_back(text);
    }
    void ShowInformation(const std::string& message) override { messages.push_back(message); }

    std::vector<std::string> writes;
    std::vector<std::string> messages;

private:
    std::string text_;
};
