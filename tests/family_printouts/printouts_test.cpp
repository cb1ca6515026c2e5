// Every printout of the five programs, for a case filled as a busy user fills
// it (long names, amounts in the millions, every page used), recorded on the
// PDF printer's page with its measure of texts: no text leaves the page or its
// cell, none runs into another, and no heading is left at the foot of a page
// with its table on the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "annual/calc/mdlCalc.h"
#include "annual/frame/pages/NishumInput.h"
#include "betterment/calc/ShevOutput.h"
#include "betterment/deal/pages/ShevPrint.h"
#include "betterment/results/pages/Nispah.h"
#include "betterment/results/pages/ResultScreen.h"
#include "form6111/core/PageImage.h"
#include "form6111/core/Report.h"
#include "lib/mdlScrMain.h"
#include "platform/sys/messages.h"
#include "tests/betterment_calc/fixture.h"
#include "tests/multiyear_calc/calc_fixture.h"
#include "tests/support/print_layout.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using plat::DateSerial;

// ---- a filled case -------------------------------------------------------------

// What a user types into a text box of that name.
std::string typed(std::string_view name) {
    const struct {
        const char* part;
        const char* text;
    } texts[] = {
        {"ID", "034567891"},          {"Tik", "945678123"},
        {"N277", "123456789"},        {"N278", "614"},
        {"Bank", "12"},
        {"Phone", "03-6543210"},      {"Fax", "03-6543211"},
        {"LastName", "בן-אליעזר"},    {"FirstName", "אברהם יהושע"},
        {"FatherName", "משה חיים"},   {"BusinessAddress", "דרך מנחם בגין 132, תל אביב-יפו"},
        {"Address", "רחוב הנביאים 123 דירה 14, ירושלים"},
        {"Profession", "מהנדס תוכנה"}, {"BusinessName", "בן-אליעזר ייעוץ ופיתוח"},
        {"BossName", "חברת החשמל לישראל בע\"מ"}, {"DealerNum", "512345678"},
        {"Shuma", "תל אביב 4"},       {"Tosefet", "12"},
        {"Saif", "9(5)"},             {"Text", "שכירות חנות ברחוב הרצל"},
        {"Support", "שמואל רוזנבלום"},
    };
    for (const auto& t : texts)
        if (name.find(t.part) != std::string_view::npos) return t.text;
    return "ערך ארוך לבדיקה";
}

// Every member of a page table filled: amounts in the millions, counts,
// dates of the year, texts as typed; the options and ticks as `flags` says.
template <class P>
void fill(P& p, const lib::PageTable<P>& table, int32_t year, bool flags) {
    int n = 0;
    for (const auto& f : table.fields()) {
        ++n;
        const std::string_view name = f.name;
        std::visit(
            [&](auto m) {
                using T = std::remove_reference_t<decltype(p.*m)>;
                if constexpr (std::is_same_v<T, std::string>)
                    p.*m = typed(name);
                else if constexpr (std::is_same_v<T, plat::Date>)
                    p.*m = name.find("Birth") != std::string_view::npos ? DateSerial(year - 48, 11, 28)
                                                                        : DateSerial(year, 1 + n % 12, 28);
                else if constexpr (std::is_same_v<T, bool>)
                    p.*m = flags;
                else if constexpr (std::is_same_v<T, int16_t>)
                    p.*m = static_cast<int16_t>(f.ctl == lib::Ctl::List ? 1 : 2 + n % 7);
                else
                    p.*m = 100000 + n * 4321;
            },
            f.member);
    }
}

// ---- the check ----------------------------------------------------------------

