// What the boxes accept and show: amounts, check digits, the key filter,
// the digit labels, and the display sizes.
#include <gtest/gtest.h>

#include "form6111/core/PageTables.h"
#include "form6111/core/cRes.h"
#include "form6111/core/mdlFemtar.h"
#include "platform/sys/keyboard.h"

namespace form6111::test {
namespace {

// Each case pairs typed text with what the box shows on leaving it; nullopt means the text is
// refused. Zero and empty both show blank, a leading plus is dropped, existing commas are kept,
// and a fraction is rounded, so 12.6 shows 13.
TEST(Entry, AmountBoxes) {
    struct Case { std::string typed; std::optional<std::string> shown; };
    const std::vector<Case> cases{
        {"1234567", "1,234,567"}, {"-2500", "-2,500"}, {"0", ""}, {"", ""}, {"+70", "70"},
        {"1,234", "1,234"}, {"12.6", "13"}, {"12a", std::nullopt}, {"1-2", std::nullopt}, {"-", std::nullopt},
        {".", std::nullopt}, {"1e5", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(AmountLeaveText(c.typed), c.shown) << c.typed;
    // Entering a box turns the shown text back into bare digits by taking the thousands commas
    // out.
    EXPECT_EQ(AmountEnterText("1,234,567"), "1234567");
    // The key filter passes digits, both signs and the control codes 8, 13 and 9. It refuses the
    // point and the comma, even though text that already holds them is accepted on leaving.
    for (int k : {int('0'), int('9'), int('-'), int('+'), 8, 13, 9}) EXPECT_TRUE(NumericKey(k)) << k;
    for (int k : {int('.'), int(','), int('a'), int(' ')}) EXPECT_FALSE(NumericKey(k)) << k;
}

// Identity numbers are padded with leading zeros to nine digits and then checked, so "18" and
// "000000018" both give "000000018". Changing only the last digit, as in 123456783, fails the
// check, and a lone space clears the box.
TEST(Entry, CheckDigits) {
    struct Case { std::string typed; bool deductions; std::optional<std::string> result; };
    const std::vector<Case> cases{
        {"18", false, "000000018"},       {"000000018", false, "000000018"}, {"000000019", false, std::nullopt},
        {"123456782", false, "123456782"}, {"123456783", false, std::nullopt}, {"12-3", false, std::nullopt},
        {" ", false, ""},
        // The deductions file: eight digits tested with "9" in front.
        {"00000019", true, "00000019"},    {"00000018", true, std::nullopt}, {"19", true, "00000019"}};
    // In the deductions file the padding is to eight digits, so "19" becomes "00000019", and the
    // check is run with "9" in front.
    for (const auto& c : cases) EXPECT_EQ(CheckDigitText(c.typed, c.deductions), c.result) << c.typed;
    // The field name given is placed in both lines of the message.
    EXPECT_EQ(CheckDigitMessage("ת.ז."), "מספר ת.ז. אינו חוקי\nהזן מספר ת.ז. כולל ספרת ביקורת");
    EXPECT_EQ(PadZeros("12345", 9), "000012345");
}

TEST(Entry, DigitLabels) {
    // Each character of the number becomes its own label; an index past the end of the input gives
    // an empty label.
    const auto d = ShowDigits("12345");
    EXPECT_EQ(d[0], "1");
    EXPECT_EQ(d[4], "5");
    EXPECT_EQ(d[5], "");
    EXPECT_EQ(ShowDigits("1234567890")[8], "9");
}

// At level 2 every design value is scaled by 0.75 and rounded, so 4450 becomes 3337.5 and then
// 3338, and 375 becomes 281.25 and then 281. ResControls is the new scale over the old one. Level
// 2 gives 0.75 from 1, level 1 gives 0.5/0.75, and level 3 gives 1/0.5 = 2, which is full size.
TEST(Sizes, PlacesComeFromTheLayout) {
    cRes r;
    const Rect design{4450, 9780, 3500, 375};
    r.ChangeRes(2);
    EXPECT_EQ(r.place(design), (Rect{3338, 7335, 2625, 281}));
    EXPECT_DOUBLE_EQ(r.ResControls, 0.75);
    r.ChangeRes(1);
    EXPECT_DOUBLE_EQ(r.ResControls, 0.5 / 0.75);
    r.ChangeRes(3);
    EXPECT_DOUBLE_EQ(r.ResControls, 2);
    EXPECT_EQ(r.place(design), design);
    EXPECT_DOUBLE_EQ(r.points(15.75), 15.75);
    // An unknown level leaves the values of level 3 in place.
    r.ChangeRes(7);  // kept values
    EXPECT_EQ(r.PageWidth, 992);
}

// The screen height decides the form height in these cases: 1024x600 gets the same 7500 as
// 800x600.
TEST(Sizes, WindowHeightByScreen) {
    struct Case { int w, h; double formHeight; };
    for (const auto& c : std::vector<Case>{{1024, 768, 9500}, {800, 600, 7500}, {1024, 600, 7500}, {1920, 1080, 9500}}) {
        cRes r(c.w, c.h);
        r.ChangeRes(2);
        EXPECT_EQ(r.FormHeight, c.formHeight) << c.w << "x" << c.h;
    }
    EXPECT_EQ(cRes().ScrlHeight(9500), 8000);
    cRes none;  // no screen to ask: the smallest desktop
    none.ChangeRes(2);
    EXPECT_EQ(none.FormHeight, 7500);
    EXPECT_EQ(cRes::StartupRes(), 2);
}

// The edges are half-open, so rectangles that only touch do not count as overlapping.
bool overlaps(const Rect& a, const Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}

// The drawn caption of the file-number digits stands clear of every box and
// label of its page, and line 570 stands where its printed line is.
TEST(Sizes, TheFileNumberCaptionIsClearOfTheBoxes) {
    const Rect caption = tikCaptionRect();
    // Page 1 is left out; every later page must carry the file-number digits.
    for (int n = 2; n <= kPageCount; ++n) {
        ASSERT_TRUE(page(n).digits) << n;
        for (const auto& g : page(n).groups) {
            for (size_t i = 0; i < g.boxes.size(); ++i) EXPECT_FALSE(overlaps(caption, boxRect(g, i))) << g.boxes[i].code;
            if (g.label != LabelKind::None) { EXPECT_FALSE(overlaps(caption, g.labelRect)) << g.labelName; }
        }
        for (const auto& t : page(n).totals) EXPECT_FALSE(overlaps(caption, t.rect)) << t.name;
        for (int i = 0; i < 9; ++i) EXPECT_FALSE(overlaps(caption, digitRect(i))) << i;
    }
    const auto& nos = page(5).groups.back();
    EXPECT_EQ(boxRect(nos, 5).left, 4605);
    EXPECT_EQ(boxRect(nos, 4).left, 4600);
}

TEST(Keyboard, HebrewOnlyWhereTheSessionHasBothLayouts) {
    using plat::sys::KeyboardLayout;
    using plat::sys::keyboardGroupFor;
    EXPECT_EQ(keyboardGroupFor("us,il", KeyboardLayout::Hebrew), 1);
    EXPECT_EQ(keyboardGroupFor("us,il", KeyboardLayout::English), 0);
    // The entries are trimmed of spaces and counted from zero, "de" included, so English is index
    // 2.
    EXPECT_EQ(keyboardGroupFor("de, il ,us", KeyboardLayout::English), 2);
    EXPECT_EQ(keyboardGroupFor("il", KeyboardLayout::Hebrew), std::nullopt);
    EXPECT_EQ(keyboardGroupFor("us", KeyboardLayout::English), std::nullopt);
    EXPECT_EQ(keyboardGroupFor("", KeyboardLayout::Hebrew), std::nullopt);
}

}  // namespace
}  // namespace form6111::test
