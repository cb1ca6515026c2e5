// A stored value reaches a member only when its box shows it and gives it back
// as stored; any other is unreadable (it raises, for the open to name the box).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "lib/PageTable.h"

namespace {

using plat::Variant;
namespace detail = lib::detail;

// Runs each stored Variant through read. A case with a value must read as that value, and a case
// with none must raise plat::NumberedError. The trace names the reader and the case's place
// counted from 1.
template <class T, class Read>
void expectReads(const char* what, const std::vector<std::pair<Variant, std::optional<T>>>& cases, Read read) {
    int row = 0;
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(std::string(what) + ", case " + std::to_string(++row));
        if (expected) {
            EXPECT_EQ(read(stored), *expected);
        } else {
            EXPECT_THROW(read(stored), plat::NumberedError);
        }
    }
}

TEST(StoredValues, AWholeNumberIsTakenOnlyAsItIsStored) {
    const double inf = std::numeric_limits<double>::infinity();
    // A double passes dbLong only when it is whole and inside the 32-bit range, as 2147483647.0
    // and -2147483648.0 are; 2147483648.0, fractions, 1e300, infinity and NaN raise. Unlike
    // Str2Long, 2.5 is refused, not rounded. Null and a blank text read as 0, and a text with
    // thousands separators reads as its amount.
    expectReads<int32_t>("long",
                         {
                             {Variant(plat::Null{}), 0},
                             {Variant(std::string("  ")), 0},
                             {Variant(int32_t{-1}), -1},
                             {Variant(2147483647.0), 2147483647},
                             {Variant(-2147483648.0), std::numeric_limits<int32_t>::min()},
                             {Variant(12.0), 12},
                             {Variant(std::string("1,234")), 1234},
                             {Variant(2147483648.0), std::nullopt},
                             {Variant(1.5), std::nullopt},
                             {Variant(2.5), std::nullopt},
                             {Variant(1e300), std::nullopt},
                             {Variant(inf), std::nullopt},
                             {Variant(std::nan("")), std::nullopt},
                             {Variant(std::string("NaN")), std::nullopt},
                             {Variant(std::string("xx")), std::nullopt},
                         },
                         detail::dbLong);
    // dbInt keeps the 16-bit range: 32767 and -32768 pass, 32768 raises, and so does 2958465.0,
    // the serial the date test reads as 31/12/9999.
    expectReads<int16_t>("int",
                         {
                             {Variant(32767.0), int16_t{32767}},
                             {Variant(int32_t{-32768}), int16_t{-32768}},
                             {Variant(int32_t{32768}), std::nullopt},
                             {Variant(2958465.0), std::nullopt},
                             {Variant(0.5), std::nullopt},
                         },
                         detail::dbInt);
}

TEST(StoredValues, AFlagIsZeroOneOrTheMinusOneOfOlderFiles) {
    // Only 0, 1 and -1, the booleans and the texts "True" and "no" are shown read. 2, 12, 1.5, a
    // huge double and infinity raise rather than count as true.
    expectReads<bool>("flag",
                      {
                          {Variant(plat::Null{}), false},
                          {Variant(false), false},
                          {Variant(true), true},
                          {Variant(int32_t{0}), false},
                          {Variant(int32_t{1}), true},
                          {Variant(int32_t{-1}), true},
                          {Variant(1.0), true},
                          {Variant(std::string("True")), true},
                          {Variant(std::string("no")), false},
                          {Variant(int32_t{12}), std::nullopt},
                          {Variant(int32_t{2}), std::nullopt},
                          {Variant(1.5), std::nullopt},
                          {Variant(9.223372036854776e18), std::nullopt},
                          {Variant(std::numeric_limits<double>::infinity()), std::nullopt},
                          {Variant(std::string("xx")), std::nullopt},
                      },
                      detail::dbBool);
}

// The date box shows dd/mm/yyyy: 1/1/100 to 31/12/9999, whole days.
TEST(StoredValues, ADateIsTakenWithinTheDaysTheDateBoxShows) {
    using D = plat::Date;
    // The serial range runs from -657434 (1/1/100) to 2958465 (31/12/9999). One day past either
    // end raises, as does a Date already holding a serial outside it. ISO and dd/mm/yyyy texts
    // read, and a time part passes only at midnight. Small serials such as 12 and -1 come back
    // unchanged, and a boolean raises.
    expectReads<D>("date",
                   {
                       {Variant(plat::Null{}), D{}},
                       {Variant(std::string("")), D{}},
                       {Variant(std::string("2019-05-01")), plat::DateSerial(2019, 5, 1)},
                       {Variant(std::string("01/05/2019")), plat::DateSerial(2019, 5, 1)},
                       {Variant(std::string("2019-05-01 00:00:00")), plat::DateSerial(2019, 5, 1)},
                       {Variant(int32_t{12}), D{12}},
                       {Variant(int32_t{-1}), D{-1}},
                       {Variant(2958465.0), plat::DateSerial(9999, 12, 31)},
                       {Variant(-657434.0), plat::DateSerial(100, 1, 1)},
                       {Variant(D{43831}), D{43831}},
                       {Variant(2958466.0), std::nullopt},
                       {Variant(-657435.0), std::nullopt},
                       {Variant(1577836800.0), std::nullopt},
                       {Variant(D{1577836800}), std::nullopt},
                       {Variant(1e300), std::nullopt},
                       {Variant(-1e300), std::nullopt},
                       {Variant(9.223372036854776e18), std::nullopt},
                       {Variant(std::numeric_limits<double>::infinity()), std::nullopt},
                       {Variant(1.5), std::nullopt},  // noon of 31/12/1899: the box has no time of day
                       {Variant(std::string("2019-05-01 12:00:00")), std::nullopt},
                       {Variant(std::string("2019-02-30")), std::nullopt},
                       {Variant(std::string("xx")), std::nullopt},
                       {Variant(true), std::nullopt},
                   },
                   detail::dbDate);
}

// A Hebrew text comes back as stored and Null as empty; a lone 0xFF byte, which never occurs in
// UTF-8, raises.
TEST(StoredValues, ATextMustBeUtf8) {
    EXPECT_EQ(detail::dbWholeText(Variant(std::string("שלום"))), "שלום");
    EXPECT_EQ(detail::dbWholeText(Variant(plat::Null{})), "");
    EXPECT_THROW(detail::dbWholeText(Variant(std::string("\xFF"))), plat::NumberedError);
}

}  // namespace
