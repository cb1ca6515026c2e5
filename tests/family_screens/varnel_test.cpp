// Varnel19 and Varnel18: the nine input pages and the eight result pages of a
// large return.
#include <QLabel>

#include "annual/frame/pages/NishumInput.h"
#include "annual/frame/ui/PageForms.h"
#include "annual/results/pages/ResultPages.h"
#include "annual/results/pages/ResultPages6to8.h"
#include "annual/results/ui/ResultScreens.h"
#include "annual/results/ui/ResultScreens6to8.h"
#include "platform/sys/messages.h"
#include "screens.h"

namespace {

using namespace annual;
using familyscreens::faultsOf;

struct VarnelScreens : ::testing::TestWithParam<int> {
    void SetUp() override { testsupport::ensureApp(); }
    plat::sys::ScopedRecorder messages;
};

// Every input page filled as the largest return fills it: its texts apart
// from each other and from the rules, none on another's band, every caption at
// its design size (the feminine family status of page 1 included).
TEST_P(VarnelScreens, EveryInputPageKeepsItsTextsApart) {
    familyscreens::programLook();
    NishumInput n(GetParam());
    taxreturn::installInputForms(kPageBuilders);
    familyscreens::eachInputForm(n, [&](QWidget* form, int p) {
        familyscreens::fillLargest(form);
        const std::string page = "varnel" + std::to_string(GetParam() % 100) + "-input" + std::to_string(p);
        EXPECT_EQ(faultsOf(form, page), std::vector<std::string>{}) << page;
        EXPECT_EQ(familyscreens::bandFaults(form), std::vector<std::string>{}) << page;
        EXPECT_EQ(familyscreens::smallerCaptions(form), std::vector<std::string>{}) << page;
        familyscreens::emptyAmounts(form);
    });
    setPageFormFactory({});
    testsupport::settle();
}

// Every input page filled with texts at their typing limit: a box the user is
// not in shows its text from its start once the page opens, once the user has
// left it with the caret at the text's end, and once the page is turned away
// and back.
TEST_P(VarnelScreens, BoxesNotTypedInShowTheirTextsFromTheStart) {
    familyscreens::programLook();
    NishumInput n(GetParam());
    taxreturn::installInputForms(kPageBuilders);
    familyscreens::expectTextsFromTheirStart(n);
    setPageFormFactory({});
    testsupport::settle();
}

// The titles of the capital-gains and general-details pages and the column
// heads of the credits and payments pages in the face of their code labels;
// the filing head as on the other return program.
TEST_P(VarnelScreens, CaptionsInTheirDesignedLook) {
    using familyscreens::CaptionLook;
    const QColor purple(0x80, 0x00, 0x80), blue(0x00, 0x00, 0xFF), teal(0x00, 0x80, 0x80), none;
    const std::vector<CaptionLook> looks = {
        {1, "עבודה:", none, false, false},
        {1, "פרטי הגשה והמסייע", purple, true, false},
        {4, "ח. הכנסות מרווח הון ומשבח מקרקעין", blue, true, false, 8.25},
        {4, "סעיפים 31-33", teal, true, false, 8.25},
        {9, "א. פרטים כלליים", blue, true, false, 8.25},
        {7, "\"בן הזוג הרשום\"", purple, true, true, 8.25},
        {7, "בן/בת הזוג", purple, true, true, 8.25},
        {8, "מגיש הדו\"ח", purple, true, true, 8.25},
        {8, "בן/בת הזוג", purple, true, true, 8.25},
        {8, "סה\"כ", purple, true, true, 8.25},
    };
    NishumInput n(GetParam());
    taxreturn::installInputForms(kPageBuilders);
    familyscreens::eachInputForm(n, [&](QWidget* form, int p) {
        familyscreens::expectLooks(form, p, looks);
        for (const CaptionLook& c : looks) {
            if (c.page != p || c.points != 8.25) continue;
            EXPECT_EQ(familyscreens::captionOf({form}, QString::fromUtf8(c.text))->font().family(), "MS Sans Serif")
                << c.text;
        }
    });
    setPageFormFactory({});
    testsupport::settle();
}

// The eight result pages with every row shown and long figures in them.
struct VarnelResults : VarnelScreens {
    void SetUp() override {
        VarnelScreens::SetUp();
        installResultScreens(out, std::make_shared<ResultUi>(out, k, ResultWindowHooks{}));
    }
    void TearDown() override {
        out.HideScreen();
        testsupport::settle();
    }
    ResultForm* form(int page) {
        switch (page) {
        case 1: return dynamic_cast<CMainScreen&>(out.Main()).form();
        case 2: return dynamic_cast<CHachnasotScreen&>(out.Hachnasot()).form();
        case 3: return dynamic_cast<CNikuimScreen&>(out.Nikuim()).form();
        case 4: return dynamic_cast<CHishuvScreen&>(out.Hishuv()).form();
        case 5: return dynamic_cast<CMeyuchadScreen&>(out.Meyuchad()).form();
        case 6: return dynamic_cast<CZikuimScreen&>(out.Zikuim()).form();
        case 7: return dynamic_cast<CTashlumimScreen&>(out.Tashlumim()).form();
        case 8: return dynamic_cast<CBLScreen&>(out.BL()).form();
        default: return nullptr;
        }
    }
    struct Rows {
        static auto hachnasot() { return results::hachnasotRows(); }
        static auto nikuim() { return results::nikuimRows(); }
        static auto hishuv() { return results::hishuvRows(); }
        static auto meyuchad() { return results::meyuchadRows(); }
        static auto points() { return results::zikuimPointRows(); }
        static auto percents() { return results::zikuimPaymentRows(); }
        static auto tashlumim() { return results::tashlumimRows(); }
    };

