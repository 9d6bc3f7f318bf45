// The value rules on their own: widening, strings as numbers, null and empty, rounding,
// truth, text forms and comparison.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "TekkelKit.h"
#include "tekkel/Value.h"

using namespace tekkel_test;
using namespace tekkel;

namespace {

// Wraps addValues so a sum can be written inline inside EXPECT_EQ; a status other than Ok is
// recorded as a failure without stopping the test, and out is returned whatever it holds.
Value add(const Value& a, const Value& b) {
    Value out;
    EXPECT_EQ(addValues(a, b, out), Status::Ok);
    return out;
}

} // namespace

// Each expected kind follows from whether the exact result fits: 32767 + 1 = 32768 no longer fits
// 16 bits, so the result is an L, and 2147483647 + 1 passes the 32-bit limit, so it becomes a D
// rather than a wider integer.
TEST(TekkelValue, IntegersWidenStepByStepWhenTheResultDoesNotFit) {
    EXPECT_EQ(add(I(30000), I(2767)), I(32767));
    EXPECT_EQ(add(I(32767), I(1)), L(32768));
    EXPECT_EQ(add(I(-32768), I(-1)), L(-32769));
    EXPECT_EQ(add(L(2147483647), I(1)), D(2147483648.0));
    Value out;
    // 65536 * 65536 = 4294967296, which is 2^32, one past what 32 bits can hold, so the product is
    // expected as a D.
    ASSERT_EQ(multiplyValues(L(65536), L(65536), out), Status::Ok);
    EXPECT_EQ(out, D(4294967296.0));
    // 5 - 7 = -2 would fit 16 bits, yet the result is an L: the result kind is at least the wider
    // operand's kind.
    ASSERT_EQ(subtractValues(I(5), L(7), out), Status::Ok);
    EXPECT_EQ(out, L(-2));
    // A 32-bit real stays one with 16-bit integers but meets a 32-bit integer as a 64-bit real.
    EXPECT_EQ(add(Value::real32(1.5f), I(2)), Value::real32(3.5f));
    EXPECT_EQ(add(Value::real32(1.5f), L(2)), D(3.5));
    // A true operand counts as -1 here, so true + true gives -1 + -1 = -2, expected as an I.
    EXPECT_EQ(add(B(true), B(true)), I(-2));
}

// Two strings concatenate, a string that reads as a number joins arithmetic as a D (" 12 " + 1
// gives 13), and a null operand on either side makes the result null.
TEST(TekkelValue, StringsEmptyAndNullInArithmetic) {
    EXPECT_EQ(add(S(u"ab"), S(u"cd")), S(u"abcd"));
    EXPECT_EQ(add(S(u"ab"), O), S(u"ab"));
    EXPECT_EQ(add(S(u" 12 "), I(1)), D(13));
    EXPECT_EQ(add(S(u"1.5e1"), S(u"x")), S(u"1.5e1x")); // two strings always concatenate
    EXPECT_EQ(add(O, O), I(0));
    EXPECT_EQ(add(O, I(4)), I(4));
    EXPECT_EQ(add(Value::null(), I(4)), Value::null());
    EXPECT_EQ(add(S(u"abc"), Value::null()), Value::null());
    Value out;
    // A string that is no number next to a number is refused with Mismatch rather than joined as
    // text.
    EXPECT_EQ(addValues(S(u"abc"), I(1), out), Status::Mismatch);
    // Only addition concatenates, so under subtraction "3" and "1" are read as numbers: 3 - 1
    // gives a D of 2.
    EXPECT_EQ(subtractValues(S(u"3"), S(u"1"), out), Status::Ok);
    EXPECT_EQ(out, D(2));
    // "1x" is not a whole number, so it is refused; leadingNumber, by contrast, would stop at the
    // x.
    EXPECT_EQ(multiplyValues(S(u"1x"), I(2), out), Status::Mismatch);
    EXPECT_EQ(addValues(D(std::nan("")), I(1), out), Status::Mismatch);
    // 1e300 * 1e300 = 1e600 lies beyond the range of a double, so the status is Overflow rather
    // than an infinite result.
    EXPECT_EQ(multiplyValues(D(1e300), D(1e300), out), Status::Overflow);
}

