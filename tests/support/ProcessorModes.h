#pragma once

#include <cfenv>
#include <span>

// The processor's floating-point modes, which any library loaded into the
// process may change for every thread it starts afterwards: flush-to-zero
// with denormals-are-zero (x86's MXCSR FTZ and DAZ; the FZ bit of arm64's
// FPCR and of 32-bit arm's FPSCR) and the rounding mode. The engine's
// results must not depend on them.

// Whether this processor and build can turn flush-to-zero on.
bool CanFlushToZero();
bool FlushToZeroIsOn();
// On x86 both FTZ and DAZ. Does nothing where CanFlushToZero is false.
void SetFlushToZero(bool on);

struct RoundingMode {
    int Mode; // FE_TONEAREST, ...
    const char* Name;
};
// The rounding modes <cfenv> defines on this processor, nearest first.
std::span<const RoundingMode> RoundingModes();

// The C library's default environment for the scope (round to nearest, no
// flush-to-zero), then back to what it was: for oracles that compute with
// the processor's doubles themselves.
class DefaultProcessorModes {
public:
    DefaultProcessorModes();
    ~DefaultProcessorModes();
    DefaultProcessorModes(const DefaultProcessorModes&) = delete;
    DefaultProcessorModes& operator=(const DefaultProcessorModes&) = delete;

private:
    std::fenv_t saved_;
    bool flush_;
};
