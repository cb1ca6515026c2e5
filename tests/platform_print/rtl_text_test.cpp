// Where a figure's minus is put for the direction its text is laid out in,
// and the texts that are no figure and stay as they are.
#include <gtest/gtest.h>

#include "platform/print/rtl_text.h"

namespace {

using plat::print::figureWithMinusOnTheLeft;

TEST(FigureMinus, MovesToTheEndThatStandsOnTheLeft) {
    const struct {
        const char* text;
        const char* rightToLeft;  // the string laid out right to left
        const char* leftToRight;  // and left to right
    } cases[] = {
        {"-3,000.00", "3,000.00-", "-3,000.00"},
        {"1,234-", "1,234-", "-1,234"},
        {"  -470,772.88 ", "  470,772.88- ", "  -470,772.88 "},
        {"-5", "5-", "-5"},
        // No figure, or no negative one: as it is.
        {"1,234", "1,234", "1,234"},
        {"1999-2003", "1999-2003", "1999-2003"},
        {"03-1234567", "03-1234567", "03-1234567"},
        {"-5-", "-5-", "-5-"},
        {"--5", "--5", "--5"},
        {"-", "-", "-"},
        {"12/03/2019", "12/03/2019", "12/03/2019"},
        {"= 25 % X", "= 25 % X", "= 25 % X"},
        {"שבח -5", "שבח -5", "שבח -5"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(figureWithMinusOnTheLeft(QString::fromUtf8(c.text), Qt::RightToLeft), QString::fromUtf8(c.rightToLeft));
        EXPECT_EQ(figureWithMinusOnTheLeft(QString::fromUtf8(c.text), Qt::LeftToRight), QString::fromUtf8(c.leftToRight));
    }
}

}  // namespace