// Plain division of two integers gives a D (7 / 2 = 3.5), while a real32 dividend keeps its kind.
TEST(TekkelValue, DivisionKindsAndRefusals) {
    Value q, r;
    ASSERT_EQ(divideValues(I(7), I(2), q), Status::Ok);
    EXPECT_EQ(q, D(3.5));
    ASSERT_EQ(divideValues(Value::real32(1.0f), I(4), q), Status::Ok);
    EXPECT_EQ(q, Value::real32(0.25f));
    EXPECT_EQ(divideValues(I(1), O, q), Status::DivideByZero);
    ASSERT_EQ(intDivideValues(I(7), I(2), q, r), Status::Ok);
    EXPECT_EQ(q, I(3));
    EXPECT_EQ(r, I(1));
    // -7 = 2 * -3 + -1: the quotient truncates toward zero and the remainder takes the dividend's
    // sign; the L divisor makes both results Ls.
    ASSERT_EQ(intDivideValues(I(-7), L(2), q, r), Status::Ok);
    EXPECT_EQ(q, L(-3));
    EXPECT_EQ(r, L(-1));
    ASSERT_EQ(intDivideValues(D(7.5), I(2), q, r), Status::Ok); // 7.5 rounds to 8
    EXPECT_EQ(q, L(4));
    // 32768 does not fit 16 bits, so integer division widens to an L instead of failing.
    ASSERT_EQ(intDivideValues(I(-32768), I(-1), q, r), Status::Ok);
    EXPECT_EQ(q, L(32768));
    // INT32_MIN / -1 would be 2^31, one past the 32-bit maximum; at this width the result is
    // refused with Overflow instead of widening further.
    EXPECT_EQ(intDivideValues(L(INT32_MIN), I(-1), q, r), Status::Overflow);
    EXPECT_EQ(intDivideValues(I(5), I(0), q, r), Status::DivideByZero);
    // 1e12 cannot be rounded into 32 bits before dividing, so Overflow is reported.
    EXPECT_EQ(intDivideValues(D(1e12), I(3), q, r), Status::Overflow);
}

TEST(TekkelValue, ConversionsRoundHalvesToEvenAndRefuseWhatDoesNotFit) {
    // Both outputs start at 99, so a call that left them untouched would not pass as 0.
    std::int32_t n = 99;
    std::int16_t h = 99;
    EXPECT_EQ(toInt32(D(2.5), n), Status::Ok);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(toInt32(D(3.5), n), Status::Ok);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(toInt32(D(-2.5), n), Status::Ok);
    EXPECT_EQ(n, -2);
    EXPECT_EQ(toInt32(S(u"-0.5"), n), Status::Ok);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(toInt32(O, n), Status::Ok);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(toInt32(B(true), n), Status::Ok);
    EXPECT_EQ(n, -1);
    // 32767.4 rounds down and fits; 32767.5 is a half whose even neighbour is 32768, one past the
    // 16-bit maximum, hence Overflow.
    EXPECT_EQ(toInt16(D(32767.4), h), Status::Ok);
    EXPECT_EQ(h, 32767);
    EXPECT_EQ(toInt16(D(32767.5), h), Status::Overflow);
    EXPECT_EQ(toInt16(L(-32769), h), Status::Overflow);
    EXPECT_EQ(toInt16(L(32768), h), Status::Overflow);
    // 2147483647.5 rounds to the even 2147483648, which is over the 32-bit maximum.
    EXPECT_EQ(toInt32(D(2147483647.5), n), Status::Overflow);
    EXPECT_EQ(toInt32(D(INFINITY), n), Status::Mismatch);
    EXPECT_EQ(toInt32(S(u"seven"), n), Status::Mismatch);
    EXPECT_EQ(toInt32(Value::null(), n), Status::Mismatch);
}

