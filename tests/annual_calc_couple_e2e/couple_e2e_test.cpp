// A couple's return typed page by page and computed with F2: the joint rent
// of a registered spouse with a business loss is taxed, and the joint
// computation sets off the insurance and the wife's study fund.
#include <QAbstractButton>
#include <QLabel>

#include "e2e_fixture.h"

namespace e2e_test {
namespace {

class CoupleProgram : public ProgramTest {
protected:
    // Types the return, makes sure the couple is resident (page 6) and computes.
    void typeAndCompute(std::span<const Typed> typed, std::span<const Clicked> clicked) {
        typeReturn(typed, clicked);
        residentThenCompute();
    }
};

const Clicked kMarried[] = {{1, "isMale"}, {1, "isNasuy"}, {9, "isMeAndBZ"}, {9, "isTlutNo"}};

// His business loss 10,000 and the couple's rent 200,000, the wife without
// income: the rent is his, 190,000 at 31 % = 58,900 - 2.25 points (5,886) =
// 53,014, in a single computation (before: a joint one with no tax).
const Typed kLoss[] = {
    {1, "IDM", "123456782"}, {1, "LastNameM", "לוי"}, {1, "FirstNameM", "דוד"},
    {2, "N150", "-10000"},   {2, "N059", "200000"},
};

TEST_F(CoupleProgram, TheJointRentOfARegisteredSpouseWithALossIsTaxed) {
    typeAndCompute(kLoss, kMarried);
    EXPECT_EQ(w().output().Main().MasMagiaM, 53014);
    EXPECT_EQ(resultLabel("MasMagiaM"), "53,014");
    EXPECT_EQ(caption(), "ג.ט.ק. 2019 - דוד לוי - חישוב יחיד");
}

// His business 200,000 with insurance 5,000; her business 20,000 and salary
// 10,000, study fund 2,000 and oil investment 60,000: joint, 230,000 less
// 60,000, 5,000 and 900 = 164,100: 7,572 + 4,603 + 55,500 at 20 % (11,100) =
// 23,275 - 4 points (10,464) = 12,811 (before: 13,991 on 170,000).
const Typed kJoint[] = {
    {1, "IDM", "123456782"}, {1, "LastNameM", "לוי"}, {1, "FirstNameM", "דוד"},
    {2, "N150", "200000"},   {2, "N170", "20000"},   {2, "N172", "10000"},
    {5, "N112", "5000"},     {5, "N137", "2000"},    {5, "N117", "60000"},
};

TEST_F(CoupleProgram, TheJointComputationSetsOffTheInsuranceAndHerStudyFund) {
    typeAndCompute(kJoint, kMarried);
    EXPECT_EQ(w().output().Main().MasMagiaM, 12811);
    EXPECT_EQ(resultLabel("MasMagiaM"), "12,811");
    EXPECT_EQ(caption(), "ג.ט.ק. 2019 - דוד לוי - חישוב מאוחד");
}

}  // namespace
}  // namespace e2e_test
