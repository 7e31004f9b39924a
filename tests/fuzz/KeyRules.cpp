#include "KeyRules.h"

#include "CalculatorHost.h"
#include "EntryKeys.h"
#include "Errors.h"
#include "FloatEnv.h"
#include "FloatMath.h"
#include "HexFloat.h"
#include "IntText.h"
#include "KeyTable.h"
#include "Operators.h"
#include "RealText.h"
#include "Scientific.h"

#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr const char* kBinary = "01";
constexpr const char* kOctal = "01234567";
constexpr const char* kDecimal = "-0123456789";
constexpr const char* kHex = "0123456789ABCDEF";

// The keys the rules tell apart from others of their kind, by control.
constexpr int kCotangent = 24;
constexpr int kBinToHex = 31; // with kHexToBin, digit for digit: "" stays ""
constexpr int kHexToBin = 38;

// What each key may change, by control number; the captions are the key
// table's. The order is the one the seeded soaks draw keys from.
constexpr KeyRule kRules[] = {
    {11, KeyKind::Digit, '0'},
    {9, KeyKind::Digit, '1'},
    {8, KeyKind::Digit, '2'},
    {7, KeyKind::Digit, '3'},
    {6, KeyKind::Digit, '4'},
    {5, KeyKind::Digit, '5'},
    {4, KeyKind::Digit, '6'},
    {3, KeyKind::Digit, '7'},
    {2, KeyKind::Digit, '8'},
    {1, KeyKind::Digit, '9'},
    {42, KeyKind::Digit, 'A'},
    {43, KeyKind::Digit, 'B'},
    {44, KeyKind::Digit, 'C'},
    {45, KeyKind::Digit, 'D'},
    {46, KeyKind::Digit, 'E'},
    {48, KeyKind::Digit, 'F'},
    {10, KeyKind::Comma},
    {12, KeyKind::Sign},
    {25, KeyKind::Clear},
    {28, KeyKind::Credits},
    {13, KeyKind::Operator, '+'},
    {14, KeyKind::Operator, '-'},
    {15, KeyKind::Operator, '*'},
    {16, KeyKind::Operator, '/'},
    {27, KeyKind::Operator, '%'},
    {41, KeyKind::Power},
    {26, KeyKind::Equals},
    {17, KeyKind::Factorial},
    {18, KeyKind::Square},
    {19, KeyKind::Cube},
    {20, KeyKind::Root},
    {21, KeyKind::SineOrCosine},
    {22, KeyKind::SineOrCosine},
    {23, KeyKind::TangentOrCotangent},
    {kCotangent, KeyKind::TangentOrCotangent},
    {30, KeyKind::Convert, 0, kOctal},                // BinToOct
    {29, KeyKind::Convert, 0, kDecimal},              // BinToDec
    {kBinToHex, KeyKind::Convert, 0, kHex},           // BinToHex
    {32, KeyKind::Convert, 0, kBinary},               // OctToBin
    {33, KeyKind::Convert, 0, kDecimal},              // OctToDec
    {34, KeyKind::Convert, 0, kHex},                  // OctToHex
    {36, KeyKind::ConvertEveryBit, 0, kBinary},       // DecToBin
    {35, KeyKind::ConvertThroughParseInt, 0, kOctal}, // DecToOct
    {37, KeyKind::ConvertThroughParseInt, 0, kHex},   // DecToHex
    {kHexToBin, KeyKind::Convert, 0, kBinary},        // HexToBin
    {39, KeyKind::Convert, 0, kOctal},                // HexToOct
    {40, KeyKind::Convert, 0, kDecimal},              // HexToDec
};
static_assert(std::size(kRules) == kKeyCount);

// Distinct controls that all name a key cover the table, 47 of 47.
static_assert(ControlsAreDistinct(kRules));

