#include "ProcessorModes.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>

#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace {

// --processor-modes: flush-to-zero on and one rounding mode per repetition
// of the whole run, each rounding mode in turn.
class ProcessorModesPerRepetition : public ::testing::EmptyTestEventListener {
    void OnTestIterationStart(const ::testing::UnitTest&, int iteration) override
    {
        const RoundingMode& rounding = RoundingModes()[static_cast<std::size_t>(iteration) % RoundingModes().size()];
        SetFlushToZero(true);
        std::fesetround(rounding.Mode);
        std::printf("processor modes: %s, rounding %s\n",
                    CanFlushToZero() ? "flush-to-zero on" : "no flush-to-zero on this processor", rounding.Name);
    }
};

const char* OptionValue(const char* arg, const char* prefix)
{
    return std::strncmp(arg, prefix, std::strlen(prefix)) == 0 ? arg + std::strlen(prefix) : nullptr;
}

} // namespace

// --locale=NAME sets the C library's locale first, as the window's toolkit
// does at start-up, so the tables can show the engine ignores it.
// --processor-modes runs every test under each processor mode in turn.
// --load=LIBRARY loads a shared library first, as the window loads its
// plug-ins; it must have turned flush-to-zero on, or the run proves nothing.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (const char* name = OptionValue(argv[i], "--locale=")) {
            if (std::setlocale(LC_ALL, name) == nullptr) {
                std::fprintf(stderr, "locale %s is not installed\n", name);
                return 1;
            }
        } else if (std::strcmp(argv[i], "--processor-modes") == 0) {
            GTEST_FLAG_SET(repeat, static_cast<int>(RoundingModes().size()));
            ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessorModesPerRepetition);
        } else if (const char* library = OptionValue(argv[i], "--load=")) {
#ifdef _WIN32
            std::fprintf(stderr, "--load=%s: not on Windows\n", library);
            return 1;
#else
            if (dlopen(library, RTLD_NOW | RTLD_LOCAL) == nullptr) {
                std::fprintf(stderr, "cannot load %s: %s\n", library, dlerror());
                return 1;
            }
            if (CanFlushToZero() && !FlushToZeroIsOn()) {
                std::fprintf(stderr, "%s left flush-to-zero off\n", library);
                return 1;
            }
#endif
        }
    }
    return RUN_ALL_TESTS();
}
