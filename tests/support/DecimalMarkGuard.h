#pragma once

#include "RealText.h"

// Sets the DecimalMark for a scope and puts back the one it found however
// the scope ends, a failed ASSERT's early return included, so no test leaves
// its mark to the tests after it. As a fixture member it covers every test
// of the fixture.
class DecimalMarkGuard {
public:
    explicit DecimalMarkGuard(char mark) : saved_(DecimalMark()) { SetDecimalMark(mark); }
    ~DecimalMarkGuard() { SetDecimalMark(saved_); }
    DecimalMarkGuard(const DecimalMarkGuard&) = delete;
    DecimalMarkGuard& operator=(const DecimalMarkGuard&) = delete;

private:
    char saved_;
};