TEST(TekkelValue, TruthValues) {
    bool b = true;
    // b is reset to the opposite of the expected answer on each pass, so a call that never writes
    // b fails; kindName labels the failing case.
    for (const Value& f : {O, Value::null(), I(0), D(0.0), S(u"0"), S(u"false"), B(false)}) {
        b = true;
        EXPECT_EQ(toTruth(f, b), Status::Ok);
        EXPECT_FALSE(b) << kindName(f);
    }
    for (const Value& t : {I(5), D(-0.1), S(u"2"), S(u"TRUE"), B(true)}) {
        b = false;
        EXPECT_EQ(toTruth(t, b), Status::Ok);
        EXPECT_TRUE(b) << kindName(t);
    }
    // Only recognised words are taken: "TRUE" and "false" pass, "yes" is refused.
    EXPECT_EQ(toTruth(S(u"yes"), b), Status::Mismatch);
}

TEST(TekkelValue, NumbersReadFromText) {
    double d = 0;
    // Blanks around the number are allowed, and D works as an exponent letter like E (3D2 = 300).
    EXPECT_TRUE(parseNumber(u" -1.25E2 ", d));
    EXPECT_EQ(d, -125);
    EXPECT_TRUE(parseNumber(u".5", d));
    EXPECT_TRUE(parseNumber(u"3D2", d));
    EXPECT_EQ(d, 300);
    for (std::u16string bad : {u"", u" ", u"-", u".", u"1e", u"1 2", u"0x10", u"1e999", u"１"})
        EXPECT_FALSE(parseNumber(bad, d)) << bad.size();
    // Plain integers, read by a quicker way, as the whole scan reads them after a blank.
    for (const std::u16string t : {u"-0", u"007", u"-123456789012345", u"99999999999999999"}) {
        // The two outputs start with different values, and the signbit comparison catches "-0"
        // being read as negative zero by one path but positive zero by the other.
        double quick = 0.5, whole = 1;
        EXPECT_TRUE(parseNumber(t, quick) && parseNumber(u" " + t, whole) && quick == whole &&
                    std::signbit(quick) == std::signbit(whole));
    }
    // Blanks anywhere are left out; the number ends where no number goes on.
    for (const auto& [text, number] : {std::pair<std::u16string, double>{u" 1 2abc", 12},
                                       {u"-3.5e1x", -35},
                                       {u"abc", 0},
                                       {u" 1 2e 3)4", 12000},
                                       {u"3 D 2+1", 300},
                                       {u"-.5)9", -0.5},
                                       {u"7-1", 7},
                                       {u"12 3", 123},
                                       {u"12+3", 12},
                                       {u"45.5", 45.5},
                                       {u"9876543210x", 9876543210}}) {
        // leadingNumber skips blanks anywhere and stops at the first unit that cannot continue a
        // number: " 1 2e 3)4" reads as 12e3 = 12000, "7-1" stops at the second sign, and "abc"
        // yields 0 with Ok.
        EXPECT_EQ(leadingNumber(text, d), Status::Ok);
        EXPECT_EQ(d, number) << text.size();
    }
    // A leading number whose exponent exceeds the double range is reported as Overflow rather than
    // read as infinite.
    EXPECT_EQ(leadingNumber(u"9e999", d), Status::Overflow);
}

TEST(TekkelValue, TextForms) {
    EXPECT_EQ(toText(O), u"");
    EXPECT_EQ(toText(Value::null()), u"");
    EXPECT_EQ(toText(B(true)), u"True");
    EXPECT_EQ(toText(B(false)), u"False");
    EXPECT_EQ(toText(I(-12)), u"-12");
    EXPECT_EQ(toText(L(2147483647)), u"2147483647");
    EXPECT_EQ(toText(D(3.5)), u"3.5");
    EXPECT_EQ(toText(D(0.1)), u"0.1");
    // Exponents carry a sign and at least two digits, as in "1E+20" and "1E-05".
    EXPECT_EQ(toText(D(1e20)), u"1E+20");
    EXPECT_EQ(toText(D(0.00001)), u"1E-05");
    EXPECT_EQ(toText(D(-0.0)), u"0");
    // A real32 is printed with its own precision, so 0.1f shows as "0.1" rather than as the longer
    // digits of its double value.
    EXPECT_EQ(toText(Value::real32(0.1f)), u"0.1");
    // Whole reals up to where the general form turns to an exponent.
    EXPECT_EQ(toText(D(-999999999999999.0)), u"-999999999999999");
    EXPECT_EQ(toText(D(1e15)), u"1E+15");
    EXPECT_EQ(toText(Value::real32(1e7f)), u"1E+07");
}

