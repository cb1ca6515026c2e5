// Pages 3 to 5 with their forms: a return typed on the forms survives saving
// and reopening, and the printed amounts of the property page.
#include <QLabel>

#include "taxreturn/pages/YearlyDb.h"
#include "forms_fixture.h"
#include "platform/print/recording.h"
#include "platform/ui/masked_edit.h"
#include "tests/annual_pages/YearlyDbFixture.h"

using namespace annual;
using namespace formstest;

namespace {

struct Typed {
    int page;
    const char* box;
    const char* text;   // as typed
    const char* shown;  // as the box shows it after reopening
};

// Boxes of pages 3 to 5 in both stored tables.
const Typed kTyped[] = {
    {3, "N061", "-1234", "1,234-"},  {3, "N067", "5000", "5,000"},  {3, "AcheretRate", "12", "12"},
    {3, "N342", "7", "7"},           {4, "N054", "3", "3"},         {4, "Kizva", "1000", "1,000"},
    {4, "N309", "200", "200"},       {4, "N187", "9", "9"},         {5, "N112", "1500", "1,500"},
    {5, "N249", "2,500", "2,500"},
};

TEST_F(FormsTest, AReturnTypedOnPagesThreeToFiveReopensWithTheSameValues) {
    annual::testing::YearlyDbFolder folder;
    n.setDBName(folder.file());
    n.Pratim().IDM = "123456782";
    for (int page = 3; page <= 5; ++page) {
        n.GoPage(page);
        for (const Typed& t : kTyped)
            if (t.page == page) type(t.box, t.text);
        if (page == 4) type("AcherotText", " מלגה ");
    }
    ASSERT_TRUE(n.SaveNishum());
    EXPECT_EQ(n.Nikuim().N249, 2500);  // the page on screen was taken over

    NishumInput other{2019};
    other.setDBName(folder.file());
    other.OpenNishum("123456782");
    EXPECT_EQ(other.Rechush().N061, -1234);
    EXPECT_EQ(other.Rechush().N067, 5000);
    EXPECT_EQ(other.Pturot().N209, 1200);
    EXPECT_EQ(other.Pturot().AcherotText, "מלגה");
    EXPECT_EQ(other.Nikuim().N249, 2500);

    n.OpenNishum("123456782");
    for (int page = 3; page <= 5; ++page) {
        n.GoPage(page);
        for (const Typed& t : kTyped)
            if (t.page == page) {
                EXPECT_EQ(box(t.box)->text8(), t.shown) << t.box;
            }
        if (page == 4) {
            EXPECT_EQ(caption("N209"), "1,200");
        }
    }
}

TEST_F(FormsTest, TheExemptTotalAndTheDeductionCodesKeepTheirOwnLook) {
    n.GoPage(4);
    const QLabel* total = form()->label("N209");
    EXPECT_EQ(total->backgroundRole(), QPalette::Base);
    EXPECT_TRUE(total->autoFillBackground());

    // The code labels of the deductions are 495 x 255 beside boxes 315 high.
    n.GoPage(5);
    int codes = 0;
    for (const QLabel* l : form()->findChildren<QLabel*>()) {
        if (l->text() != QStringLiteral("112:") && l->text() != QStringLiteral("249:")) continue;
        ++codes;
        EXPECT_EQ(l->size(), QSize(33, 17)) << l->text().toStdString();
    }
    EXPECT_EQ(codes, 2);
    EXPECT_EQ(box("N112")->height(), 21);
}

TEST_F(FormsTest, PropertyAmountsPrintAfterTheirCodes) {
    n.Rechush().N061 = -1234;
    n.Rechush().AcheretRate = 12;
    plat::print::RecordingJobs jobs(95, 10000);
    n.GoPage(3);
    n.PrintNishum(true);
    const auto& rec = jobs.last();
    ASSERT_EQ(rec.find("061: 1,234-").size(), 1u);
    EXPECT_DOUBLE_EQ(rec.find("061: 1,234-").front().col, 30);
    ASSERT_EQ(rec.find("214: ").size(), 1u);  // zero: the code and nothing after it
    EXPECT_DOUBLE_EQ(rec.find("214: ").front().col, 50);
    EXPECT_EQ(rec.find("25. אחרת בשיעור מס מוגבל 12%").size(), 1u);
}

}  // namespace
