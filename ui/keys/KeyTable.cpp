/*
 * Defines the table of keys and the lookups that find one row by control, caption, shortcut
 * character, role or conversion. Small templates turn each engine call that takes an argument into
 * a plain function whose address a row can store. Static assertions check the table during
 * compilation, so a repeated control or shortcut stops the build. The lookups share one linear
 * search that returns the first match in table order. The Find functions report a missing row as
 * nullptr, while RoleRow and ConvertKeyRow throw std::out_of_range.
 */
#include "KeyTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "EntryKeys.h"
#include "Operators.h"
#include "Scientific.h"

namespace {

// The engine operations that take an argument, bound to it so that every key
// has the same shape.
template <char C>
void Digit(CalculatorState& state, CalculatorHost& host)
{
    // C is part of the function's type, not stored data, because a plain function pointer has no
    // room for a bound value. Digit<'9'> and Digit<'A'> are thus two separate functions.
    PressDigit(state, host, C);
}

template <char Op>
void Operator(CalculatorState& state, CalculatorHost& host)
{
    // Op is the engine's character, which can differ from the caption: the key captioned "x"
    // passes '*'.
    PressOperator(state, host, Op);
}

// ConvertKeyRow recognises a conversion key by the address of this instantiation, so a conversion
// row must store Convert<K> itself; a wrapper around it would not be found.
template <ConvertKey K>
void Convert(CalculatorState& state, CalculatorHost& host)
{
    PressConvert(state, host, K);
}

using CK = ConvertKey;

} // namespace

// clang-format off
constexpr std::array<KeyRow, kKeyCount> kKeyTable = {{
    { 1, "9",                16,  64,  33, 33, Digit<'9'>},
    { 2, "8",                48,  64,  33, 33, Digit<'8'>},
    { 3, "7",                80,  64,  33, 33, Digit<'7'>},
    { 4, "6",                16,  96,  33, 33, Digit<'6'>},
    { 5, "5",                48,  96,  33, 33, Digit<'5'>},
    { 6, "4",                80,  96,  33, 33, Digit<'4'>},
    { 7, "3",                16, 128,  33, 33, Digit<'3'>},
    { 8, "2",                48, 128,  33, 33, Digit<'2'>},
    { 9, "1",                80, 128,  33, 33, Digit<'1'>},
    {10, ",",                16, 160,  33, 33, PressComma, "ondalık ayırıcı"},
    {11, "0",                48, 160,  33, 33, Digit<'0'>},
    {12, "+/-",              80, 160,  33, 33, PressSign, "işaret değiştir"},
    {13, "+",               120, 128,  33, 33, Operator<'+'>, "artı", "+"},
    {14, "-",               152, 128,  33, 33, Operator<'-'>, "eksi", "-"},
    {15, "x",               120, 160,  33, 33, Operator<'*'>, "çarpı", "*"},
    {16, "/",               152, 160,  33, 33, Operator<'/'>, "bölü", "/"},
    {17, "x!",              336, 184,  33, 33, PressFactorial, "faktöriyel", "!"},
    {18, "x²",              368, 184,  33, 33, PressSquare, "kare"},
    {19, "x³",              400, 184,  33, 33, PressCube, "küp"},
    {20, "kök",             336, 216,  33, 33, PressRoot, "karekök"},
    {21, "sin",             224, 184,  49, 33, PressSin, "sinüs"},
    {22, "cos",             272, 184,  49, 33, PressCos, "kosinüs"},
    {23, "tan",             224, 216,  49, 33, PressTan, "tanjant"},
    {25, "Temizle",         120, 112,  97, 17, PressClear, nullptr, "", KeyRole::Clear},
    {26, "=",               184, 128,  33, 65, PressEquals, "eşittir", "=", KeyRole::Equals},
    {27, "%",               400, 216,  33, 33, Operator<'%'>, "bölümden kalan", "%"},
    {28, "Programlayanlar",  64, 240, 105, 17, PressCredits},
    {30, "2lik - 8lik",     224,  16,  97, 25, Convert<CK::BinToOct>, "ikilikten sekizliğe çevir"},
    {31, "2lik - 16lık",    224,  64,  97, 25, Convert<CK::BinToHex>, "ikilikten on altılığa çevir"},
    {33, "8lik - 10luk",    336,  40,  97, 25, Convert<CK::OctToDec>, "sekizlikten onluğa çevir"},
    {35, "10luk - 8lik",    224, 128,  97, 25, Convert<CK::DecToOct>, "onluktan sekizliğe çevir"},
    {36, "10luk - 2lik",    224, 104,  97, 25, Convert<CK::DecToBin>, "onluktan ikiliğe çevir"},
    {37, "10luk - 16lık",   224, 152,  97, 25, Convert<CK::DecToHex>, "onluktan on altılığa çevir"},
    {38, "16lık - 2lik",    336, 104,  97, 25, Convert<CK::HexToBin>, "on altılıktan ikiliğe çevir"},
    {40, "16lık - 10luk",   336, 152,  97, 25, Convert<CK::HexToDec>, "on altılıktan onluğa çevir"},
    {24, "cot",             272, 216,  49, 33, PressCot, "kotanjant"},
    {41, "^",               368, 216,  33, 33, PressPower, "üs al", "^"},
    {42, "A",               120,  64,  33, 25, Digit<'A'>},
    {43, "B",               152,  64,  33, 25, Digit<'B'>},
    {44, "C",               184,  64,  33, 25, Digit<'C'>},
    {45, "D",               120,  88,  33, 25, Digit<'D'>},
    {46, "E",               152,  88,  33, 25, Digit<'E'>},
    {48, "F",               184,  88,  33, 25, Digit<'F'>},
    {39, "16lık - 8lik",    336, 128,  97, 25, Convert<CK::HexToOct>, "on altılıktan sekizliğe çevir"},
    {29, "2lik - 10luk",    224,  40,  97, 25, Convert<CK::BinToDec>, "ikilikten onluğa çevir"},
    {32, "8lik - 2lik",     336,  16,  97, 25, Convert<CK::OctToBin>, "sekizlikten ikiliğe çevir"},
    {34, "8lik - 16lık",    336,  64,  97, 25, Convert<CK::OctToHex>, "sekizlikten on altılığa çevir"},
}};
// clang-format on
static_assert(ControlsAreDistinct(kKeyTable), "every key needs its own Button<N>");

