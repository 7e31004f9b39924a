/*
 * Switches the processor's flushing of subnormals to zero, and saves, resets and restores the
 * floating-point environment around a scope. Each processor branch supplies ReadControl,
 * WriteControl and kFlushBits under the same names, so the functions below need no processor
 * cases. Without such a branch, setting does nothing and the query answers false.
 */
#include "ProcessorModes.h"

#include <cstdint>

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace {

#if defined(__SSE__) || defined(__x86_64__)
constexpr unsigned kFlushToZero = 0x8000;      // MXCSR FTZ
constexpr unsigned kDenormalsAreZero = 0x0040; // MXCSR DAZ
unsigned ReadControl()
{
    return _mm_getcsr();
}
void WriteControl(unsigned v)
{
    _mm_setcsr(v);
}
constexpr unsigned kFlushBits = kFlushToZero | kDenormalsAreZero;
#define HM_CAN_FLUSH 1
#elif defined(__aarch64__)
// FPCR.FZ flushes subnormal inputs and results alike.
constexpr std::uint64_t kFlushBits = std::uint64_t{1} << 24;
std::uint64_t ReadControl()
{
    std::uint64_t v;
    __asm__ __volatile__("mrs %0, fpcr" : "=r"(v));
    return v;
}
void WriteControl(std::uint64_t v)
{
    __asm__ __volatile__("msr fpcr, %0" : : "r"(v));
}
#define HM_CAN_FLUSH 1
#elif defined(__arm__) && defined(__ARM_FP)
constexpr std::uint32_t kFlushBits = std::uint32_t{1} << 24; // FPSCR.FZ
std::uint32_t ReadControl()
{
    std::uint32_t v;
    __asm__ __volatile__("vmrs %0, fpscr" : "=r"(v));
    return v;
}
void WriteControl(std::uint32_t v)
{
    __asm__ __volatile__("vmsr fpscr, %0" : : "r"(v));
}
#define HM_CAN_FLUSH 1
#else
#define HM_CAN_FLUSH 0
#endif

// The C standard lets a platform leave out modes it cannot set, so the list's length varies.
constexpr RoundingMode kRoundingModes[] = {
    {FE_TONEAREST, "to nearest"},
#ifdef FE_UPWARD
    {FE_UPWARD, "upward"},
#endif
#ifdef FE_DOWNWARD
    {FE_DOWNWARD, "downward"},
#endif
#ifdef FE_TOWARDZERO
    {FE_TOWARDZERO, "toward zero"},
#endif
};

} // namespace

bool CanFlushToZero()
{
    return HM_CAN_FLUSH != 0;
}

bool FlushToZeroIsOn()
{
#if HM_CAN_FLUSH
    // Both x86 bits must be set: 0x8000 alone masks to 0x8000, not 0x8040, and gives false.
    return (ReadControl() & kFlushBits) == kFlushBits;
#else
    return false;
#endif
}

void SetFlushToZero([[maybe_unused]] bool on)
{
#if HM_CAN_FLUSH
    const auto v = ReadControl();
    // Changes the flush bits alone; rounding mode and exception masks share this register and keep
    // their values.
    WriteControl(on ? (v | kFlushBits) : (v & ~kFlushBits));
#endif
}

std::span<const RoundingMode> RoundingModes()
{
    return kRoundingModes;
}

DefaultProcessorModes::DefaultProcessorModes() : flush_(FlushToZeroIsOn())
{
    std::fegetenv(&saved_);
    std::fesetenv(FE_DFL_ENV);
    // The C library's default environment need not name the flush bits.
    SetFlushToZero(false);
}

DefaultProcessorModes::~DefaultProcessorModes()
{
    // The environment goes first, since loading it may overwrite the flush bits set next.
    std::fesetenv(&saved_);
    SetFlushToZero(flush_);
}
