#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>

// --locale=NAME sets the C library's locale first, as the window's toolkit
// does at start-up, so the tables can show the engine ignores it.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        constexpr const char* kPrefix = "--locale=";
        if (std::strncmp(argv[i], kPrefix, std::strlen(kPrefix)) == 0) {
            const char* name = argv[i] + std::strlen(kPrefix);
            if (std::setlocale(LC_ALL, name) == nullptr) {
                std::fprintf(stderr, "locale %s is not installed\n", name);
                return 1;
            }
        }
    }
    return RUN_ALL_TESTS();
}
