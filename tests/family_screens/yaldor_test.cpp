// Yaldor: the nine input pages of each year 1999 to 2003 in the main window,
// and the result pages of a large return of each year.
#include <QApplication>
#include <QLabel>

#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/StartYear.h"
#include "multiyear/frame/YearConstants.h"
#include "multiyear/frame/ui/YaldorProgram.h"
#include "multiyear/results/ResultPages.h"
#include "multiyear/results/ui/ResultScreens.h"
#include "platform/sys/messages.h"
#include "screens.h"
#include "taxreturn/results/ui/ResultScreens.h"
#include "taxreturn/ui/InputForms.h"
#include "taxreturn/ui/MDIMain.h"
#include "tests/multiyear_frame_ui/family_fixture.h"

namespace multiyear {
namespace {

using familyscreens::faultsOf;

using YaldorScreens = uitest::Family;

TEST_F(YaldorScreens, EveryInputPageOfEveryYearKeepsItsTextsApart) {
    for (int year = 1999; year <= 2003; ++year) {
        SCOPED_TRACE(year);
        startYearHere(chooseYear(std::to_string(year)));
        taxreturn::MDIMain window(std::make_unique<YaldorProgram>(), gDBName);
        ASSERT_NO_THROW(window.Load());
        window.show();
        auto& n = *gNishumInput;
        familyscreens::eachInputForm(n, [&](QWidget* form, int p) {
            familyscreens::fillTotals(form);
            const std::string page = "yaldor" + std::to_string(year) + "-input" + std::to_string(p);
            EXPECT_EQ(faultsOf(form, page), std::vector<std::string>{}) << page;
        });
    }
}

// The pages' colours, weights and places as they are designed.
TEST_F(YaldorScreens, CaptionsInTheirDesignedLook) {
    using familyscreens::CaptionLook;
    const QColor purple(0x80, 0x00, 0x80), darkBlue(0x00, 0x00, 0x80), none;
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    const std::vector<CaptionLook> looks = {
        {1, "טלפונים :", none, false, false},
        {1, "מע\"מ :", none, false, false},
        {1, "ת.ז. :", darkBlue, false, false},
        {1, "\"בן הזוג הרשום\"", purple, true, true},
        {1, "פרטי הגשה והמסייע", purple, true, false},
        {2, "ב. פריסת מענק פרישה משנים קודמות :", darkBlue, false, false, 0, 5640},
        {5, "\"בן הזוג הרשום\"", purple, true, false},
        {5, "הסכום ששולם", purple, true, true},
        {5, "בסעיפים 43-41 יש לרשום סכום הניכוי המחושב :", purple, false, false},
        {6, "בן/בת הזוג", purple, false, false},
        {8, "סה\"כ תשלומים ע\"ח המס :", purple, false, false},
        {9, "הכנסותי בלבד", highlight, false, false},
        {9, "נישום בחברה משפחתית", highlight, false, false},
        {9, "לגבי הכנסתי מעסק/משלח יד עיקרי :", purple, false, false},
        {9, "דו\"ח תיאום אינפלצוני :", purple, false, false},
    };
    startYearHere(chooseYear("2003"));
    taxreturn::MDIMain window(std::make_unique<YaldorProgram>(), gDBName);
    ASSERT_NO_THROW(window.Load());
    window.show();
    auto& n = *gNishumInput;
    familyscreens::eachInputForm(n, [&](QWidget* form, int p) {
        familyscreens::expectLooks(form, p, looks);
        if (p == 2) {
            // The green rules of width 2 under the amount columns.
            int green = 0;
            for (auto* r : form->findChildren<plat::ui::RuleLine*>())
                if (r->colour() == QColor(0x00, 0x80, 0x00) && r->lineWidth() == 2) ++green;
            EXPECT_EQ(green, 2);
        }
    });
}

taxreturn::ResultYear yearView(int32_t year) {
    taxreturn::ResultYear y;
    y.year = year;
    y.NEKUDA = year == 2003 ? 2172 : 1980;
    return y;
}

struct Rows {
    static auto hachnasot() { return results::hachnasotRows(); }
    static auto nikuim() { return results::nikuimRows(); }
    static auto hishuv() { return results::hishuvRows(); }
    static auto meyuchad() { return results::meyuchadRows(); }
    static auto points() { return results::zikuimPointRows(); }
    static auto percents() { return results::zikuimPercentRows(); }
    static auto tashlumim() { return results::tashlumimRows(); }
};

QWidget* formOf(NishumOutput& out, int page) {
    switch (page) {
    case 1: return dynamic_cast<taxreturn::CMainScreen&>(out.Main()).form();
    case 2: return dynamic_cast<CHachnasotScreen&>(out.Hachnasot()).form();
    case 3: return dynamic_cast<CNikuimScreen&>(out.Nikuim()).form();
    case 4: return dynamic_cast<CHishuvScreen&>(out.Hishuv()).form();
    case 5: return dynamic_cast<CMeyuchadScreen&>(out.Meyuchad()).form();
    case 6: return dynamic_cast<CZikuimScreen&>(out.Zikuim()).form();
    case 7: return dynamic_cast<CTashlumimScreen&>(out.Tashlumim()).form();
    case 8: return dynamic_cast<taxreturn::CBLScreen&>(out.BL()).form();
    default: return nullptr;
    }
}

TEST(YaldorResults, EveryResultPageOfEveryYearKeepsItsTextsApart) {
    testsupport::ensureApp();
    plat::sys::ScopedRecorder rec;
    for (int32_t year : {1999, 2002, 2003}) {
        NishumOutput out{yearView};
        installResultScreens(out, std::make_shared<ResultUi>(
                                      out, std::function<taxreturn::ResultYear()>([year] { return yearView(year); }),
                                      taxreturn::ResultWindowHooks{}));
        familyscreens::fillResults(out, Rows{});
        for (int16_t p = 1; p <= 8; ++p) {
            ASSERT_NO_THROW(out.GoPage(p)) << p;
            QWidget* f = formOf(out, p);
            ASSERT_NE(f, nullptr) << year << " " << p;
            const std::string page = "yaldor" + std::to_string(year) + "-result" + std::to_string(p);
            EXPECT_EQ(faultsOf(f, page), std::vector<std::string>{}) << page;
        }
        out.HideScreen();
        testsupport::settle();
    }
    EXPECT_TRUE(rec->shown().empty()) << (rec->shown().empty() ? "" : rec->last().text);
}

}  // namespace
}  // namespace multiyear
