// How fast the engine answers: the number text routines against the C
// library routines a plainer calculator would call, whole keys through a
// display, and the keys a user could make slow on purpose. bench/ratios.py
// turns one run's JSON into the ratios the targets are stated in, so every
// ratio compares figures measured side by side.

#include "CalculatorHost.h"
#include "CalculatorState.h"
#include "Errors.h"
#include "ExtendedMpfr.h"
#include "FloatEnv.h"
#include "KeyTable.h"
#include "Operators.h"
#include "RealText.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The window's display without the window. It keeps no history of writes,
// so millions of keys in a loop cost no memory.
class BenchHost final : public CalculatorHost {
public:
    std::string Text;

    std::string GetText() const override { return Text; }
    char DecimalMark() const override { return ','; }
    void ShowInformation(const std::string&) override {}

protected:
    void ReplaceText(const std::string& text) override { Text = text; }
};

// A value of the tables, for each side: FormatReal takes the extended value,
// the C library its long double. Both are read from the same text, each
// rounded once to its type, so on x86 they are the same value.
struct NamedValue {
    const char* Name;
    const char* Text;
};

// Results as a user sees them every day.
const NamedValue kTypicalValues[] = {
    {"0", "0"},
    {"1", "1"},
    {"-7", "-7"},
    {"0.1", "0.1"},
    {"1/3", "0.33333333333333333333333333"},
    {"12345.678", "12345.678"},
    {"1e15", "1e15"},
    {"1e-5", "1e-5"},
    {"1e300", "1e300"},
};

// Far outside the double range; the C library needs big-number arithmetic
// for these. 2^-16400 is below the smallest normal extended value, 2^-16382.
const NamedValue kExtremeValues[] = {
    {"1e4000", "1e4000"},
    {"subnormal", "0x1.23456789abcdp-16400"},
    {"1e-4000", "1e-4000"},
};

// One contender of a side-by-side benchmark: runs its routine `calls` times.
struct Contender {
    const char* Name;
    std::function<void(int calls)> Run;
};

// Calls per timed batch: enough that the two clock reads around a batch
// (some 40 ns) stay below 2% of it.
constexpr int kCallsPerBatch = 64;

// Runs the contenders in turn, one batch each, order reversed every
// iteration, so that both sides of a ratio share every moment of the run:
// a burst of load from elsewhere on the machine slows them alike. Counters
// give each contender's mean time per call.
void SideBySide(benchmark::State& state, const std::vector<Contender>& contenders)
{
    std::vector<double> seconds(contenders.size());
    bool reversed = false;
    for (auto _ : state) {
        double iteration = 0;
        for (std::size_t k = 0; k < contenders.size(); ++k) {
            const std::size_t c = reversed ? contenders.size() - 1 - k : k;
            const auto start = std::chrono::steady_clock::now();
            contenders[c].Run(kCallsPerBatch);
            const auto stop = std::chrono::steady_clock::now();
            const double t = std::chrono::duration<double>(stop - start).count();
            seconds[c] += t;
            iteration += t;
        }
        reversed = !reversed;
        state.SetIterationTime(iteration);
    }
    const double calls = static_cast<double>(state.iterations()) * kCallsPerBatch;
    for (std::size_t c = 0; c < contenders.size(); ++c)
        state.counters[std::string(contenders[c].Name) + "_ns"] = seconds[c] / calls * 1e9;
}

