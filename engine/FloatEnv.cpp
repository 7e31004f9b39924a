#include "FloatEnv.h"

#include "Errors.h"

namespace {

// x87 status and MXCSR share the flag layout: bit 0 invalid, 2 division by
// zero, 3 overflow.
constexpr unsigned kFaultFlags = 0x01 | 0x04 | 0x08;
constexpr std::uint32_t kMxcsrFlagBits = 0x3F;

} // namespace

void SetUpFloatEnvironment()
{
    // fninit gives control word 0x037F, clears the status word and tags every
    // stack register empty; the SSE unit gets its default with flags clear.
    std::uint32_t mxcsr = kStartUpMxcsr;
    asm volatile("fninit\n\tldmxcsr %0" : : "m"(mxcsr) : "memory");
}

FloatEnvironment ReadFloatEnvironment()
{
    FloatEnvironment env{};
    asm volatile("fnstcw %0" : "=m"(env.X87Control));
    asm volatile("fnstsw %0" : "=m"(env.X87Status));
    asm volatile("stmxcsr %0" : "=m"(env.Mxcsr));
    return env;
}

bool IsStartUpFloatEnvironment()
{
    const FloatEnvironment env = ReadFloatEnvironment();
    return env.X87Control == kStartUpX87ControlWord &&
           (env.Mxcsr & ~kMxcsrFlagBits) == kStartUpMxcsr &&
           (env.X87Status & kFaultFlags) == 0 && (env.Mxcsr & kFaultFlags) == 0;
}

void RaiseInvalidOp()
{
    SetUpFloatEnvironment();
    throw EInvalidOp();
}

void RaiseZeroDivide()
{
    SetUpFloatEnvironment();
    throw EZeroDivide();
}

void RaiseOverflow()
{
    SetUpFloatEnvironment();
    throw EOverflow();
}

FloatEnvironmentGuard::FloatEnvironmentGuard()
{
    std::fegetenv(&saved_);
}

FloatEnvironmentGuard::~FloatEnvironmentGuard()
{
    std::fesetenv(&saved_);
}
