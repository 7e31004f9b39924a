#include <gtest/gtest.h>

#include "FloatEnv.h"

// The start-up floating-point environment, as the window sets it, for the
// tests that run a pending operation through "=".
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    SetUpFloatEnvironment();
    return RUN_ALL_TESTS();
}