void CompareFormatting(benchmark::State& state, const char* valueText)
{
    const Extended x = ExtendedFromText(valueText);
    const long double v = std::strtold(valueText, nullptr);
    // The fixed buffers favour the C library: FormatReal returns a std::string.
    char buffer[64];
    SideBySide(state, {
                          {"FormatReal",
                           [&](int calls) {
                               for (int k = 0; k < calls; ++k) {
                                   benchmark::DoNotOptimize(x);
                                   std::string text = FormatReal(x, ',');
                                   benchmark::DoNotOptimize(text.data());
                               }
                           }},
                          {"snprintf",
                           [&](int calls) {
                               for (int k = 0; k < calls; ++k) {
                                   benchmark::DoNotOptimize(v);
                                   std::snprintf(buffer, sizeof buffer, "%.15Lg", v);
                                   benchmark::DoNotOptimize(buffer);
                               }
                           }},
                          {"to_chars",
                           [&](int calls) {
                               for (int k = 0; k < calls; ++k) {
                                   benchmark::DoNotOptimize(v);
                                   auto result =
                                       std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15);
                                   benchmark::DoNotOptimize(result.ptr);
                                   benchmark::DoNotOptimize(buffer);
                               }
                           }},
                      });
}

void RegisterFormatBenchmarks()
{
    const auto registerSet = [](const char* set, const auto& values) {
        for (const NamedValue& v : values)
            benchmark::RegisterBenchmark((std::string("format/") + set + "/" + v.Name).c_str(), CompareFormatting,
                                         v.Text)
                ->UseManualTime();
    };
    registerSet("typical", kTypicalValues);
    registerSet("extreme", kExtremeValues);
}

// Texts of 1 to 20 digits, half of them after the decimal mark: "7",
// "1,2", "12,3" ... "1234567890,1234567890", in ParseReal's form with ','.
std::vector<std::string> ShortNumberTexts()
{
    const std::string digits = "12345678901234567890";
    std::vector<std::string> texts;
    for (std::size_t n = 1; n <= digits.size(); ++n) {
        const std::size_t whole = (n + 1) / 2;
        std::string text = digits.substr(0, whole);
        if (n > whole)
            text += ',' + digits.substr(whole, n - whole);
        texts.push_back(text);
    }
    return texts;
}

std::string WithPoint(std::string text)
{
    for (char& c : text)
        if (c == ',')
            c = '.';
    return text;
}

// strtold reads the same text with '.': the C locale is in force, since
// nothing here calls setlocale.
void CompareParsing(benchmark::State& state, const std::string& text)
{
    const std::string pointText = WithPoint(text);
    SideBySide(state, {
                          {"ParseReal",
                           [&](int calls) {
                               for (int k = 0; k < calls; ++k)
                                   benchmark::DoNotOptimize(ParseReal(text, ','));
                           }},
                          {"strtold",
                           [&](int calls) {
                               for (int k = 0; k < calls; ++k) {
                                   char* end = nullptr;
                                   benchmark::DoNotOptimize(std::strtold(pointText.c_str(), &end));
                                   benchmark::DoNotOptimize(end);
                               }
                           }},
                      });
}

void RegisterParseBenchmarks()
{
    std::vector<std::pair<std::string, std::string>> cases; // name, text
    const std::vector<std::string> shortTexts = ShortNumberTexts();
    for (std::size_t i = 0; i < shortTexts.size(); ++i)
        cases.emplace_back("short/" + std::to_string(i + 1) + "digits", shortTexts[i]);
    cases.emplace_back("extreme/1,5E-4000", "1,5E-4000");
    for (const auto& [name, text] : cases)
        benchmark::RegisterBenchmark(("parse/" + name).c_str(), CompareParsing, text)->UseManualTime();
}

// The store into a register: ToDouble, integer code from the fields, against
// mpfr_get_d, which the engine called before (on the value's own limbs, so
// its figure leaves out the few stores that set up the MPFR number).
void CompareStore(benchmark::State& state, const char* valueText)
{
    const Extended x = ExtendedFromText(valueText);
    MpfrNumber m(64);
    SetMpfr(m.x, x);
    SideBySide(state, {
                          {"ToDouble",
                           [&](int calls) {
                               for (int k = 0; k < calls; ++k) {
                                   benchmark::DoNotOptimize(x);
                                   benchmark::DoNotOptimize(ToDouble(x));
                               }
                           }},
                          {"mpfr_get_d",
                           [&](int calls) {
                               for (int k = 0; k < calls; ++k) {
                                   benchmark::DoNotOptimize(m.x);
                                   benchmark::DoNotOptimize(mpfr_get_d(m.x, MPFR_RNDN));
                               }
                           }},
                      });
}

