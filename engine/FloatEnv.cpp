#include "FloatEnv.h"

#include "Errors.h"

namespace {

// MPFR keeps caches per thread (the constants sine and cosine reduce with,
// a pool of integers that the remainder uses), which a thread that ends
// would leave behind. Debian's MPFR is thread-safe (mpfr_buildopt_tls_p() is
// 1) and built without MPFR_WANT_SHARED_CACHE (mpfr_buildopt_sharedcache_p()
// is 0), so its caches are the thread's own; freeing only the local ones is
// right with a shared cache too. An MPFR built without thread-local storage
// has one set of caches for the whole process, which one thread's end must
// not pull from under the others: they are left alone there.
struct ThreadCaches {
    ThreadCaches() = default;
    ThreadCaches(const ThreadCaches&) = delete;
    ThreadCaches& operator=(const ThreadCaches&) = delete;
    ~ThreadCaches() { Mpfr().FreeCache2(MPFR_FREE_LOCAL_CACHE); }
};

} // namespace

void SetExtendedRange()
{
    const MpfrFunctions& mpfr = Mpfr();
    mpfr.SetEmin(kExtendedEmin);
    mpfr.SetEmax(kExtendedEmax);
    // Here, not at every operation: MPFR's range starts far wider on every
    // thread, so each thread's first engine operation comes here. Code that
    // sets exactly the extended range before the engine's first operation
    // on a thread would keep it from coming: a leak of MPFR's caches at
    // that thread's end, nothing worse.
    if (mpfr.BuildoptTlsP() != 0) {
        static thread_local ThreadCaches caches;
        (void)caches;
    }
}

void ResetFloatEnvironment()
{
    SetExtendedRange();
    Mpfr().ClearFlags();
}

FloatEnvironment ReadFloatEnvironment()
{
    return {Mpfr().GetEmin(), Mpfr().GetEmax()};
}

bool IsStartUpFloatEnvironment()
{
    const FloatEnvironment env = ReadFloatEnvironment();
    return env.Emin == kExtendedEmin && env.Emax == kExtendedEmax;
}

void RaiseInvalidOp()
{
    ResetFloatEnvironment();
    throw EInvalidOp();
}

void RaiseInvalidOp(const std::string& detail)
{
    ResetFloatEnvironment();
    throw EInvalidOp(detail);
}

void RaiseZeroDivide()
{
    ResetFloatEnvironment();
    throw EZeroDivide();
}

void RaiseOverflow()
{
    ResetFloatEnvironment();
    throw EOverflow();
}