// The rules with the captions filled in.
const std::array<KeyRule, kKeyCount>& Keys()
{
    static const std::array<KeyRule, kKeyCount> keys = [] {
        std::array<KeyRule, kKeyCount> k{};
        for (std::size_t i = 0; i < kKeyCount; ++i) {
            k[i] = kRules[i];
            const KeyRow* row = FindKeyRow(k[i].Control);
            if (row == nullptr) {
                std::fprintf(stderr, "key rules: the window has no Button%d\n", k[i].Control);
                std::abort();
            }
            k[i].Caption = row->Caption;
        }
        return k;
    }();
    return keys;
}

const std::string kInvalidOp = "Invalid floating point operation.";
const std::string kZeroDivide = "Floating point division by zero.";
const std::string kOverflow = "Floating point overflow.";
const std::string kDisplayFull = "Gösterge en çok 1048576 karakter alabilir.";

// The error box text: the whole message, NUL bytes included, and a full stop.
std::string BoxText(const std::string& message)
{
    return message + ".";
}

std::string FloatError(const std::string& text)
{
    return BoxText("'" + text + "' is not a valid floating point value");
}

std::string IntError(const std::string& text)
{
    return BoxText("'" + text + "' is not a valid integer value");
}

std::string Quoted(const std::string& text)
{
    constexpr std::size_t kShown = 120;
    if (text.size() <= kShown)
        return "\"" + text + "\"";
    return '"' + text.substr(0, kShown) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

std::string DescribeState(const CalculatorState& s)
{
    return "FirstOperand " + Describe(s.FirstOperand) + ", SecondOperand " + Describe(s.SecondOperand) +
           ", PendingOp " + std::to_string(static_cast<int>(s.PendingOp)) + ", PowerBaseText " +
           Quoted(s.PowerBaseText);
}

// A display text read into a register, as every parsing key does first: the
// error it ends with, or the stored double.
struct Operand {
    std::string Error;
    double Value = 0.0;
};

Operand ReadOperand(const std::string& text, char mark)
{
    Extended value;
    try {
        value = ParseReal(text, mark);
    } catch (const EConvertError&) {
        return {FloatError(text)};
    }
    try {
        return {"", RoundToRegister(value)};
    } catch (const EOverflow&) {
        return {kOverflow};
    }
}

std::optional<std::int32_t> ReadInt(const std::string& text)
{
    try {
        return ParseInt(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

bool HasOnly(const std::string& text, const char* alphabet)
{
    return text.find_first_not_of(alphabet) == std::string::npos;
}

// What the rules fix about one key press. By default nothing changes; a key's
// rule edits this, and where the rules leave the result open (a sine, a
// factorial past 32 bits) it checks the result itself and accepts it here.
class Judgement {
public:
    Judgement(const CalculatorState& state, const std::string& text, const KeyScriptResult& got, char mark)
        : before_(state), text_(text), got_(got), mark_(mark), state_(state), display_(text)
    {
    }

    std::string Verdict(const KeyRule& key, const CalculatorState& after);

private:
    void Require(bool ok, const std::string& what)
    {
        if (!ok && problem_.empty())
            problem_ = what;
    }
    const std::string& GotError() const
    {
        static const std::string none;
        return got_.Errors.empty() ? none : got_.Errors.front();
    }
    // Accepts whatever the key showed, once the caller has judged it.
    void AcceptShown()
    {
        display_ = got_.Display;
        error_ = GotError();
    }
    // Accepts a result that is number text, or one of the errors listed.
    void AcceptNumberOr(std::initializer_list<const std::string*> errors, const std::string& displayOnError);
    bool LoadOperand(); // what every key that stores the display does first
    bool RefusedAtLimit(const KeyRule& key) const;
    void Apply(const KeyRule& key);

    void Operator(char op);
    void Equals();
    void Remainder(Extended x, Extended y);
    void IntegerPower();
    void Factorial();
    void Trigonometric(const KeyRule& key);
    void Conversion(const KeyRule& key);

    const CalculatorState before_;
    const std::string text_;
    const KeyScriptResult& got_;
    const char mark_; // the host's DecimalMark
    CalculatorState state_;
    std::optional<std::string> display_;
    std::string error_;
    bool information_ = false;
    std::string problem_;
};

void Judgement::AcceptNumberOr(std::initializer_list<const std::string*> errors, const std::string& displayOnError)
{
    if (got_.Errors.empty()) {
        Require(ReadOperand(got_.Display, mark_).Error != FloatError(got_.Display),
                "the result " + Quoted(got_.Display) + " is not number text");
        AcceptShown();
        return;
    }
    bool listed = false;
    for (const std::string* e : errors)
        listed = listed || GotError() == *e;
    Require(listed, "unexpected error " + Quoted(GotError()));
    error_ = GotError();
    display_ = displayOnError;
}

bool Judgement::LoadOperand()
{
    const Operand x = ReadOperand(text_, mark_);
    if (!x.Error.empty()) {
        error_ = x.Error;
        return false;
    }
    state_.FirstOperand = x.Value;
    return true;
}

void Judgement::Operator(char op)
{
    state_.PendingOp = op;
    if (LoadOperand())
        display_ = "";
}

void Judgement::Equals()
{
    const Operand y = ReadOperand(text_, mark_);
    if (!y.Error.empty()) {
        error_ = y.Error;
        return;
    }
    state_.SecondOperand = y.Value;
    const Extended a = before_.FirstOperand;
    const Extended b = y.Value;
    switch (before_.PendingOp) {
    case '+':
        display_ = FormatReal(a + b, mark_);
        break;
    case '-':
        display_ = FormatReal(a - b, mark_);
        break;
    case '*':
        display_ = FormatReal(a * b, mark_);
        break;
    case '/':
        if (b.IsZero())
            information_ = true;
        else
            display_ = FormatReal(a / b, mark_);
        break;
    case '%':
        Remainder(a, b);
        break;
    case 'u':
        IntegerPower();
        break;
    default:
        break;
    }
}

// Every fault leaves the divisor text on the display.
void Judgement::Remainder(Extended x, Extended y)
{
    if (y.IsZero()) {
        error_ = x.IsZero() ? kInvalidOp : kZeroDivide;
        return;
    }
    // No extended value lies between -2^63 - 1 and -2^63, so the quotient
    // truncates into [-2^63, 2^63) exactly when it lies there itself.
    const Extended q = x / y;
    if (!(q >= -0x1p63 && q < 0x1p63)) {
        error_ = kInvalidOp;
        return;
    }
    // Below 2^53 integer operands make every step exact.
    const double dx = ToDouble(x);
    const double dy = ToDouble(y);
    if (dx == std::trunc(dx) && dy == std::trunc(dy) && std::fabs(dx) < 0x1p53) {
        display_ = FormatReal(std::fmod(dx, dy), mark_);
        return;
    }
    AcceptNumberOr({}, text_);
    const Operand r = ReadOperand(got_.Display, mark_);
    // With a 32-bit quotient the product q * y is rounded once to a double,
    // which may push the remainder 2^-22 of |y| past |y|.
    Require(r.Error.empty() && std::fabs(r.Value) <= std::fabs(dy) * (1.0 + 0x1p-20),
            "remainder " + Quoted(got_.Display) + " is not below the divisor");
}

// The display is emptied before the exponent is read, so every failure
// leaves it empty.
void Judgement::IntegerPower()
{
    display_ = "";
    const std::optional<std::int32_t> n = ReadInt(text_);
    if (!n) {
        error_ = IntError(text_);
        return;
    }
    if (*n <= 0) {
        display_ = "1";
        return;
    }
    const std::optional<std::int32_t> base = ReadInt(before_.PowerBaseText);
    if (!base) {
        error_ = IntError(before_.PowerBaseText);
        return;
    }
    // The exact power while it stays below 10^15, where FormatReal shows every
    // digit; beyond that (and past 32 bits) the result is ours to choose.
    std::int64_t exact = 1;
    bool small = true;
    if (*base == 0 || *base == 1)
        exact = *base;
    else if (*base == -1)
        exact = *n % 2 == 0 ? 1 : -1;
    else
        for (std::int32_t i = 0; i < *n && small; ++i)
            small = !__builtin_mul_overflow(exact, *base, &exact) && std::abs(exact) < 1000000000000000;
    if (small)
        display_ = std::to_string(exact);
    else
        AcceptNumberOr({&kOverflow}, "");
}

void Judgement::Factorial()
{
    const std::optional<std::int32_t> n = ReadInt(text_);
    if (!n) {
        error_ = IntError(text_);
        return;
    }
    if (*n <= 12) {
        std::int64_t f = 1;
        for (std::int64_t c = 2; c <= *n; ++c)
            f *= c;
        display_ = std::to_string(f);
        return;
    }
    AcceptNumberOr({&kOverflow}, text_);
}

void Judgement::Trigonometric(const KeyRule& key)
{
    if (!LoadOperand())
        return;
    display_ = "";
    if (key.Kind == KeyKind::SineOrCosine) {
        AcceptNumberOr({}, "");
        const Operand v = ReadOperand(got_.Display, mark_);
        Require(std::fabs(v.Value) <= 1.0, key.Caption + (" gave " + Quoted(got_.Display)));
        return;
    }
    const Extended angle = (Extended(DegToRadPi) * state_.FirstOperand) / 180.0;
    if (Abs(angle) >= 0x1p63)
        error_ = kInvalidOp; // both sine and cosine are 0 there
    else if (key.Control == kCotangent && angle.IsZero())
        error_ = kZeroDivide;
    else
        AcceptNumberOr({}, "");
}

void Judgement::Conversion(const KeyRule& key)
{
    switch (key.Kind) {
    case KeyKind::ConvertThroughParseInt:
        if (!ReadInt(text_)) {
            error_ = IntError(text_);
            return;
        }
        break;
    case KeyKind::ConvertEveryBit: {
        // 16 digits within 16 bits; above, the digits without leading zeros;
        // below, the 32-bit two's complement.
        const std::int32_t v = ParseIntOrZero(text_);
        const std::string bits32 = std::bitset<32>(static_cast<std::uint32_t>(v)).to_string();
        if (v >= -32768 && v <= 65535)
            display_ = bits32.substr(16);
        else if (v > 0)
            display_ = bits32.substr(bits32.find('1'));
        else
            display_ = bits32;
        return;
    }
    default:
        break;
    }
    const std::string& shown = got_.Display;
    const bool direct = key.Control == kBinToHex || key.Control == kHexToBin;
    Require(got_.Errors.empty() && HasOnly(shown, key.Alphabet) && (!shown.empty() || (direct && text_.empty())),
            key.Caption + (" wrote " + Quoted(shown)));
    AcceptShown();
}

// Whether the key would write a result past kDisplayLimit that is also
// longer than the display: the keys that can lengthen it are the digits and
// letters, ",", "+/-" putting a sign in front and "16lık - 2lik".
bool Judgement::RefusedAtLimit(const KeyRule& key) const
{
    std::size_t result = 0;
    switch (key.Kind) {
    case KeyKind::Digit:
    case KeyKind::Comma:
        result = text_.size() + 1;
        break;
    case KeyKind::Sign:
        if (!text_.empty() && text_.front() == '-')
            return false;
        result = text_.size() + 1;
        break;
    case KeyKind::Convert:
        if (key.Control != kHexToBin || !HasOnly(text_, "0123456789ABCDEFabcdef"))
            return false;
        result = 4 * text_.size();
        break;
    default:
        return false;
    }
    return result > kDisplayLimit;
}

void Judgement::Apply(const KeyRule& key)
{
    switch (key.Kind) {
    case KeyKind::Digit:
        display_ = text_ + key.Arg;
        break;
    case KeyKind::Comma: {
        // When the key refuses a comma is ours to choose; it appends ',' or
        // the DecimalMark, or nothing.
        const std::string& shown = got_.Display;
        Require(shown == text_ || shown == text_ + ',' || shown == text_ + mark_, "comma wrote " + Quoted(shown));
        display_ = shown;
        break;
    }
    case KeyKind::Sign:
        display_ = !text_.empty() && text_.front() == '-' ? text_.substr(1) : "-" + text_;
        break;
    case KeyKind::Clear:
        display_ = "";
        break;
    case KeyKind::Credits:
        display_ = kCreditLine;
        break;
    case KeyKind::Operator:
        Operator(key.Arg);
        break;
    case KeyKind::Power:
        state_.PowerBaseText = text_;
        state_.PendingOp = 'u';
        display_ = "";
        break;
    case KeyKind::Equals:
        Equals();
        break;
    case KeyKind::Factorial:
        Factorial();
        break;
    case KeyKind::Square:
    case KeyKind::Cube:
        if (LoadOperand()) {
            const Extended x = state_.FirstOperand;
            display_ = FormatReal(key.Kind == KeyKind::Square ? x * x : (x * x) * x, mark_);
        }
        break;
    case KeyKind::Root:
        if (LoadOperand()) {
            if (state_.FirstOperand < 0.0)
                error_ = kInvalidOp; // the display keeps the typed text
            else
                display_ = FormatReal(Sqrt(state_.FirstOperand), mark_);
        }
        break;
    case KeyKind::SineOrCosine:
    case KeyKind::TangentOrCotangent:
        Trigonometric(key);
        break;
    default:
        Conversion(key);
        break;
    }
}

std::string Judgement::Verdict(const KeyRule& key, const CalculatorState& after)
{
    // A refused key changes nothing. The comma may instead refuse by its own
    // guard, with no box.
    if (!RefusedAtLimit(key))
        Apply(key);
    else if (key.Kind != KeyKind::Comma || !got_.Errors.empty())
        error_ = kDisplayFull;

    Require(SameRegisters(after, state_), "registers " + DescribeState(after) + ", expected " + DescribeState(state_));
    if (display_)
        Require(got_.Display == *display_, "display " + Quoted(got_.Display) + ", expected " + Quoted(*display_));
    Require(GotError() == error_ && got_.Errors.size() <= 1,
            "error box " + Quoted(GotError()) + ", expected " + Quoted(error_));
    Require(got_.Information.size() == (information_ ? 1u : 0u) &&
                (!information_ || got_.Information.front() == kDivisionByZeroMessage),
            "information box shown " + std::to_string(got_.Information.size()) + " times");
    if (problem_.empty())
        return "";
    return "key " + Quoted(key.Caption) + " on display " + Quoted(text_) + " with " + DescribeState(before_) + ": " +
           problem_;
}

} // namespace

std::span<const KeyRule> AllKeys()
{
    return Keys();
}

const KeyRule* FindKey(std::string_view caption)
{
    for (const KeyRule& key : Keys())
        if (caption == key.Caption)
            return &key;
    return nullptr;
}

std::string CheckedEngine::Press(const KeyRule& key)
{
    const CalculatorState state = Script.State;
    const std::string text = Script.Host.Text;
    const FloatEnvironment before = ReadFloatEnvironment();
    Last = Script.Run({key.Caption});
    // Checked before the judgement computes anything of its own. A key that
    // computes nothing may leave a thread's range as it was.
    const bool startUp = IsStartUpFloatEnvironment() || ReadFloatEnvironment() == before;
    std::string verdict = Judgement(state, text, Last, Script.Host.Mark).Verdict(key, Script.State);
    if (!startUp && verdict.empty())
        verdict = "key " + Quoted(key.Caption) + " on display " + Quoted(text) +
                  " left the floating-point environment changed";
    return verdict;
}

std::string CheckedEngine::Step(const std::string& step)
{
    if (step.starts_with("set:")) {
        Script.Host.Text = step.substr(4);
        return "";
    }
    if (step == "mark:," || step == "mark:.") {
        Script.Host.Mark = step.back();
        return "";
    }
    if (const KeyRule* key = FindKey(step))
        return Press(*key);
    Script.Host.Text += step;
    return "";
}