namespace {

constexpr bool ShortcutsAreDistinct()
{
    // One flag for each ASCII code, 0 to 127, shared by all rows, so a character repeated within
    // one row fails as well.
    std::array<bool, 128> seen{};
    for (const KeyRow& row : kKeyTable) {
        for (const char* c = row.Shortcuts; *c != '\0'; ++c) {
            // Plain char may be signed, which would make a UTF-8 byte such as 0xC3 negative; as
            // unsigned it is 195 and fails the range test below.
            const auto code = static_cast<unsigned char>(*c);
            // The range test must come first, since it keeps seen[code] inside the array.
            if (code >= seen.size() || seen[code])
                return false;
            seen[code] = true;
        }
    }
    return true;
}
static_assert(ShortcutsAreDistinct(), "a shortcut character presses one key, and is ASCII");

constexpr bool OneRowHas(KeyRole role)
{
    // Exactly one is required: with none RoleRow would throw, and with two it would silently
    // return the earlier row.
    return std::count_if(kKeyTable.begin(), kKeyTable.end(), [role](const KeyRow& r) { return r.Role == role; }) == 1;
}
static_assert(OneRowHas(KeyRole::Equals) && OneRowHas(KeyRole::Clear), "the keyboard needs one = and one Temizle");

// Convert<K> for every ConvertKey, indexed by the enumerator; HexToDec is the last.
template <std::size_t... I>
constexpr std::array<KeyOperation, sizeof...(I)> ConvertOperations(std::index_sequence<I...>)
{
    return {Convert<static_cast<ConvertKey>(I)>...};
}
// The length is HexToDec's value plus one, so an enumerator placed after HexToDec needs this bound
// moved; until then at() in ConvertKeyRow throws for it.
constexpr auto kConvertOperations =
    ConvertOperations(std::make_index_sequence<static_cast<std::size_t>(CK::HexToDec) + 1>());

template <class Matches>
const KeyRow* FindRow(Matches matches)
{
    // Where several rows match, the earliest in tab order wins.
    const auto row = std::find_if(kKeyTable.begin(), kKeyTable.end(), matches);
    // The pointer refers into the table itself, which lives as long as the program, so callers may
    // keep it and must not delete it.
    return row == kKeyTable.end() ? nullptr : &*row;
}

} // namespace

// A number without a key, such as 47, gives nullptr.
const KeyRow* FindKeyRow(int control)
{
    return FindRow([control](const KeyRow& r) { return r.Control == control; });
}

// Compares the whole caption byte by byte as UTF-8, so case and accents count: "x²" finds
// Button18, "X²" nothing.
const KeyRow* FindKeyRow(std::string_view caption)
{
    return FindRow([caption](const KeyRow& r) { return r.Caption == caption; });
}

const KeyRow* FindShortcutRow(char c)
{
    if (c == '\0')
        return nullptr;
    // Rows with empty Shortcuts never match. '*' finds Button15, although its caption is "x".
    return FindRow([c](const KeyRow& r) { return std::string_view(r.Shortcuts).find(c) != std::string_view::npos; });
}

const KeyRow& RoleRow(KeyRole role)
{
    // Plain is turned away before the search because many rows have it, and the first of them,
    // Button1, would otherwise be returned.
    const KeyRow* row = role == KeyRole::Plain ? nullptr : FindRow([role](const KeyRow& r) { return r.Role == role; });
    if (row == nullptr)
        throw std::out_of_range("no key has KeyRole " + std::to_string(static_cast<int>(role)));
    return *row;
}

const KeyRow& ConvertKeyRow(ConvertKey key)
{
    // A value outside the array throws std::out_of_range here, before any row is searched.
    const KeyOperation operation = kConvertOperations.at(static_cast<std::size_t>(key));
    // Matches by function address: HexToOct selects Convert<CK::HexToOct>, which only Button39's
    // row holds.
    const KeyRow* row = FindRow([operation](const KeyRow& r) { return r.Operation == operation; });
    // Reached when a conversion has its function in the array but no key in the table uses it.
    if (row == nullptr)
        throw std::out_of_range("no key converts with ConvertKey " + std::to_string(static_cast<int>(key)));
    return *row;
}
