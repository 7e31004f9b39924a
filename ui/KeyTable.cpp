/*
 * Keeps the calculator's keys in one constant table and finds a row by its control number. A row
 * ties that number and the key's text to a TForm1 click handler and to the engine operation, which
 * takes the state and the host just as DispatchKey passes them. Keys whose engine function needs a
 * third argument go through the small templates, which fix it at compile time; the others, such as
 * PressComma, stand in the table directly. Nothing here changes at run time: what a key alters
 * lies in the state and host handed to its operation.
 */
#include "KeyTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ConvertKeys.h"
#include "EntryKeys.h"
#include "Operators.h"
#include "Scientific.h"
#include "Unit1.h"

namespace {

// The engine operations that take an argument, bound to it so that every key
// has the same shape.
template <char C>
void Digit(CalculatorState& state, CalculatorHost& host)
{
    // C is the character, not its value: '9' rather than 9. The table uses '0' to '9' and the
    // capitals 'A' to 'F'; the comma has an operation of its own.
    PressDigit(state, host, C);
}

// Op alone decides what the key computes, whatever its text says: the key showing "x" passes '*',
// and "%" passes '%', the remainder of a division as its spoken name tells. Changing a key's text
// therefore leaves its arithmetic as it was.
template <char Op>
void Operator(CalculatorState& state, CalculatorHost& host)
{
    PressOperator(state, host, Op);
}

// K names both the source and the target base, and the table has one key for each of the twelve
// ordered pairs of different bases. The compiler cannot tell a swapped pair from the right one, so
// the row's text and its K must be kept in step by hand: "2lik - 8lik" goes with BinToOct, "8lik -
// 2lik" with OctToBin.
template <ConvertKey K>
void Convert(CalculatorState& state, CalculatorHost& host)
{
    PressConvert(state, host, K);
}

using F = TForm1;
using CK = ConvertKey;

} // namespace

