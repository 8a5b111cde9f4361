/*
 * Tests the ledger's number conversions: integer reading and writing within 32 bits, quotients in
 * general format with the regional separator, decimals read under either separator, two-decimal
 * rounding for the status-bar percentages, and the full stop of error boxes. Failures are compared
 * by their message text through errorOf, so the French messages are part of what is tested.
 */
#include <gtest/gtest.h>

#include "error_of.h"
#include "ledger/numbers.h"

using namespace vardo;
using vardo::testing::errorOf;

namespace {

struct FigureCase {
    const char* row;
    const char* text;
    std::int32_t value;
};

// Leading spaces and a single sign are accepted, "00" reads as 0, and both int32 bounds read
// exactly.
TEST(ReadFigure, AcceptsLeadingSpacesSignAndDigits) {
    const FigureCase cases[] = {
        {"plain", "12500", 12500},         {"leading spaces", "  42", 42},
        {"plus sign", "+7", 7},            {"minus sign", "-15", -15},
        {"double zero", "00", 0},          {"largest", "2147483647", 2147483647},
        {"smallest", "-2147483648", INT32_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(readFigure(c.text), c.value) << c.row;
}

TEST(ReadFigure, RejectsAnythingElseWithTheFieldText) {
    // Blank text, a lone sign, trailing letters or spaces, a decimal comma, hex, a value one past
    // either int32 bound and a twenty-digit number are all rejected. The message quotes the text
    // as given, even when that text is empty.
    const char* bad[] = {"", " ", "-", "12a", "1 ", "1,5", "0x10", "2147483648", "-2147483649",
                         "99999999999999999999"};
    for (const char* text : bad)
        EXPECT_EQ(errorOf([&] { readFigure(text); }),
                  std::string("'") + text + "' n'est pas une valeur entière correcte")
            << text;
}

TEST(WriteFigure, PlainDecimalAndOverflow) {
    EXPECT_EQ(writeFigure(-15), "-15");
    EXPECT_EQ(writeFigure(0), "0");
    // A value one past either int32 bound, computed in 64 bits, fails with an overflow message
    // instead of wrapping.
    EXPECT_EQ(errorOf([] { writeFigure(std::int64_t{INT32_MAX} + 1); }), "Débordement d'entier");
    EXPECT_EQ(errorOf([] { writeFigure(std::int64_t{INT32_MIN} - 1); }), "Débordement d'entier");
}

struct QuotientCase {
    const char* row;
    std::int32_t numerator, denominator;
    const char* comma;
    const char* point;
};

TEST(WriteQuotient, GeneralFormatWithTheRegionalSeparator) {
    // At most 15 significant digits are written, without trailing zeros, so 2/3 rounds its last
    // digit up to 7. 1E-5 stays in fixed notation, while 1,5E-6 switches to an exponent.
    // 1000000001/1024 is 976562,5009765625, an exact half at the sixteenth digit, and it rounds up
    // to ...563.
    const QuotientCase cases[] = {
        {"whole", 15000, 15000, "1", "1"},
        {"zero", 0, 5, "0", "0"},
        {"half", 1, 2, "0,5", "0.5"},
        {"third", 1000, 3000, "0,333333333333333", "0.333333333333333"},
        {"two thirds", 2, 3, "0,666666666666667", "0.666666666666667"},
        {"0,6", 9000, 15000, "0,6", "0.6"},
        {"negative", -1, 4, "-0,25", "-0.25"},
        {"smallest fixed", 1, 100000, "0,00001", "0.00001"},
        {"below fixed", 3, 2000000, "1,5E-6", "1.5E-6"},
        {"large", 2147483647, 1, "2147483647", "2147483647"},
        {"exact half at the 16th digit", 1000000001, 1024, "976562,500976563", "976562.500976563"},
        {"carry into a new digit", 999999999, 1000000000, "0,999999999", "0.999999999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writeQuotient(c.numerator, c.denominator, ','), c.comma) << c.row;
        EXPECT_EQ(writeQuotient(c.numerator, c.denominator, '.'), c.point) << c.row;
    }
}

TEST(WriteQuotient, ZeroDivisorFailsWithTheTwoTexts) {
    // A nonzero value over zero and zero over zero fail with different messages.
    EXPECT_EQ(errorOf([] { writeQuotient(5, 0, ','); }), "Division par zéro en virgule flottante");
    EXPECT_EQ(errorOf([] { writeQuotient(0, 0, ','); }), "Opération en virgule flottante incorrecte");
}

TEST(ReadDecimal, LocaleSeparatorAndFailures) {
    EXPECT_DOUBLE_EQ(static_cast<double>(readDecimal("0,6", ',')), 0.6);
    EXPECT_DOUBLE_EQ(static_cast<double>(readDecimal("0.6", '.')), 0.6);
    EXPECT_DOUBLE_EQ(static_cast<double>(readDecimal("-1,5E-6", ',')), -1.5e-6);
    // Surrounding spaces are accepted.
    EXPECT_DOUBLE_EQ(static_cast<double>(readDecimal(" 1 ", ',')), 1.0);
    // A year saved under another locale.
    EXPECT_DOUBLE_EQ(static_cast<double>(readDecimal("0.6", ',')), 0.6);
    EXPECT_DOUBLE_EQ(static_cast<double>(readDecimal("0,6", '.')), 0.6);
    // Empty text, letters, a second separator of either kind, an exponent with no mantissa and an
    // exponent with no digits are all rejected.
    for (const char* bad : {"", "abc", "1,2,3", "1.2,3", "E5", "1E"})
        EXPECT_EQ(errorOf([&] { readDecimal(bad, ','); }),
                  std::string("'") + bad + "' n'est pas une valeur en virgule flottante correcte")
            << bad;
}

TEST(RoundTwoDecimals, HalvesGoToTheEvenNeighbour) {
    // An exact half at the third decimal goes to the even hundredth, so 0,125 becomes 0,12 and
    // 0,375 becomes 0,38. A residue far below a hundredth leaves 60 whole.
    EXPECT_EQ(formatGeneral(roundTwoDecimals(0.125L), ','), "0,12");
    EXPECT_EQ(formatGeneral(roundTwoDecimals(0.375L), ','), "0,38");
    EXPECT_EQ(formatGeneral(roundTwoDecimals(33.3333333333333L), ','), "33,33");
    EXPECT_EQ(formatGeneral(roundTwoDecimals(60.0000000000001L), ','), "60");
}

// The percentages of the status bar: two decimals at most, an exact half to the even neighbour.
TEST(WriteHundredths, RoundsToTwoDecimalsAndDropsTrailingZeros) {
    struct Row {
        const char* name;
        long double value;
        char separator;
        const char* text;
    };
    // Besides the half-to-even cases, trailing zeros are dropped and a negative value that rounds
    // to zero prints "0" with no sign. 1E20 falls back to general format.
    for (const Row& row : {
             Row{"whole", 60.0L, ',', "60"},
             Row{"zero", 0.0L, ',', "0"},
             Row{"one decimal", 0.5L, ',', "0,5"},
             Row{"two decimals", 33.25L, ',', "33,25"},
             Row{"cut after two decimals", 33.3333333333333L, ',', "33,33"},
             Row{"rounded up past two decimals", 66.6666666666667L, ',', "66,67"},
             Row{"half down to even", 0.125L, ',', "0,12"},
             Row{"half up to even", 0.375L, ',', "0,38"},
             Row{"half to even whole", 2.005L - 0.000000000000000001L, ',', "2"},
             Row{"tenth's trailing zero dropped", 12.10L, ',', "12,1"},
             Row{"negative", -50.0L, ',', "-50"},
             Row{"negative half to even", -0.125L, ',', "-0,12"},
             Row{"negative thousands", -25726.1234L, ',', "-25726,12"},
             Row{"tiny negative is zero", -0.001L, ',', "0"},
             Row{"point separator", 57619.0L / 100, '.', "576.19"},
             Row{"huge falls back to the general format", 1e20L, ',', "1E20"},
         })
        EXPECT_EQ(writeHundredths(row.value, row.separator), row.text) << row.name;
}

// The stop is added when the last character sorts after '.', so 'n', 'e' and '5' get one, while
// '.' and '!' do not.
TEST(ErrorBox, FullStopAppendedWhenLastCharacterSortsAfterIt) {
    EXPECT_EQ(errorBoxText("Disque plein"), "Disque plein.");
    EXPECT_EQ(errorBoxText("'' n'est pas une valeur entière correcte"),
              "'' n'est pas une valeur entière correcte.");
    EXPECT_EQ(errorBoxText("Fini."), "Fini.");
    EXPECT_EQ(errorBoxText("Quoi !"), "Quoi !");
    EXPECT_EQ(errorBoxText("Erreur E/S 5"), "Erreur E/S 5.");
}

}  // namespace