void RegisterStoreBenchmarks()
{
    // A normal double, one rounded, the largest, a subnormal one (where
    // mpfr_get_d scales with the processor's doubles) and one too tiny.
    const NamedValue values[] = {
        {"0.1", "0.1"},       {"1/3", "0.33333333333333333333333333"}, {"1e300", "1e300"}, {"1e-310", "1e-310"},
        {"1e-400", "1e-400"},
    };
    for (const NamedValue& v : values)
        benchmark::RegisterBenchmark((std::string("store/") + v.Name).c_str(), CompareStore, v.Text)->UseManualTime();
}

// What every extended operation pays to know its range: the live range read
// from MPFR and compared (UseFloatEnvironment, now) against the thread-local
// flag it tested before, a copy of which is here; a multiply, which includes
// the live check, for scale.
constinit thread_local bool tRangeSetFlag = true;

void CompareRangeCheck(benchmark::State& state)
{
    UseFloatEnvironment();
    const Extended a = ExtendedFromText("1.5");
    const Extended b = ExtendedFromText("0.33333333333333333333333333");
    SideBySide(state, {
                          {"live_range",
                           [&](int calls) {
                               for (int k = 0; k < calls; ++k) {
                                   UseFloatEnvironment();
                                   benchmark::ClobberMemory();
                               }
                           }},
                          {"flag",
                           [&](int calls) {
                               for (int k = 0; k < calls; ++k) {
                                   if (!tRangeSetFlag) [[unlikely]]
                                       ResetFloatEnvironment();
                                   benchmark::ClobberMemory();
                               }
                           }},
                          {"multiply",
                           [&](int calls) {
                               for (int k = 0; k < calls; ++k) {
                                   benchmark::DoNotOptimize(a);
                                   benchmark::DoNotOptimize(a * b);
                               }
                           }},
                      });
}

// The operation of the window's key with this caption.
KeyOperation OperationOf(const std::string& caption)
{
    if (const KeyRow* row = FindKeyRow(caption))
        return row->Operation;
    std::fprintf(stderr, "engine_bench: the window has no key \"%s\"\n", caption.c_str());
    std::abort();
}

// A key that ends in an error has still answered; the window would now show
// the box. A floating fault has already reset the environment.
void PressAndAbsorb(KeyOperation press, CalculatorState& state, CalculatorHost& host)
{
    try {
        press(state, host);
    } catch (const ECalculatorError&) {
    }
}

// One key, starting each time from the same display and registers. The reset
// is cheap beside every key measured here (a short string assignment).
void PressFromDisplay(benchmark::State& state, KeyOperation press, const std::string& display, char pendingOp)
{
    CalculatorState registers;
    registers.FirstOperand = 12.0;
    registers.PendingOp = pendingOp;
    BenchHost host;
    for (auto _ : state) {
        host.Text = display;
        PressAndAbsorb(press, registers, host);
        benchmark::DoNotOptimize(host.Text.data());
    }
}

void PowerOfLargestExponent(benchmark::State& state)
{
    CalculatorState registers;
    BenchHost host;
    for (auto _ : state) {
        // Not = "2": GCC 12 at -O3 warns (-Wrestrict) on a one-character
        // literal copied into a string here.
        host.Text.assign(1, '2');
        PressPower(registers, host);
        host.Text = "2147483647";
        PressAndAbsorb(PressEquals, registers, host);
        benchmark::DoNotOptimize(host.Text.data());
    }
}

// 10^5 bytes, and the longest display a key may write.
constexpr std::size_t kShortDisplay = 100000;
constexpr std::size_t kLongDisplay = kDisplayLimit;
// Short presses per long one, so both sizes get about the same time.
constexpr int kShortPressesPerLong = 10;