TEST(TekkelValue, ComparisonRoundsTheDifferenceAndComparesTextByCodeUnit) {
    // The difference is rounded half to even before its sign is taken: 1.2 - 1 = 0.2 gives 0, 1.5
    // - 1 = 0.5 gives 0, and 2.5 - 1 = 1.5 rounds to 2, giving 1.
    EXPECT_EQ(compareValues(D(1.2), I(1)).sign, 0);
    EXPECT_EQ(compareValues(D(1.5), I(1)).sign, 0); // 0.5 rounds to the even 0
    EXPECT_EQ(compareValues(D(2.5), I(1)).sign, 1);
    EXPECT_EQ(compareValues(S(u"10"), I(9)).sign, 1); // numeric strings compare as numbers
    EXPECT_EQ(compareValues(D(-1e12), I(0)).sign, -1);
    auto c = compareValues(S(u"b"), S(u"a"));
    EXPECT_TRUE(c.valid);
    EXPECT_EQ(c.sign, 1);
    // "B" (0x42) sorts below "a" (0x61) because texts compare by code unit, with no case folding.
    EXPECT_EQ(compareValues(S(u"B"), S(u"a")).sign, -1);
    EXPECT_EQ(compareValues(S(u"a"), S(u"ab")).sign, -1);
    // Text that is no number against a number, null against anything, and O against text all give
    // an invalid comparison.
    EXPECT_FALSE(compareValues(S(u"a"), I(1)).valid);
    EXPECT_FALSE(compareValues(Value::null(), I(1)).valid);
    EXPECT_FALSE(compareValues(O, S(u"a")).valid);
}

// Texts that are no number compare unit by unit as u16string::compare does, whatever the length
// of their common start and however high their units (compared as unsigned).
TEST(TekkelValue, TextsOrderAsTheirCodeUnits) {
    // The fixed seed makes the same 20000 pairs run on every test run.
    std::mt19937 draw(7);
    // 0x8000 and 0xffff would be negative as signed 16-bit units, so they check that units compare
    // as unsigned.
    const char16_t units[] = {u'a', u'b', 0xe9, 0x8000, 0xffff};
    // Appends between 0 and 6 random units to start; every text begins with 'a', so none of them
    // reads as a number.
    const auto text = [&](std::u16string start) {
        for (auto n = draw() % 7; n > 0; --n)
            start += units[draw() % std::size(units)];
        return start;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::u16string common = text(u"a");
        const std::u16string a = text(common), b = text(common);
        // Reduces compare's result to -1, 0 or 1 to match the sign field.
        const int expected = (a.compare(b) > 0) - (a.compare(b) < 0);
        const Comparison c = compareValues(S(a), S(b));
        ASSERT_TRUE(c.valid);
        ASSERT_EQ(c.sign, expected) << i;
    }
}

// Texts that are numbers by what they start with (a blank, a sign, a point, a digit) compare as
// numbers, where their order as texts would differ; texts that are none compare as texts.
TEST(TekkelValue, TextsCompareAsNumbersByWhatTheyStartWith) {
    // "9" against "10" gives -1 only as numbers; as text it would be 1. "3x" gives 1 against "30",
    // its order as text, since as numbers 3 is less than 30.
    const struct {
        Value a, b;
        bool valid;
        int sign;
    } cases[] = {
        {S(u".9"), S(u"0.2"), true, 1}, {S(u" 7"), I(7), true, 0},
        {S(u"+30"), S(u"4"), true, 1},  {S(u"-2"), I(-3), true, 1},
        {S(u"9"), S(u"10"), true, -1},  {S(u"1e1"), I(9), true, 1},
        {S(u"-"), S(u"+"), true, 1},    {S(u""), S(u"a"), true, -1},
        {S(u"7"), S(u"3"), true, 1},    {S(u" "), S(u"0"), true, -1},
        {S(u"a"), S(u" 1"), true, 1},   {S(u"3x"), S(u"30"), true, 1},
        {S(u"-"), I(0), false, 0},      {S(u"-12"), S(u"-9"), true, -1},
        {S(u"0"), S(u"-0"), true, 0},   {S(u"70000"), L(69999), true, 1},
    };
    // The case index is printed so a failing row can be found.
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Comparison got = compareValues(cases[k].a, cases[k].b);
        EXPECT_EQ(std::pair(got.valid, got.sign), std::pair(cases[k].valid, cases[k].sign)) << k;
    }
}

