// Prints what the soak's seeded random steps show, one line a step: the step,
// the display, and the texts of the error and information boxes. The same
// seed must print the same bytes on every processor; scripts/cross compares
// each cross build's trace with the host's (soak.trace_as_host).
//   engine_trace [STEPS]   default 100000; HM_SOAK_SEED picks another run

#include "FuzzCheck.h"
#include "KeyRules.h"
#include "RandomSteps.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Long texts as their length and FNV-1a hash, so a trace stays small.
std::string Shown(const std::string& text)
{
    if (text.size() <= 80)
        return EscapedInput(text);
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    char out[64];
    std::snprintf(out, sizeof out, "<%zu bytes, %016llx>", text.size(), static_cast<unsigned long long>(hash));
    return out;
}

std::string Joined(const std::vector<std::string>& texts)
{
    std::string out;
    for (const std::string& t : texts) {
        out += ' ';
        out += Shown(t);
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // The same bytes as everywhere else: no CR before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 0) : 100000;
    RandomSteps steps(SoakSeed());
    CheckedEngine engine;
    for (long i = 0; i < count; ++i) {
        const std::string next = engine.Script.Host.Text.size() > kLongestScriptedDisplay ? "Temizle" : steps.Next();
        const std::string verdict = engine.Step(next);
        // Only a key shows boxes; Last is the last key's.
        const bool key = FindKey(next) != nullptr;
        std::printf("%s -> %s |%s |%s%s%s\n", Shown(next).c_str(), Shown(engine.Script.Host.Text).c_str(),
                    key ? Joined(engine.Last.Errors).c_str() : "", key ? Joined(engine.Last.Information).c_str() : "",
                    verdict.empty() ? "" : " BROKEN: ", verdict.c_str());
    }
    return 0;
}
