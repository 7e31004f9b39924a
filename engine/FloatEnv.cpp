#include "FloatEnv.h"

#include "Errors.h"

namespace {

// x87 status and MXCSR share the flag layout: bit 0 invalid, 2 division by
// zero, 3 overflow.
constexpr unsigned kFaultFlags = 0x01 | 0x04 | 0x08;
constexpr std::uint32_t kMxcsrFlagBits = 0x3F;
// The six exception flags of the x87 status word, FE_ALL_EXCEPT on x86.
constexpr unsigned kX87FlagBits = 0x3F;

// The only readers of the x87 control and status words.
std::uint16_t X87Control()
{
    std::uint16_t control;
    asm volatile("fnstcw %0" : "=m"(control));
    return control;
}

std::uint16_t X87Status()
{
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=a"(status));
    return status;
}

// The 28-byte image that fnstenv stores and fldenv loads outside real mode
// with a 32-bit operand size, as Intel's manual lays it out (vol. 1, "x87 FPU
// State Image in Memory, 32-Bit Format"): the control, status and tag words,
// each in the low half of a 32-bit slot, then the last instruction and
// operand pointers, which are only carried over.
struct X87EnvironmentImage {
    std::uint16_t Control;
    std::uint16_t Reserved1;
    std::uint16_t Status;
    std::uint16_t Reserved2;
    std::uint16_t Tag;
    std::uint16_t Reserved3;
    std::uint32_t Pointers[4];
};
static_assert(sizeof(X87EnvironmentImage) == 28);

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
    env.X87Control = X87Control();
    env.X87Status = X87Status();
    asm volatile("stmxcsr %0" : "=m"(env.Mxcsr));
    return env;
}

bool IsStartUpFloatEnvironment()
{
    const FloatEnvironment env = ReadFloatEnvironment();
    return env.X87Control == kStartUpX87ControlWord && (env.Mxcsr & ~kMxcsrFlagBits) == kStartUpMxcsr &&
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

X87EnvironmentGuard::X87EnvironmentGuard() : savedControl_(X87Control()), savedStatus_(X87Status()) {}

X87EnvironmentGuard::~X87EnvironmentGuard()
{
    // What fesetenv would put back of the x87 unit: the control word and the
    // exception flags; the stack top and condition codes stay as they are.
    if (X87Control() != savedControl_) {
        const std::uint16_t control = savedControl_;
        asm volatile("fldcw %0" : : "m"(control));
    }
    const unsigned saved = savedStatus_ & kX87FlagBits;
    if ((X87Status() & kX87FlagBits) == saved)
        return;
    if (saved == 0) {
        // The usual case after start-up: fnclex is a fifth of the cost of an
        // environment reload.
        asm volatile("fnclex");
        return;
    }
    // The status word can only be written whole, through the environment.
    X87EnvironmentImage env;
    asm volatile("fnstenv %0" : "=m"(env));
    env.Control = savedControl_;
    env.Status = static_cast<std::uint16_t>((env.Status & ~kX87FlagBits) | saved);
    asm volatile("fldenv %0" : : "m"(env));
}