// One key on both displays in turn within every iteration, so that a burst
// of load on the machine hits both sizes alike and their ratio holds. The
// display is set outside the timed spans; only the key is measured. Counters
// give the mean time of one press on each size and their ratio.
void PressOnLongDisplays(benchmark::State& state, KeyOperation press)
{
    // '1' is a digit in every base, so each conversion reads the whole text.
    const std::string shortDisplay(kShortDisplay, '1');
    const std::string longDisplay(kLongDisplay, '1');
    CalculatorState registers;
    registers.FirstOperand = 1.0;
    registers.PendingOp = '+';
    BenchHost host;
    double shortSeconds = 0;
    double longSeconds = 0;
    const auto timedPress = [&](const std::string& display) {
        host.Text = display;
        const auto start = std::chrono::steady_clock::now();
        PressAndAbsorb(press, registers, host);
        const auto stop = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(host.Text.data());
        return std::chrono::duration<double>(stop - start).count();
    };
    // Once each, untimed: the first press on the long display grows the
    // heap, which the kernel then faults in.
    timedPress(shortDisplay);
    timedPress(longDisplay);
    for (auto _ : state) {
        double iteration = 0;
        for (int k = 0; k < kShortPressesPerLong; ++k) {
            const double t = timedPress(shortDisplay);
            shortSeconds += t;
            iteration += t;
        }
        const double t = timedPress(longDisplay);
        longSeconds += t;
        state.SetIterationTime(iteration + t);
    }
    const auto n = static_cast<double>(state.iterations());
    const double shortNs = shortSeconds / (n * kShortPressesPerLong) * 1e9;
    const double longNs = longSeconds / n * 1e9;
    state.counters["short_ns"] = shortNs;
    state.counters["long_ns"] = longNs;
    state.counters["ratio"] = longNs / shortNs;
}

void RegisterKeyBenchmarks()
{
    struct EverydayKey {
        const char* Name;
        const char* Caption;
        const char* Display;
        char PendingOp;
    };
    const EverydayKey everyday[] = {
        {"digit", "4", "123", 0},
        {"+", "+", "12", 0},
        {"=", "=", "3", '+'},
        {"x²", "x²", "12", 0},
        {"x³", "x³", "12", 0},
        {"kök", "kök", "2", 0},
        {"x!", "x!", "12", 0},
        {"= after /", "=", "3", '/'},
        {"= after %", "=", "3", '%'},
        {"sin", "sin", "30", 0},
        {"cos", "cos", "30", 0},
        {"tan", "tan", "30", 0},
        {"cot", "cot", "30", 0},
        {"sin 1E18", "sin", "1E18", 0},
        {"16lık - 2lik", "16lık - 2lik", "FF", 0},
    };
    for (const EverydayKey& k : everyday)
        benchmark::RegisterBenchmark((std::string("key/") + k.Name).c_str(), PressFromDisplay, OperationOf(k.Caption),
                                     std::string(k.Display), k.PendingOp);

    benchmark::RegisterBenchmark("pathological/2 ^ 2147483647 =", PowerOfLargestExponent);
    benchmark::RegisterBenchmark("pathological/2147483647 x!", PressFromDisplay, OperationOf("x!"),
                                 std::string("2147483647"), '\0');

    // Every key of the window, from its own table.
    for (const KeyRow& key : kKeyTable)
        benchmark::RegisterBenchmark(("long-display/" + std::string(key.Caption)).c_str(), PressOnLongDisplays,
                                     key.Operation)
            ->UseManualTime()
            // A fixed count: a minimum time would count only the timed keys,
            // and the untimed resets of a cheap key like "Temizle" would
            // run for a minute.
            ->Iterations(100)
            ->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv)
{
    RegisterFormatBenchmarks();
    RegisterParseBenchmarks();
    RegisterStoreBenchmarks();
    benchmark::RegisterBenchmark("range/check per operation", CompareRangeCheck)->UseManualTime();
    RegisterKeyBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
