// Yaldor: the nine input pages of each year 1999 to 2003 in the main window,
// and the result pages of a large return of each year.
#include <QAbstractButton>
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

// Runs `visit` with the input of each year 1999 to 2003, its main window
// shown as the program starts it.
template <class Visit>
void eachYear(const Visit& visit) {
    familyscreens::programLook();
    for (int year = 1999; year <= 2003; ++year) {
        SCOPED_TRACE(year);
        startYearHere(chooseYear(std::to_string(year)));
        taxreturn::MDIMain window(std::make_unique<YaldorProgram>(), gDBName);
        ASSERT_NO_THROW(window.Load());
        window.show();
        visit(*gNishumInput, year);
    }
}

// Every input page of every year filled as the largest return fills it: its
// texts apart from each other and from the rules, none on another's band,
// every caption at its design size (the feminine family status included).
TEST_F(YaldorScreens, EveryInputPageOfEveryYearKeepsItsTextsApart) {
    eachYear([](NishumInput& n, int year) {
        familyscreens::eachInputForm(n, [&](QWidget* form, int p) {
            familyscreens::fillLargest(form);
            const std::string page = "yaldor" + std::to_string(year) + "-input" + std::to_string(p);
            EXPECT_EQ(faultsOf(form, page), std::vector<std::string>{}) << page;
            EXPECT_EQ(familyscreens::bandFaults(form), std::vector<std::string>{}) << page;
            EXPECT_EQ(familyscreens::smallerCaptions(form), std::vector<std::string>{}) << page;
            familyscreens::emptyAmounts(form);
        });
    });
}

// Every input page of every year with texts at their typing limit shows a
// text the user is not in from its start, after an open, a leave and a page
// turn (the other-sources text of the exempt-income page among them).
TEST_F(YaldorScreens, BoxesNotTypedInShowTheirTextsFromTheStart) {
    eachYear([](NishumInput& n, int) { familyscreens::expectTextsFromTheirStart(n); });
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

// The controls this program places otherwise than the annual return, at
// their places on the form (twips; -1: not checked): the option buttons of
// page 1, the rows of page 3 with the rate box of item 23 (its caption clear of
// the box), item 24's count boxes of page 4, the item captions of page 5 (the
// longer ones further left). The captions among them, the feminine family
// status included, are drawn at their design size.
TEST_F(YaldorScreens, ControlsAtTheirDesignedPlaces) {
    familyscreens::programLook();
    const struct {
        int page;
        const char* name;
        int left, width, height;
    } places[] = {
        {1, "isMale", 6000, -1, -1},          {1, "isFemale", 5040, -1, -1},     {1, "isRavak", 3840, -1, -1},
        {1, "isNasuy", 3240, -1, -1},         {1, "isAlman", 2400, -1, -1},      {1, "isGarush", 960, -1, -1},
        {3, "lblDet(0)", 6360, 2475, 255},    {3, "Label35(39)", 5760, 495, 255}, {3, "N059", 4440, 1305, 255},
        {3, "lblDet(15)", 6600, -1, 255},     {3, "AcheretRate", 6150, 345, 255},
        {4, "N054", 5400, 345, 255},          {4, "N254", 3240, 345, 255},       {4, "N354", 1080, 345, 255},
        {5, "lblDet(0)", 5520, 3195, -1},     {5, "lblDet(9)", 5520, 3195, -1},  {5, "lblDet(2)", 4800, 3915, -1},
        {5, "lblDet(10)", 4800, 3915, -1},    {5, "lblDet(11)", 4800, 3915, -1},
    };
    startYearHere(chooseYear("2003"));
    taxreturn::MDIMain window(std::make_unique<YaldorProgram>(), gDBName);
    ASSERT_NO_THROW(window.Load());
    window.show();
    familyscreens::eachInputForm(*gNishumInput, [&](QWidget* form, int p) {
        if (p == 1) familyscreens::chooseFemale(form);
        form->show();
        testsupport::settle();
        for (const auto& c : places) {
            if (c.page != p) continue;
            auto* w = form->findChild<QWidget*>(c.name);
            ASSERT_NE(w, nullptr) << c.name;
            const QRect r(w->mapTo(form, QPoint(0, 0)), w->size());
            EXPECT_EQ(r.x(), plat::ui::px(c.left)) << p << " " << c.name;
            if (c.width >= 0) {
                EXPECT_EQ(r.width(), plat::ui::px(c.width)) << p << " " << c.name;
            }
            if (c.height >= 0) {
                EXPECT_EQ(r.height(), plat::ui::px(c.height)) << p << " " << c.name;
            }
            if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
                EXPECT_DOUBLE_EQ(w->font().pointSizeF(), plat::ui::designPoints(w)) << p << " " << c.name;
            }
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
            EXPECT_EQ(familyscreens::onTheRightEdge(f), std::vector<std::string>{}) << page;
        }
        out.HideScreen();
        testsupport::settle();
    }
    EXPECT_TRUE(rec->shown().empty()) << (rec->shown().empty() ? "" : rec->last().text);
}

// Every negative figure of the result pages stands with its minus first, on
// the left of its digits, as in the boxes and on paper.
TEST(YaldorResults, NegativeFiguresShowTheirMinusOnTheLeft) {
    testsupport::ensureApp();
    plat::sys::ScopedRecorder rec;
    const int32_t year = 2003;
    NishumOutput out{yearView};
    installResultScreens(out, std::make_shared<ResultUi>(
                                  out, std::function<taxreturn::ResultYear()>([year] { return yearView(year); }),
                                  taxreturn::ResultWindowHooks{}));
    familyscreens::fillResults(out, Rows{});  // the least amount: every figure negative
    int negatives = 0;
    for (int16_t p = 1; p <= 8; ++p) {
        ASSERT_NO_THROW(out.GoPage(p)) << p;
        QWidget* f = formOf(out, p);
        ASSERT_NE(f, nullptr) << p;
        EXPECT_EQ(familyscreens::minusFaults(f, negatives), std::vector<std::string>{}) << "page " << p;
    }
    out.HideScreen();
    testsupport::settle();
    EXPECT_GT(negatives, 0);
}

}  // namespace
}  // namespace multiyear