class FamilyPrintouts : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ensureApp();
        dir_ = testsupport::freshTempFolder("family_print_");
        lib::setSharedFolder(dir_);
        lib::setAppVersion({20, 1, 0, 1});
        jobs_ = testsupport::recordOnPaper();
    }
    void TearDown() override {
        jobs_.reset();
        lib::setSharedFolder({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Every job printed since the last call reads well on paper; each holds more than `minPages` pages.
    void expectReadable(const std::string& what, int minPages = 1) {
        const auto [w, h] = plat::print::pdfPageCells();
        ASSERT_GT(jobs_->jobs().size(), checked_) << what << ": nothing printed";
        for (; checked_ < jobs_->jobs().size(); ++checked_) {
            const plat::print::Recording& r = *jobs_->jobs()[checked_];
            EXPECT_FALSE(r.texts.empty()) << what;
            EXPECT_GE(r.pages(), minPages) << what;
            const auto faults = testsupport::printLayoutFaults(r, w, h);
            EXPECT_TRUE(faults.empty()) << what << " (" << r.jobName << "):\n" << testsupport::joined(faults);
        }
    }

    fs::path dir_;
    plat::sys::ScopedRecorder msgs_;
    std::unique_ptr<plat::print::RecordingJobs> jobs_;
    size_t checked_ = 0;
};

// ---- the annual return ----------------------------------------------------------

class AnnualIndex : public taxreturn::IndexSource {
public:
    double GetMadad(plat::Date) override { return 100; }
};

template <class Input>
void fillAnnual(Input& in, int32_t year, bool flags) {
    fill(in.Pratim(), taxreturn::Pratim::table(), year, flags);
    fill(in.Yegia(), annual::Yegia::table(), year, flags);
    fill(in.Rechush(), annual::Rechush::table(), year, flags);
    fill(in.Pturot(), annual::Pturot::table(), year, flags);
    fill(in.Nikuim(), annual::Nikuim::table(), year, flags);
    fill(in.Nekudot(), annual::Nekudot::table(), year, flags);
    fill(in.Zikuim(), annual::Zikuim::table(), year, flags);
    fill(in.Tashlumim(), annual::Tashlumim::table(), year, flags);
    fill(in.Klaliim(), annual::Klaliim::table(), year, flags);
}

TEST_F(FamilyPrintouts, AnnualReturnDataPagesAndComputation) {
    for (int32_t year : {2019, 2018}) {
        SCOPED_TRACE(year);
        annual::NishumInput in(year);
        fillAnnual(in, year, true);
        in.PrintNishum(false);
        expectReadable("Varnel data pages " + std::to_string(year), 3);

        annual::NishumInput calcIn(year);
        fillAnnual(calcIn, year, false);
        calcIn.Pratim().isNasuy = true;
        calcIn.Nekudot().N020 = true;
        annual::NishumOutput out;
        const annual::ConstVarnel k = calcIn.Constants();
        AnnualIndex index;
        annual::mdlCalc calc{annual::CalcContext{annual::InputPages::of(calcIn), k, out, index,
                                                 [] { return DateSerial(2020, 6, 15); }, [](const std::string&) {}}};
        calc.CalcVarnel();
        out.setPrintHeading([&] {
            return taxreturn::clsPrint::Heading{calcIn.Pratim().FirstNameM, calcIn.Pratim().LastNameM, year};
        });
        ASSERT_TRUE(out.PrintNishum(false, false)) << msgs_->last().text;
        expectReadable("Varnel computation " + std::to_string(year), 2);
        ASSERT_TRUE(out.PrintNishum(false, true)) << msgs_->last().text;
        expectReadable("Varnel national insurance " + std::to_string(year));
    }
}

// ---- the multi-year edition -----------------------------------------------------------

template <class Return>
void fillMultiyear(Return& r, int32_t year, bool flags) {
    using namespace multiyear;
    fill(r.in.Pratim(), taxreturn::Pratim::table(), year, flags);
    fill(r.in.Yegia(), Yegia::table().forYear(year), year, flags);
    fill(r.in.Rechush(), Rechush::table().forYear(year), year, flags);
    fill(r.in.Pturot(), Pturot::table().forYear(year), year, flags);
    fill(r.in.Nikuim(), Nikuim::table().forYear(year), year, flags);
    fill(r.in.Nekudot(), Nekudot::table().forYear(year), year, flags);
    fill(r.in.Zikuim(), Zikuim::table().forYear(year), year, flags);
    fill(r.in.Tashlumim(), Tashlumim::table().forYear(year), year, flags);
    fill(r.in.Klaliim(), Klaliim::table().forYear(year), year, flags);
}

TEST_F(FamilyPrintouts, MultiyearDataPagesAndComputationOfEachYear) {
    for (int32_t year = 1999; year <= 2003; ++year) {
        SCOPED_TRACE(year);
        {
            multiyear::calctest::Return r(year);
            fillMultiyear(r, year, true);
            r.in.PrintNishum(false);
            expectReadable("Yaldor data pages " + std::to_string(year), 3);
            // An answer of the general details that fits before the left half,
            // at column 50, keeps the full size.
            const auto hul = jobs_->jobs().back()->find("x בשנת המס היו לי או למשפחתי נכסים בחו\"ל");
            ASSERT_EQ(hul.size(), 1u);
            EXPECT_EQ(hul[0].size, 10);
        }
        multiyear::calctest::Return r(year);
        fillMultiyear(r, year, false);
        r.couple();
        r.compute();
        r.out.setPrintHeading([&] { return taxreturn::clsPrint::Heading{"אברהם יהושע", "בן-אליעזר", year}; });
        ASSERT_TRUE(r.out.PrintNishum(false, false)) << msgs_->last().text;
        expectReadable("Yaldor computation " + std::to_string(year), 2);
    }
}

// ---- the betterment tax -------------------------------------------------------------

// Three purchases, many deductions, long names, every exemption asked.
betterment::testing::Deal filledDeal() {
    using betterment::testing::D;
    betterment::testing::Deal d(D(15, 3, 1994), 1250000, D(28, 11, 2023), 7850000);
    auto& s2 = d.s2;
    s2.S2_ISKA_ID = "2023/118";
    s2.S2_ISKA_NAME = "דירת מגורים ברחוב הנביאים 123 ירושלים";
    s2.S2_GUSH = "30072";
    s2.S2_HELKA = "118";
    s2.S2_TAT = "14";
    s2.S2_S_NAME = "אברהם יהושע בן-אליעזר";
    s2.S2_S_ID = "034567891";
    s2.S2_B_NAME = "שמואל ורחל רוזנבלום";
    s2.S2_B_ID = "056789123";
    s2.S2_S_RATE = 100;
    s2.S2_B1_RATE = 50;
    s2.S2_B2_DATE = D(1, 7, 2001);
    s2.S2_B2_SUM = 2375000;
    s2.S2_B2_RATE = 30;
    s2.S2_B3_DATE = D(10, 1, 2012);
    s2.S2_B3_SUM = 1980000;
    s2.S2_B3_RATE = 20;
    s2.S2_B_SUM = 1250000 + 2375000 + 1980000;
    s2.S2_S_HAFKAA = s2.S2_S_PATUR = s2.S2_S_MUGAN = s2.S2_S_KAROV = true;
    s2.S2_PRISA = true;
    s2.S2_PRISA_SUM = 1234567;
    s2.S2_PRISA_SUM_2 = 987654;
    s2.S2_PRISA_SUM_3 = 876543;
    d.s3.S3_BLDG_S_DATE = D(1, 2, 1995);
    d.s3.S3_BLDG_F_DATE = D(30, 6, 1997);
    d.s3.S3_BLDG_SUM = 1234567;
    d.s3.S3_MAS72_SUM = 45678;
    d.s3.S3_MAS3_SUM = 98765;
    for (int i = 1; i <= 12; ++i) {
        auto k = std::make_shared<betterment::Nikuy>();
        k->Text = "שכר טרחת עורך דין ושמאי מקרקעין מס' " + std::to_string(i);
        k->Sum = 12345.67 * i;
        k->NDate = D(1 + i, 1 + i % 12, 2000 + i);
        k->b = static_cast<int16_t>(1 + i % 3);
        d.s3.S3_NIKUIM.S3_N(i, k);
    }
    d.s4.S4_ZHUYOT = true;
    d.s4.S4_MIVNE = 1100000;
    d.s4.S4_KAYEMET = 120;
    d.s4.S4_MUTERET = 250;
    d.s4.S4_TOSEFET = 10;
    d.s4.S4_DOMA = 3300000;
    return d;
}

TEST_F(FamilyPrintouts, BettermentDealComputationAndAttachment) {
    {
        auto d = filledDeal();
        betterment::clsPrint prn(d.s2.S2_ISKA_NAME);
        betterment::DealPrinterScope scope(prn);
        ASSERT_GE(prn.PrintHeader("פרטי העיסקה"), 0);
        prn.NextLine(1);
        betterment::PrintIS2(d.s2, prn);
        prn.NextLine(2.5);
        betterment::PrintIS3(d.s3, prn);
        prn.NextLine(2.5);
        betterment::PrintIS4(d.s4, prn);
        prn.PrintEndPage(true);
    }
    expectReadable("Qubrin deal", 2);

    for (bool hs2014 : {false, true}) {
        SCOPED_TRACE(hs2014);
        auto d = filledDeal();
        d.s2.S2_HS2014 = hs2014;
        d.s2.S2_HS2014_YEHIDA = hs2014;
        betterment::ShevOutput out;
        out.setDeal(d.s2, d.s3, d.s4);
        out.setTables(&d.fake);
        out.today = [] { return betterment::testing::D(1, 6, 2024); };
        betterment::InstallResultPages(out);
        out.PrintCalc(0);
        ASSERT_TRUE(msgs_->shown().empty()) << msgs_->last().text;
        expectReadable("Qubrin computation", 2);

        d.compute();
        betterment::clsPrint prn(d.s2.S2_ISKA_NAME);
        ASSERT_TRUE(betterment::DoPrintNispah(prn, betterment::NispahSource{d.s2, d.s4, d.out, d.st, [&] {
                                                  d.compute();
                                              }}))
            << msgs_->last().text;
        expectReadable("Qubrin form-7002 attachment", 3);
    }
}

// ---- form 6111 -------------------------------------------------------------------

TEST_F(FamilyPrintouts, Form6111TenPages) {
    form6111::cTTLS ttls;
    form6111::Report report(ttls);
    // Page 1's header as a user fills it: the numbers within their lengths.
    for (const auto& h : report.page(1).spec->header) {
        std::string v;
        if (h.name == "txtIFRSYear")
            v = "2023";
        else if (h.name == "txtIFRSOption")
            v = "2";
        else if (h.numericKeys || h.maxLength > 0)
            v = std::string("000000018123456789").substr(0, h.maxLength > 0 ? h.maxLength : 9);
        else
            v = h.name == "txtShem" ? "בן-אליעזר ייעוץ ופיתוח בע\"מ" : "דרך מנחם בגין 132, תל אביב-יפו";
        report.setText(h.name, v);
        report.leaveHeader(h.name);
    }
    for (int n = 1; n <= 10; ++n) {
        auto& page = report.page(n);
        int i = 0;
        for (size_t g = 0; g < page.boxes.size(); ++g)
            for (size_t b = 0; b < page.boxes[g].size(); ++b) {
                const form6111::BoxRef ref{n, static_cast<int>(g), static_cast<int>(b)};
                report.box(ref) = std::to_string(98765432 - 1111 * ++i);
                report.leaveAmount(ref);
            }
    }
    for (int n = 1; n <= 10; ++n) {
        auto job = plat::print::openJob("6111");
        form6111::PrintPage(report, n, *job);
        expectReadable("Femtar10 page " + std::to_string(n));
    }
}

}  // namespace
