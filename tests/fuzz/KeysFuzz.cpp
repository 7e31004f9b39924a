// The whole engine driven by a key script: one step per line, each a key
// caption, "set:TEXT" (the display replaced), "mark:," or "mark:." (the
// DecimalMark) or text typed at the end of the display. After every key the
// rules of CheckedEngine must hold; any exception other than the four error
// kinds ends the run as a crash.

#include "FuzzCheck.h"
#include "KeyRules.h"

#include <cstdint>
#include <string>

namespace {

// Below the soaks' limit: every key costs time in proportion to the display,
// so long displays only slow the fuzzer down; the hostile-input test has them.
constexpr std::size_t kLongestFuzzedDisplay = 1 << 16;
static_assert(kLongestFuzzedDisplay <= kLongestScriptedDisplay);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    CheckedEngine engine;
    std::size_t start = 0;
    while (start <= input.size() && engine.Script.Host.Text.size() <= kLongestFuzzedDisplay) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        const std::string verdict = engine.Step(input.substr(start, end - start));
        FUZZ_CHECK(verdict.empty(), input, verdict);
        start = end + 1;
    }
    return 0;
}