    ConstVarnel k{GetParam() == 2019 ? yearValues2019() : yearValues2018()};
    NishumOutput out;
};

TEST_P(VarnelResults, EveryResultPageKeepsItsTextsApart) {
    familyscreens::fillResults(out, Rows{});
    for (int16_t p = 1; p <= 8; ++p) {
        ASSERT_NO_THROW(out.GoPage(p)) << p;
        ResultForm* f = form(p);
        ASSERT_NE(f, nullptr) << p;
        const std::string page = "varnel" + std::to_string(GetParam() % 100) + "-result" + std::to_string(p);
        EXPECT_EQ(faultsOf(f, page), std::vector<std::string>{}) << page;
        EXPECT_EQ(familyscreens::onTheRightEdge(f), std::vector<std::string>{}) << page;
    }
    EXPECT_TRUE(messages->shown().empty()) << (messages->shown().empty() ? "" : messages->last().text);
}

// Every negative figure of the result pages stands with its minus first, on
// the left of its digits, as in the boxes and on paper.
TEST_P(VarnelResults, NegativeFiguresShowTheirMinusOnTheLeft) {
    familyscreens::fillResults(out, Rows{});  // the least amount: every figure negative
    int negatives = 0;
    for (int16_t p = 1; p <= 8; ++p) {
        ASSERT_NO_THROW(out.GoPage(p)) << p;
        ResultForm* f = form(p);
        ASSERT_NE(f, nullptr) << p;
        EXPECT_EQ(familyscreens::minusFaults(f, negatives), std::vector<std::string>{}) << "page " << p;
    }
    EXPECT_GT(negatives, 0);
}

// The credits page's row captions and rate heads are as wide as their texts,
// their right edges where they are designed.
TEST_P(VarnelResults, CreditCaptionsAreAsWideAsTheirTexts) {
    familyscreens::fillResults(out, Rows{});
    ASSERT_NO_THROW(out.GoPage(6));
    ResultForm* f = form(6);
    ASSERT_NE(f, nullptr);
    f->show();
    testsupport::settle();
    const struct {
        const char* prefix;
        int count, right;
    } groups[] = {{"lblDet(", 13, 8880}, {"lblHead(0", 1, 7335}, {"lblHead(3", 1, 3495}};
    for (const auto& g : groups)
        for (int i = 0; i < g.count; ++i) {
            const QString name = g.count > 1 ? QString("%1%2)").arg(g.prefix).arg(i) : QString(g.prefix) + ")";
            auto* l = f->findChild<QLabel*>(name);
            ASSERT_NE(l, nullptr) << name.toStdString();
            EXPECT_EQ(l->width(), l->fontMetrics().horizontalAdvance(l->text()) + 2) << name.toStdString();
            EXPECT_EQ(l->geometry().right() + 1, plat::ui::px(g.right)) << name.toStdString();
        }
}

INSTANTIATE_TEST_SUITE_P(Years, VarnelScreens, ::testing::Values(2019, 2018));
INSTANTIATE_TEST_SUITE_P(Years, VarnelResults, ::testing::Values(2019, 2018));

}  // namespace