TEST(TekkelValue, FlagRule) {
    // Flags fields are set in the order zero, negative, invalid; a string clears invalid, and a
    // text that is no number leaves negative as it was.
    Flags f{false, true, true};
    applyFlagRule(S(u"x"), f); // a string keeps negative
    EXPECT_FALSE(f.zero);
    EXPECT_TRUE(f.negative);
    EXPECT_FALSE(f.invalid);
    applyFlagRule(S(u""), f);
    EXPECT_TRUE(f.zero);
    applyFlagRule(S(u"-3"), f);
    EXPECT_FALSE(f.zero);
    EXPECT_TRUE(f.negative);
    applyFlagRule(O, f);
    EXPECT_TRUE(f.zero);
    EXPECT_FALSE(f.negative);
    f = {false, true, false};
    // Null sets invalid and leaves zero and negative untouched.
    applyFlagRule(Value::null(), f);
    EXPECT_TRUE(f.invalid);
    EXPECT_FALSE(f.zero);
    EXPECT_TRUE(f.negative);
    // Texts told by their leading digits: as their reading as numbers tells.
    for (const auto* t : {u"12", u"000", u"12+3", u"12 ", u"12 x", u"12.5", u"0e5", u"7)"}) {
        f = {false, true, false};
        applyFlagRule(S(t), f);
        double d = 0;
        const bool number = parseNumber(t, d);
        EXPECT_EQ(std::pair(f.zero, f.negative), std::pair(number && d == 0, !number || d < 0));
    }
}

TEST(TekkelValue, FloorAndSignKeepKindsAndNull) {
    Value out;
    // Floor keeps a real's kind (-2.5 floors to -3, a real32 stays a real32), a true becomes
    // I(-1), and a numeric string becomes a D.
    ASSERT_EQ(floorValue(D(-2.5), out), Status::Ok);
    EXPECT_EQ(out, D(-3));
    ASSERT_EQ(floorValue(Value::real32(2.7f), out), Status::Ok);
    EXPECT_EQ(out, Value::real32(2.0f));
    ASSERT_EQ(floorValue(B(true), out), Status::Ok);
    EXPECT_EQ(out, I(-1));
    ASSERT_EQ(floorValue(S(u"2.9"), out), Status::Ok);
    EXPECT_EQ(out, D(2));
    ASSERT_EQ(signValue(D(-0.25), out), Status::Ok);
    EXPECT_EQ(out, I(-1));
    // signValue passes null through as null with Ok, while a string that is no number is refused.
    ASSERT_EQ(signValue(Value::null(), out), Status::Ok);
    EXPECT_EQ(out, Value::null());
    EXPECT_EQ(signValue(S(u"?"), out), Status::Mismatch);
}

TEST(TekkelValue, SetTextTakesAnyPartOfItselfOrAnotherText) {
    const std::u16string whole = u"abcdefghijklmnopqrstuvwxyz0123";
    for (std::size_t size = 0; size <= whole.size(); size += 3) {
        for (std::size_t at = 0; at <= size; ++at) {
            for (std::size_t n = 0; at + n <= size; n += 2) {
                std::u16string text = whole.substr(0, size), other = u"xy";
                // The source view points into text itself, so setText must give the right part
                // even when source and target share one buffer.
                setText(text, std::u16string_view(text).substr(at, n));
                EXPECT_EQ(text, whole.substr(at, n)) << size << ' ' << at << ' ' << n;
                // other starts as "xy", so every length, including 0, is tested against a target
                // that already holds different text.
                setText(other, std::u16string_view(whole).substr(at, n));
                EXPECT_EQ(other, whole.substr(at, n));
            }
        }
    }
}
