/*
 * Checks Variant conversions, their numbered errors and Nz against fixed cases.
 */
#include "platform/value/value.h"

#include <gtest/gtest.h>

namespace {

using namespace plat;

// Numbers round half to even, text is read as parseNumber reads it, True converts to -1, and an
// empty Variant to 0, empty text or no date.
TEST(VariantConversions, Values) {
    EXPECT_EQ(Variant(2.5).toLong(), 2);
    EXPECT_EQ(Variant(3.5).toInt(), 4);
    EXPECT_EQ(Variant(-2.5).toLong(), -2);
    EXPECT_EQ(Variant("1,234-").toLong(), -1234);
    EXPECT_EQ(Variant("2.5").toLong(), 2);
    EXPECT_EQ(Variant(true).toLong(), -1);
    EXPECT_EQ(Variant(true).toDouble(), -1);
    EXPECT_EQ(Variant().toLong(), 0);
    EXPECT_EQ(Variant().toString(), "");
    EXPECT_TRUE(Variant().toDate().isNone());
    EXPECT_EQ(Variant(int16_t(7)).toDouble(), 7);
    EXPECT_EQ(Variant(DateSerial(2019, 12, 31)).toLong(), 43830);

    EXPECT_EQ(Variant(true).toString(), "True");
    EXPECT_EQ(Variant(0.1 + 0.2).toString(), "0.3");
    EXPECT_EQ(Variant(int32_t(-5)).toString(), "-5");
    EXPECT_EQ(Variant(DateSerial(2019, 12, 31)).toString(), "31/12/2019");

    // Text converts to a Boolean either as a word in any case or as a number.
    EXPECT_TRUE(Variant("true").toBool());
    EXPECT_FALSE(Variant("FALSE").toBool());
    EXPECT_TRUE(Variant("-1").toBool());
    EXPECT_FALSE(Variant(0.0).toBool());

    EXPECT_EQ(Variant("31/12/2019").toDate(), DateSerial(2019, 12, 31));
    EXPECT_EQ(Variant(43830.0).toDate(), DateSerial(2019, 12, 31));
}

// Null raises 94 for each of the four conversions, unreadable text 13 and values out of range 6; a
// number past the calendar gives 6 here, where DateSerial past year 9999 gives 5.
TEST(VariantConversions, Errors) {
    struct Case {
        const char* what;
        void (*f)();
        int error;
    } cases[] = {
        {"Null to Long", [] { Variant(Null{}).toLong(); }, 94},
        {"Null to text", [] { Variant(Null{}).toString(); }, 94},
        {"Null to Boolean", [] { Variant(Null{}).toBool(); }, 94},
        {"Null to date", [] { Variant(Null{}).toDate(); }, 94},
        {"letters to Long", [] { Variant("abc").toLong(); }, 13},
        {"empty text to Double", [] { Variant("").toDouble(); }, 13},
        {"letters to Boolean", [] { Variant("yes").toBool(); }, 13},
        {"impossible date", [] { Variant("31/02/2019").toDate(); }, 13},
        {"Long past its top", [] { Variant(2147483648.0).toLong(); }, 6},
        {"text past the Long's top", [] { Variant("2147483648").toLong(); }, 6},
        {"Integer past its top", [] { Variant(int32_t(40000)).toInt(); }, 6},
        {"text beyond the double range", [] { Variant("1e999").toDouble(); }, 6},
        {"number beyond the calendar", [] { Variant(1e10).toDate(); }, 6},
    };
    for (const auto& c : cases) {
        try {
            c.f();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const NumberedError& e) {
            EXPECT_EQ(e.number(), c.error) << c.what;
            // The text must match errorDescription for the same number.
            EXPECT_EQ(e.description(), errorDescription(c.error)) << c.what;
        }
    }
}

// Null and an empty Variant are replaced, but empty text stays as a value of its own.
TEST(VariantConversions, NzReplacesNullAndEmpty) {
    EXPECT_EQ(Nz(Variant(Null{}), Variant(int32_t(0))), Variant(int32_t(0)));
    EXPECT_EQ(Nz(Variant(), Variant("x")), Variant("x"));
    EXPECT_EQ(Nz(Variant(""), Variant("x")), Variant(""));
    EXPECT_EQ(Nz(Variant(int32_t(5)), Variant(int32_t(0))), Variant(int32_t(5)));
}

}  // namespace
