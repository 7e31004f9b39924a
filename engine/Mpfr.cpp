#include "Mpfr.h"

#ifdef HM_MPFR_LIBRARY
#include "Errors.h"

#include <dlfcn.h>

#include <cstring>
#include <string>
#endif

namespace {

#ifdef HM_MPFR_LIBRARY
MpfrFunctions Load()
{
    // The one copy in the process: a test or a plug-in that links MPFR
    // itself gets the same, and with it the same per-thread range.
    void* library = dlopen(HM_MPFR_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    // Thrown as the engine's own fault (not through RaiseInvalidOp, which
    // would come back here): the invalid operation's box, the reason on
    // stderr.
    if (library == nullptr)
        throw EInvalidOp(std::string("cannot load GNU MPFR: ") + dlerror());
    MpfrFunctions functions{};
    const auto find = [library](auto& member, const char* name) {
        void* address = dlsym(library, name);
        if (address == nullptr) {
            dlclose(library);
            throw EInvalidOp(std::string("GNU MPFR (" HM_MPFR_LIBRARY ") lacks ") + name);
        }
        static_assert(sizeof member == sizeof address);
        std::memcpy(&member, &address, sizeof member);
    };
#define HM_MPFR_FIND(member, function) find(functions.member, #function);
    HM_MPFR_FUNCTIONS(HM_MPFR_FIND)
#undef HM_MPFR_FIND
    return functions;
}
#else
MpfrFunctions Load()
{
#define HM_MPFR_LINKED(member, function) &function,
    return {HM_MPFR_FUNCTIONS(HM_MPFR_LINKED)};
#undef HM_MPFR_LINKED
}
#endif

} // namespace

const MpfrFunctions& Mpfr()
{
    static const MpfrFunctions functions = Load();
    return functions;
}