// clang-format off
const std::array<KeyRow, kKeyCount> kKeyTable = {{
    { 1, "9",                16,  64,  33, 33,  1, &F::Button1Click,  Digit<'9'>},
    { 2, "8",                48,  64,  33, 33,  2, &F::Button2Click,  Digit<'8'>},
    { 3, "7",                80,  64,  33, 33,  3, &F::Button3Click,  Digit<'7'>},
    { 4, "6",                16,  96,  33, 33,  4, &F::Button4Click,  Digit<'6'>},
    { 5, "5",                48,  96,  33, 33,  5, &F::Button5Click,  Digit<'5'>},
    { 6, "4",                80,  96,  33, 33,  6, &F::Button6Click,  Digit<'4'>},
    { 7, "3",                16, 128,  33, 33,  7, &F::Button7Click,  Digit<'3'>},
    { 8, "2",                48, 128,  33, 33,  8, &F::Button8Click,  Digit<'2'>},
    { 9, "1",                80, 128,  33, 33,  9, &F::Button9Click,  Digit<'1'>},
    {10, ",",                16, 160,  33, 33, 10, &F::Button10Click, PressComma},
    {11, "0",                48, 160,  33, 33, 11, &F::Button11Click, Digit<'0'>},
    {12, "+/-",              80, 160,  33, 33, 12, &F::Button12Click, PressSign, "işaret değiştir"},
    {13, "+",               120, 128,  33, 33, 13, &F::Button13Click, Operator<'+'>},
    {14, "-",               152, 128,  33, 33, 14, &F::Button14Click, Operator<'-'>},
    {15, "x",               120, 160,  33, 33, 15, &F::Button15Click, Operator<'*'>},
    {16, "/",               152, 160,  33, 33, 16, &F::Button16Click, Operator<'/'>},
    {17, "x!",              336, 184,  33, 33, 17, &F::Button17Click, PressFactorial, "faktöriyel"},
    {18, "x²",              368, 184,  33, 33, 18, &F::Button18Click, PressSquare, "kare"},
    {19, "x³",              400, 184,  33, 33, 19, &F::Button19Click, PressCube, "küp"},
    {20, "kök",             336, 216,  33, 33, 20, &F::Button20Click, PressRoot, "karekök"},
    {21, "sin",             224, 184,  49, 33, 21, &F::Button21Click, PressSin},
    {22, "cos",             272, 184,  49, 33, 22, &F::Button22Click, PressCos},
    {23, "tan",             224, 216,  49, 33, 23, &F::Button23Click, PressTan},
    {25, "Temizle",         120, 112,  97, 17, 24, &F::Button25Click, PressClear},
    {26, "=",               184, 128,  33, 65, 25, &F::Button26Click, PressEquals},
    {27, "%",               400, 216,  33, 33, 26, &F::Button27Click, Operator<'%'>, "bölümden kalan"},
    {28, "Programlayanlar",  64, 240, 105, 17, 27, &F::Button28Click, PressCredits},
    {30, "2lik - 8lik",     224,  16,  97, 25, 28, &F::Button30Click, Convert<CK::BinToOct>, "ikilikten sekizliğe çevir"},
    {31, "2lik - 16lık",    224,  64,  97, 25, 29, &F::Button31Click, Convert<CK::BinToHex>, "ikilikten on altılığa çevir"},
    {33, "8lik - 10luk",    336,  40,  97, 25, 30, &F::Button33Click, Convert<CK::OctToDec>, "sekizlikten onluğa çevir"},
    {35, "10luk - 8lik",    224, 128,  97, 25, 31, &F::Button35Click, Convert<CK::DecToOct>, "onluktan sekizliğe çevir"},
    {36, "10luk - 2lik",    224, 104,  97, 25, 32, &F::Button36Click, Convert<CK::DecToBin>, "onluktan ikiliğe çevir"},
    {37, "10luk - 16lık",   224, 152,  97, 25, 33, &F::Button37Click, Convert<CK::DecToHex>, "onluktan on altılığa çevir"},
    {38, "16lık - 2lik",    336, 104,  97, 25, 34, &F::Button38Click, Convert<CK::HexToBin>, "on altılıktan ikiliğe çevir"},
    {40, "16lık - 10luk",   336, 152,  97, 25, 35, &F::Button40Click, Convert<CK::HexToDec>, "on altılıktan onluğa çevir"},
    {24, "cot",             272, 216,  49, 33, 36, &F::Button24Click, PressCot},
    {41, "^",               368, 216,  33, 33, 37, &F::Button41Click, PressPower, "üs al"},
    {42, "A",               120,  64,  33, 25, 38, &F::Button42Click, Digit<'A'>},
    {43, "B",               152,  64,  33, 25, 39, &F::Button43Click, Digit<'B'>},
    {44, "C",               184,  64,  33, 25, 40, &F::Button44Click, Digit<'C'>},
    {45, "D",               120,  88,  33, 25, 41, &F::Button45Click, Digit<'D'>},
    {46, "E",               152,  88,  33, 25, 42, &F::Button46Click, Digit<'E'>},
    {48, "F",               184,  88,  33, 25, 43, &F::Button48Click, Digit<'F'>},
    {39, "16lık - 8lik",    336, 128,  97, 25, 44, &F::Button39Click, Convert<CK::HexToOct>, "on altılıktan sekizliğe çevir"},
    {29, "2lik - 10luk",    224,  40,  97, 25, 45, &F::Button29Click, Convert<CK::BinToDec>, "ikilikten onluğa çevir"},
    {32, "8lik - 2lik",     336,  16,  97, 25, 46, &F::Button32Click, Convert<CK::OctToBin>, "sekizlikten ikiliğe çevir"},
    {34, "8lik - 16lık",    336,  64,  97, 25, 47, &F::Button34Click, Convert<CK::OctToHex>, "sekizlikten on altılığa çevir"},
}};
// clang-format on

const KeyRow& KeyRowOf(int control)
{
    // Searches by Control because a row's position does not follow from its number. Button24
    // stands after Button40, at index 35, while index 23 holds Button25, so indexing with control
    // - 1 would give "Temizle" for "cot". Were a number entered twice, the first row would win.
    const auto row = std::find_if(kKeyTable.begin(), kKeyTable.end(),
                                  [control](const KeyRow& r) { return r.Control == control; });
    // Must come before the dereference below, since end() is no row. Numbers without a key end
    // here, 47 among them: the table goes from 46 to 48, so it throws "no key Button47".
    if (row == kKeyTable.end())
        throw std::out_of_range("no key Button" + std::to_string(control));
    // Refers to the table's own row, not a copy, so it stays valid as long as the table does.
    return *row;
}
