// A plug-in as a window's platform theme or input method might be: built
// with -ffast-math, which on GCC 12 and Clang 14 links crtfastmath.o into a
// shared library too, whose constructor turns on flush-to-zero (and on x86
// denormals-are-zero) for the whole process when it is loaded. GCC 13 and
// later no longer link it into shared libraries, so the constructor here
// does the same itself.

#include "ProcessorModes.h"

namespace {

[[gnu::constructor]] void TurnOnFlushToZero()
{
    SetFlushToZero(true);
}

} // namespace

// Something to call, so the library is a library of some use.
extern "C" double FastMathScale(double x, double y)
{
    return x * y;
}
