// Every printout of the five programs, for a case filled as a busy user fills
// it (long names, amounts in the millions, every page used), recorded on the
// PDF printer's page with its measure of texts: no text leaves the page or its
// cell, none runs into another, and no heading is left at the foot of a page
// with its table on the next.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <optional>
#include <regex>
#include <ostream>
#include <map>
#include <set>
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
#include "lib/NameScr.h"
#include "lib/PniaScr.h"
#include "lib/mdlScrMain.h"
#include "platform/print/qt_printer.h"
#include "platform/sys/messages.h"
#include "platform/ui/ui.h"
#include "tests/betterment_calc/fixture.h"
#include "tests/family_printouts/paper_fixture.h"
#include "tests/family_printouts/qubrin_deals.h"
#include "tests/multiyear_calc/calc_fixture.h"
#include "tests/support/computed_return.h"
#include "tests/support/page_flow.h"
#include "tests/support/pdf_text.h"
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

// What a member of a page table is set to, by its kind.
struct MemberValues {
    std::string text;
    plat::Date date{};
    bool tick = false;
    int16_t small = 0;
    int32_t number = 0;
};

// Every member of a page table set to the value of its kind that
// `valuesOf(field, n)` gives, n counting the fields from 1.
template <class P, class Values>
void fillEach(P& p, const lib::PageTable<P>& table, Values valuesOf) {
    int n = 0;
    for (const auto& f : table.fields()) {
        const MemberValues v = valuesOf(f, ++n);
        std::visit(
            [&](auto m) {
                using T = std::remove_reference_t<decltype(p.*m)>;
                if constexpr (std::is_same_v<T, std::string>)
                    p.*m = v.text;
                else if constexpr (std::is_same_v<T, plat::Date>)
                    p.*m = v.date;
                else if constexpr (std::is_same_v<T, bool>)
                    p.*m = v.tick;
                else if constexpr (std::is_same_v<T, int16_t>)
                    p.*m = v.small;
                else
                    p.*m = v.number;
            },
            f.member);
    }
}

// Every member of a page table filled: amounts in the millions, counts,
// dates of the year, texts as typed; the options and ticks as `flags` says.
template <class P>
void fill(P& p, const lib::PageTable<P>& table, int32_t year, bool flags) {
    fillEach(p, table, [&](const auto& f, int n) {
        const std::string_view name = f.name;
        return MemberValues{typed(name),
                            name.find("Birth") != std::string_view::npos ? DateSerial(year - 48, 11, 28)
                                                                         : DateSerial(year, 1 + n % 12, 28),
                            flags, static_cast<int16_t>(f.ctl == lib::Ctl::List ? 1 : 2 + n % 7),
                            100000 + n * 4321};
    });
}

// ---- the check ----------------------------------------------------------------

class FamilyPrintouts : public papertest::OnPaper {
protected:
    FamilyPrintouts() : OnPaper("family_print_") {}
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

// Three purchases, many deductions (12 unless said), long names, every
// exemption asked.
betterment::testing::Deal filledDeal(int deductions = 12) {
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
    for (int i = 1; i <= deductions; ++i) {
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

// A deal whose computation prints every closing row with figures: the first
// purchase before 1994 with the index risen since (a taxable inflationary
// amount beside the real gain), so that the gain is split over the periods
// before and after 7/11/2001 (several rates, the buyer's advance at 15%),
// and payments on account of the tax.
betterment::testing::Deal paidDeal() {
    using betterment::testing::D;
    auto d = filledDeal();
    d.s2.S2_B1_DATE = D(15, 3, 1985);
    for (int month = 198412; month <= 198503; ++month) d.fake.index[month] = 400;
    d.s2.S2_S_SUM = d.s2.S2_S_TTL = 24500000;
    d.s2.S2_S_PATUR = d.s2.S2_S_MUGAN = d.s2.S2_S_KAROV = false;
    d.s2.S2_PRISA = false;
    d.s4.S4_ZHUYOT = false;
    d.s2.S2_S_HAFKAA = false;
    d.s4.S4_TASHLUM = 345678.9;
    return d;
}

TEST_F(FamilyPrintouts, BettermentDealComputationAndAttachment) {
    {
        auto d = filledDeal();
        ASSERT_TRUE(papertest::printDeal(d));
    }
    expectReadable("Qubrin deal", 2);

    for (bool hs2014 : {false, true}) {
        SCOPED_TRACE(hs2014);
        auto d = filledDeal();
        d.s2.S2_HS2014 = hs2014;
        d.s2.S2_HS2014_YEHIDA = hs2014;
        betterment::ShevOutput out;
        papertest::resultsOf(d, out);
        out.PrintCalc(0);
        ASSERT_TRUE(msgs_->shown().empty()) << msgs_->last().text;
        expectReadable("Qubrin computation", 2);

        ASSERT_TRUE(papertest::printAttachment(d)) << msgs_->last().text;
        expectReadable("Qubrin form-7002 attachment", 3);
    }
}

// Under the letterhead at its longest, a section's title that the foot of a
// page would leave alone goes to the next page with its first row.
TEST_F(FamilyPrintouts, BettermentDealUnderTheLongestLetterhead) {
    const papertest::LongestLetterhead head(dir_);
    auto d = filledDeal();
    ASSERT_TRUE(papertest::printDeal(d));
    expectReadable("Qubrin deal under the longest letterhead", 2);
    EXPECT_TRUE(head.printedIn(last()));
}

// A computation whose last section has nothing to print after the gap that
// crosses the foot of its page ends with that page: no page holds nothing
// but its number.
TEST_F(FamilyPrintouts, MultiyearComputationEndsWithItsLastPrintedPage) {
    std::ofstream(dir_ / "USERZRVW.NAM") << "משרד כהן\r\n";
    // 2003, a couple computed separately, two children: the gap after the
    // credits crosses the foot of the first page.
    multiyear::calctest::Return r(2003);
    r.couple();
    r.y().N158 = 250000;
    r.y().N172 = 60000;
    r.nk().N027 = 2;
    r.compute();
    r.out.setPrintHeading([] { return taxreturn::clsPrint::Heading{"דוד", "לוי", 2003}; });
    ASSERT_TRUE(r.out.PrintNishum(false, false)) << msgs_->last().text;
    expectReadable("Yaldor 2003 couple");
    EXPECT_EQ(last().pages(), 1);
}

// ---- form 6111 -------------------------------------------------------------------

// Page 1's header of form 6111: the numbers within their lengths, the names
// as a user types them, or the longest where `longestNames`.
void fillHeader(form6111::Report& report, bool longestNames) {
    for (const auto& h : report.page(1).spec->header) {
        std::string v;
        if (h.name == "txtIFRSYear")
            v = "2023";
        else if (h.name == "txtIFRSOption")
            v = "2";
        else if (h.numericKeys || h.maxLength > 0)
            v = std::string("000000018123456789").substr(0, h.maxLength > 0 ? h.maxLength : 9);
        else if (longestNames)
            v = h.name == "txtShemMesayea" ? "רו\"ח בן-שמעון אליהו ושות'" : "כהן-אברהמי יהושע בן ציון ובניו";
        else
            v = h.name == "txtShem" ? "בן-אליעזר ייעוץ ופיתוח בע\"מ" : "דרך מנחם בגין 132, תל אביב-יפו";
        report.setText(h.name, v);
        report.leaveHeader(h.name);
    }
}

// Every box of the ten pages of form 6111: amounts as a user types them, each
// its own, or the largest a box takes.
void fillBoxes(form6111::Report& report, bool largest) {
    for (int n = 1; n <= 10; ++n) {
        auto& page = report.page(n);
        int i = 0;
        for (size_t g = 0; g < page.boxes.size(); ++g)
            for (size_t b = 0; b < page.boxes[g].size(); ++b) {
                const form6111::BoxRef ref{n, static_cast<int>(g), static_cast<int>(b)};
                report.box(ref) = largest ? "9999999999999" : std::to_string(98765432 - 1111 * ++i);
                report.leaveAmount(ref);
            }
    }
}

// On A5 paper the printouts laid out across A4 come out whole, set smaller:
// the couple's computation with the spouse's columns, the deal and the
// attachment of form 7002 with their long lines and the print date.
TEST_F(FamilyPrintouts, PrintoutsOnA5PaperComeOutWhole) {
    plat::print::setPdfFolder(dir_);
    std::vector<fs::path> files;
    const plat::print::JobOpener recording = plat::print::setJobOpener([&](const std::string& name) {
        auto job = std::make_unique<plat::print::QtSurface>(
            plat::print::PrinterInfo{plat::print::kPdfPrinterName, dir_.string(), true, "iso_a5_148x210mm"}, name);
        files.push_back(job->outputFile());
        return job;
    });
    multiyear::calctest::Return r(2003);
    fillMultiyear(r, 2003, false);
    r.couple();
    r.compute();
    r.out.setPrintHeading([&] { return taxreturn::clsPrint::Heading{"אברהם יהושע", "בן-אליעזר", 2003}; });
    EXPECT_TRUE(r.out.PrintNishum(false, false)) << msgs_->last().text;
    auto deal = filledDeal();
    EXPECT_TRUE(papertest::printDeal(deal));
    EXPECT_TRUE(papertest::printAttachment(deal)) << msgs_->last().text;
    plat::print::setJobOpener(recording);
    plat::print::setPdfFolder({});
    ASSERT_EQ(files.size(), 3u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const auto words = testsupport::pdfWords(file);
        ASSERT_FALSE(words.empty());
        bool dated = false;
        for (const auto& w : words) {
            EXPECT_NEAR(w.pageWidth, 420, 1);
            EXPECT_NEAR(w.pageHeight, 595, 1);
            EXPECT_TRUE(w.xMin >= 0 && w.yMin >= 0 && w.xMax <= w.pageWidth && w.yMax <= w.pageHeight)
                << "page " << w.page << ": \"" << w.text << "\" at " << w.xMin << "," << w.yMin << " - " << w.xMax
                << "," << w.yMax << " off the paper";
            dated = dated || std::regex_search(w.text, std::regex(R"(\d\d/\d\d/\d{4})"));
        }
        EXPECT_TRUE(dated) << "the print date is not on the paper";
    }
}

TEST_F(FamilyPrintouts, Form6111TenPages) {
    form6111::cTTLS ttls;
    form6111::Report report(ttls);
    // Page 1's header as a user fills it: the numbers within their lengths.
    fillHeader(report, false);
    fillBoxes(report, false);
    for (int n = 1; n <= 10; ++n) {
        auto job = plat::print::openJob("6111");
        form6111::PrintPage(report, n, *job);
        expectReadable("Femtar10 page " + std::to_string(n));
    }
}


// ---- every document, for a computed case and for the largest one ----------------
//
// Each document of the return programs and of form 6111 is printed for two
// cases: a computed return filled as a busy user fills it, and the largest a
// case can hold (every text at its typing limit, every amount at the bound of
// its box, every tick set). A largest case that the computation refuses for an
// overflow is computed with the largest amount it takes, its data pages keep
// the bound.

// Largest: every text at its typing limit in Hebrew words; WideLatin: the
// same in Latin capitals, the widest letters, with every third text empty so
// that empty texts stand between full ones. Both print under the letterhead
// at its longest.
enum class Figures { Computed, Largest, WideLatin };
const char* nameOf(Figures f) {
    return f == Figures::Computed ? "computed case" : f == Figures::Largest ? "largest case" : "wide Latin case";
}

// The texts' typing limits, as the input forms set them.
int typingLimit(std::string_view name) {
    static const std::map<std::string_view, int> limits{
        {"IDM", 9},           {"LastNameM", 30},        {"FirstNameM", 30},     {"FatherNameM", 30},
        {"Address", 70},      {"MailAddress", 70},      {"PhoneH", 10},         {"PhoneWM", 10},
        {"Fax", 10},          {"ProfessionM", 30},      {"BusinessNameM", 30},  {"BusinessAddressM", 30},
        {"TikNikuimM", 8},    {"TikMaamM", 9},          {"BossNameM", 30},      {"IDF", 9},
        {"LastNameF", 20},    {"FirstNameF", 20},       {"FatherNameF", 20},    {"PhoneWF", 10},
        {"ProfessionF", 30},  {"BusinessNameF", 30},    {"BusinessAddressF", 30}, {"TikNikuimF", 8},
        {"TikMaamF", 9},      {"BossNameF", 30},        {"SupportName", 20},    {"SupportDealerNum", 20},
        {"SupportPhone", 10}, {"SupportProfession", 20}, {"SupportAddress", 30}, {"AcherimText", 22},
        {"AcherotText", 20},  {"Shuma", 10},            {"Tosefet", 5},         {"Saif", 5},
        {"N277", 9},          {"N278", 3},              {"Bank", 2},
    };
    const auto it = limits.find(name);
    return it == limits.end() ? 30 : it->second;
}

// Whether the box of that name takes a number.
bool takesDigits(std::string_view name) {
    static const char* const numbers[] = {"ID", "Tik", "Phone", "Fax", "N277", "N278", "Bank", "DealerNum"};
    return std::any_of(std::begin(numbers), std::end(numbers), [&](const char* k) { return name.find(k) != name.npos; });
}

// A text as long as its box takes: digits for a number, else Hebrew words.
std::string longest(std::string_view name) {
    const int n = typingLimit(name);
    if (takesDigits(name)) return std::string("0123456789012345678901234567890").substr(0, size_t(n));
    const std::string words = "כהן-אברהמי יהושע בן ציון ";
    std::u32string all;
    for (const std::u32string w = QString::fromStdString(words).toStdU32String(); all.size() < size_t(n);) all += w;
    return QString::fromStdU32String(all.substr(0, size_t(n))).toStdString();
}

// Whether an amount member is typed in a count box of two characters: the
// children and credit-point counts, the rates and months, the counts of item 24.
bool isCount(std::string_view name, bool countsPage) {
    return countsPage || name.find("Rate") != name.npos || name.find("Month") != name.npos || name == "N054" ||
           name == "N254" || name == "N354";
}

// Every member of a page table filled for the case: the largest fills texts
// at their limit, counts with two digits (months with 12) and amounts with
// `amount`. `countsPage`: every number of the page is a count.
template <class P>
void fillFor(P& p, const lib::PageTable<P>& table, int32_t year, Figures figures, int32_t amount, bool flags,
             bool countsPage = false) {
    if (figures == Figures::Computed) return fill(p, table, year, flags);
    fillEach(p, table, [&](const auto& f, int n) {
        const std::string_view name = f.name;
        const int32_t count = name.find("Month") != name.npos ? 12 : 99;
        const bool latin = figures == Figures::WideLatin && !takesDigits(name);
        return MemberValues{!latin ? longest(name) : n % 3 == 2 ? std::string() : std::string(size_t(typingLimit(name)), 'W'),
                            name.find("Birth") != std::string_view::npos ? DateSerial(year - 48, 11, 28)
                                                                         : DateSerial(year, 12, 28),
                            flags, static_cast<int16_t>(f.ctl == lib::Ctl::List ? 1 : count),
                            f.ctl == lib::Ctl::List || isCount(name, countsPage) ? count : amount};
    });
}

// The smallest 32-bit amount: the widest figure a box shows ("2,147,483,648-").
constexpr int32_t kWidestAmount = std::numeric_limits<int32_t>::min();
// The largest amount every box of a computed case can hold without a page's
// total leaving the 32-bit range; smaller still where the computation refuses it.
constexpr int32_t kLargestComputed = std::numeric_limits<int32_t>::max() / 16;

class EveryDocument : public FamilyPrintouts {
protected:
    // Prints a document and checks it; `print` false when it could not be printed.
    virtual void document(const std::string& what, const std::function<void()>& print) {
        SCOPED_TRACE(what);
        const size_t before = jobs_->jobs().size();
        print();
        ASSERT_GT(jobs_->jobs().size(), before) << what << ": nothing printed";
        expectReadable(what);
        if (head_) {
            EXPECT_TRUE(head_->printedIn(*jobs_->jobs().back())) << what;
        }
    }
    // The largest cases print under the letterhead at its longest, the
    // computed ones under the user's name alone.
    virtual void letterheadFor(Figures figures) {
        head_.reset();
        std::error_code ec;
        fs::remove(dir_ / "PNIA.TXT", ec);
        std::ofstream(dir_ / "USERZRVW.NAM") << "משרד כהן\r\n";
        if (figures != Figures::Computed) head_.emplace(dir_);
    }
    std::optional<papertest::LongestLetterhead> head_;
    // The personal details of the last data printout hold every name whole in
    // its column, a long one over several lines.
    void expectNamesWhole(const taxreturn::Pratim& p) {
        const plat::print::Recording& rec = *jobs_->jobs().back();
        const auto column = [&](double col) {
            auto texts = rec.texts;
            std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
                return a.page != b.page ? a.page < b.page : a.row < b.row;
            });
            std::string all;
            for (const auto& t : texts)
                if (t.col == col) all += t.text;
            return all;
        };
        const auto solid = [](std::string s) {
            s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
            return s;
        };
        const struct {
            double col;
            const std::string& name;
        } names[] = {{15, p.FirstNameM}, {40, p.LastNameM}, {40, p.FatherNameM},
                     {55, p.FirstNameF}, {77, p.LastNameF}, {77, p.FatherNameF}};
        for (const auto& n : names)
            EXPECT_NE(solid(column(n.col)).find(solid(n.name)), std::string::npos) << n.name << " at " << n.col;
    }
    // Prints every document of a computed return: the computation, national
    // insurance, each result page alone, the computation after a what-if
    // question and after the interest for a late date. `fillWith(amount)`
    // fills the return's pages for the case.
    template <class Return, class Fill>
    void computedDocuments(const std::string& program, Return& r, Fill fillWith) {
        auto& out = r.out;
        largestComputed(fillWith, [&] { r.compute(); });
        document(program + "computation", [&] { ASSERT_TRUE(out.PrintNishum(false, false)) << msgs_->last().text; });
        document(program + "national insurance",
                 [&] { ASSERT_TRUE(out.PrintNishum(false, true)) << msgs_->last().text; });
        for (int16_t n = 1; n <= 8; ++n) {
            out.GoPage(n);
            document(program + "result page " + std::to_string(n),
                     [&] { ASSERT_TRUE(out.PrintNishum(true, false)) << msgs_->last().text; });
        }
        out.GoPage(1);
        largestComputed(fillWith, [&] {
            r.compute();
            r.calc.SimSum = 250000;
            r.calc.SimTosefet();
        });
        document(program + "what-if", [&] { ASSERT_TRUE(out.PrintNishum(false, false)) << msgs_->last().text; });
        largestComputed(fillWith, [&] {
            r.compute();
            r.calc.CalcRibit(DateSerial(r.k.YEARVARNEL() + 4, 6, 30));
        });
        document(program + "interest", [&] { ASSERT_TRUE(out.PrintNishum(false, false)) << msgs_->last().text; });
    }
    void annualReturn(int32_t year);
    void multiyearReturn(int32_t year);
    // Fills the return with the largest amount for which `step` runs without
    // a sum leaving the 32-bit range: halved until it does.
    template <class Fill, class Step>
    void largestComputed(Fill fillWith, Step step) {
        for (int32_t amount = kLargestComputed; amount > 0; amount /= 2) {
            fillWith(amount);
            try {
                step();
                return;
            } catch (const plat::NumberedError& e) {
                ASSERT_EQ(e.number(), 6) << e.what();
            }
        }
        FAIL() << "no amount computes";
    }
};

struct AnnualReturn : testsupport::ComputedReturn<AnnualIndex> {
    explicit AnnualReturn(int32_t year) : ComputedReturn(year, DateSerial(year + 1, 6, 15)) {}
};

// Every document of Varnel19 or Varnel18, for each case.
void EveryDocument::annualReturn(int32_t year) {
    for (Figures figures : {Figures::Computed, Figures::Largest, Figures::WideLatin}) {
        const std::string program = "Varnel" + std::to_string(year % 100) + ", " + nameOf(figures) + ": ";
        SCOPED_TRACE(program);
        letterheadFor(figures);
        {
            annual::NishumInput in(year);
            const auto f = [&](auto& page, const auto& table) {
                fillFor(page, table, year, figures, kWidestAmount, true);
            };
            f(in.Pratim(), taxreturn::Pratim::table());
            f(in.Yegia(), annual::Yegia::table());
            f(in.Rechush(), annual::Rechush::table());
            f(in.Pturot(), annual::Pturot::table());
            f(in.Nikuim(), annual::Nikuim::table());
            fillFor(in.Nekudot(), annual::Nekudot::table(), year, figures, kWidestAmount, true, true);
            f(in.Zikuim(), annual::Zikuim::table());
            f(in.Tashlumim(), annual::Tashlumim::table());
            f(in.Klaliim(), annual::Klaliim::table());
            document(program + "data pages", [&] { in.PrintNishum(false); });
            expectNamesWhole(in.Pratim());
        }
        AnnualReturn r(year);
        const auto fillWith = [&](int32_t amount) {
            const auto f = [&](auto& page, const auto& table) {
                fillFor(page, table, year, figures, amount, false);
            };
            f(r.in.Pratim(), taxreturn::Pratim::table());
            f(r.in.Yegia(), annual::Yegia::table());
            f(r.in.Rechush(), annual::Rechush::table());
            f(r.in.Pturot(), annual::Pturot::table());
            f(r.in.Nikuim(), annual::Nikuim::table());
            fillFor(r.in.Nekudot(), annual::Nekudot::table(), year, figures, amount, false, true);
            f(r.in.Zikuim(), annual::Zikuim::table());
            f(r.in.Tashlumim(), annual::Tashlumim::table());
            f(r.in.Klaliim(), annual::Klaliim::table());
            r.p().isNasuy = true;
            r.nk().N020 = true;
        };
        r.out.setPrintHeading([&] {
            return taxreturn::clsPrint::Heading{r.p().FirstNameM, r.p().LastNameM, year};
        });
        computedDocuments(program, r, fillWith);
    }
}

// Every document of a year of Yaldor, for each case.
void EveryDocument::multiyearReturn(int32_t year) {
    for (Figures figures : {Figures::Computed, Figures::Largest, Figures::WideLatin}) {
        const std::string program = "Yaldor " + std::to_string(year) + ", " + nameOf(figures) + ": ";
        SCOPED_TRACE(program);
        letterheadFor(figures);
        const auto fillAll = [&](auto& r, int32_t amount, bool flags) {
            using namespace multiyear;
            const auto f = [&](auto& page, const auto& table) {
                fillFor(page, table, year, figures, amount, flags);
            };
            f(r.in.Pratim(), taxreturn::Pratim::table());
            f(r.in.Yegia(), Yegia::table().forYear(year));
            f(r.in.Rechush(), Rechush::table().forYear(year));
            f(r.in.Pturot(), Pturot::table().forYear(year));
            f(r.in.Nikuim(), Nikuim::table().forYear(year));
            fillFor(r.in.Nekudot(), Nekudot::table().forYear(year), year, figures, amount, flags, true);
            f(r.in.Zikuim(), Zikuim::table().forYear(year));
            f(r.in.Tashlumim(), Tashlumim::table().forYear(year));
            f(r.in.Klaliim(), Klaliim::table().forYear(year));
        };
        {
            multiyear::calctest::Return r(year);
            fillAll(r, kWidestAmount, true);
            document(program + "data pages", [&] { r.in.PrintNishum(false); });
            expectNamesWhole(r.in.Pratim());
        }
        multiyear::calctest::Return r(year);
        r.out.setPrintHeading([&] {
            return taxreturn::clsPrint::Heading{r.p().FirstNameM, r.p().LastNameM, year};
        });
        computedDocuments(program, r, [&](int32_t amount) {
            fillAll(r, amount, false);
            r.p().isNasuy = true;
            r.nk().N020 = true;
        });
    }
}

TEST_F(EveryDocument, AnnualReturnOfEachYear) {
    for (int32_t year : {2019, 2018}) annualReturn(year);
}

TEST_F(EveryDocument, MultiyearReturnOfEachYear) {
    for (int32_t year = 1999; year <= 2003; ++year) multiyearReturn(year);
}

// Form 6111 filled as a user fills it, or with the largest figures its boxes take.
void fillReport(form6111::Report& report, Figures figures) {
    const bool largest = figures == Figures::Largest;
    fillHeader(report, largest);
    // The pages after the first repeat the file number and the names.
    report.setTikAll("123456782");
    report.setShemAll(report.text("txtShem"));
    report.setMesayeaAll(report.text("txtShemMesayea"));
    fillBoxes(report, largest);
}

// The colour a page shows a value in: the boxes' dark blue, the totals' dark red.
constexpr unsigned kValueBlue = 0x0000C0;
constexpr unsigned kTotalRed = 0xC00000;

TEST_F(EveryDocument, Form6111EveryPage) {
    // The faces the program stands in for missing ones, on screen and on paper.
    plat::ui::installFontSubstitutes();
    for (Figures figures : {Figures::Computed, Figures::Largest}) {
        form6111::cTTLS ttls;
        form6111::Report report(ttls);
        fillReport(report, figures);
        for (int n = 1; n <= 10; ++n) {
            const std::string what = std::string("Femtar10 page ") + std::to_string(n) + ", " + nameOf(figures);
            document(what, [&] {
                auto job = plat::print::openJob("6111");
                form6111::PrintPage(report, n, *job);
            });
            // Each value in the face and colour of its box on screen.
            const plat::print::Recording& rec = *jobs_->jobs().back();
            const auto& s = report.page(n);
            const auto& pg = *s.spec;
            const auto printed = [&](const std::string& text) {
                const auto found = rec.find(text);
                return found.empty() ? plat::print::RecordedText{} : found.front();
            };
            for (size_t g = 0; g < pg.groups.size(); ++g) {
                if (!s.boxes[g].empty() && !s.boxes[g][0].empty()) {
                    const auto t = printed(s.boxes[g][0]);
                    EXPECT_EQ(t.colour, kValueBlue) << what << " " << t.text;
                    EXPECT_EQ(t.fontName, "Arial") << what;
                }
                if (pg.groups[g].label != form6111::LabelKind::None) {
                    const std::string total = report.label(n, pg.groups[g].labelName);
                    const auto all = rec.find(total);
                    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const auto& t) { return t.colour == kTotalRed; }))
                        << what << " " << total;
                }
            }
            for (const auto& h : pg.header) {
                const std::string v = report.text(h.name);
                if (v.empty()) continue;
                const auto t = printed(v);
                EXPECT_EQ(t.colour, kValueBlue) << what << " " << h.name;
                EXPECT_EQ(t.fontName, h.font) << what << " " << h.name;
            }
            if (pg.names) {
                EXPECT_EQ(printed(s.shem).fontName, "David") << what;
                EXPECT_EQ(printed(s.shem).colour, kValueBlue) << what;
            }
        }
    }
}

// On paper, too: a page of form 6111 printed to a PDF file shows its values
// in dark blue and its totals in dark red.
TEST_F(EveryDocument, Form6111PdfKeepsTheColours) {
    plat::ui::installFontSubstitutes();
    form6111::cTTLS ttls;
    form6111::Report report(ttls);
    fillReport(report, Figures::Computed);
    plat::print::setPdfFolder(dir_);
    fs::path file;
    {
        plat::print::QtSurface pdf(plat::print::PrinterInfo{plat::print::kPdfPrinterName, dir_.string(), true, ""}, "6111");
        form6111::PrintPage(report, 5, pdf);
        file = pdf.outputFile();
    }
    plat::print::setPdfFolder({});
    ASSERT_TRUE(fs::exists(file));
    QProcess render;
    const QString stem = QString::fromStdString((dir_ / "page").string());
    render.start(QStringLiteral(VARNEL_PDFTOPPM),
                 {"-r", "100", "-png", "-singlefile", QString::fromStdString(file.string()), stem});
    ASSERT_TRUE(render.waitForFinished(60000) && render.exitCode() == 0) << render.readAllStandardError().toStdString();
    const QImage page(stem + ".png");
    ASSERT_FALSE(page.isNull());
    int blue = 0, red = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.blue() > 150 && c.red() < 60 && c.green() < 60) ++blue;
            if (c.red() > 150 && c.green() < 60 && c.blue() < 60) ++red;
        }
    EXPECT_GT(blue, 200) << "dark-blue pixels of the values";
    EXPECT_GT(red, 200) << "dark-red pixels of the totals";
}

// ---- every length of the letterhead -----------------------------------------------
//
// The user's name and the cover letter stand above every printout, so every
// length a user writes moves every page break. Each document of the tables
// above, the multi-year computations of a couple and of a single man, and
// the betterment tax's documents of a deal (the deal, the computation, the
// attachment and the purchase tax) are printed under cover letters of 0 to
// 75 lines, each under the shortest user's name and the longest, on A4,
// Letter paper (a shorter page: other breaks) and A5, and their pages are turned as
// the reader turns them (page_flow.h): numbered one after the other, none
// with nothing but its number and rules, none ending in a heading, a title or
// an address's first lines whose rows are on the next, none opening with a
// table's rows without their heads, none of notes or a title alone, no third
// of a page left empty for what would have stood in it, every text there.

constexpr int kLongestLetter = 75;

// A paper the sweep lays its printouts on, by the name its queue gives it.
struct SweptPaper {
    const char* name;
    const char* media;  // empty: A4
};
void PrintTo(const SweptPaper& p, std::ostream* os) { *os << p.name; }

class EveryLetterhead : public EveryDocument, public ::testing::WithParamInterface<SweptPaper> {
protected:
    void SetUp() override {
        EveryDocument::SetUp();
        page_ = plat::print::paperPageCells(GetParam().media);
    }
    void document(const std::string& what, const std::function<void()>& print) override { sweep(what, print); }
    void letterheadFor(Figures) override {}

    // The document printed under every letterhead, each printout checked.
    void sweep(const std::string& what, const std::function<void()>& print) {
        SCOPED_TRACE(what);
        sweepOnPage(what + " on " + GetParam().name, print);
    }

private:
    void sweepOnPage(const std::string& what, const std::function<void()>& print) {
        const double pageHeight = page_.second;
        for (const std::string& name : {std::string("משרד כהן"), papertest::repeatedTo(kLongestName, 150)}) {
            std::ofstream(lib::NameScr::filePath(), std::ios::binary) << name << "\r\n";
            std::error_code ec;
            fs::remove(lib::PniaScr::filePath(), ec);
            const auto reference = printed(print);
            if (!reference) return;
            // Every text of the document as often as it printed it; a table's
            // heads and captions (bold, or smaller than the rows), printed
            // again where it goes on over a page, once at least, and
            // "continued" captions not at all.
            std::map<std::string, int> wanted;
            for (const auto& t : reference->texts) {
                if (testsupport::pageNumberOf(t.text) != 0 || t.text.find("המשך") != std::string::npos) continue;
                int& n = wanted[t.text];
                n = testsupport::opensRows(*reference, t) || t.bold || t.size < 10 ? 1 : n + 1;
            }
            std::string faults;
            int faulty = 0;
            const auto check = [&](int lines, const plat::print::Recording& rec) {
                std::vector<std::string> f = testsupport::pageFlowFaults(rec, pageHeight, wanted);
                for (int i = 1; i <= lines; ++i)
                    if (rec.find(letterLine(i)).size() != 1) f.push_back("cover-letter line " + std::to_string(i) + " is not printed once");
                if (!papertest::printedWhole(rec, name)) f.push_back("the user's name is not whole");
                if (f.empty()) return;
                if (++faulty <= 6)
                    faults += "  name of " + std::to_string(name.size()) + " bytes, " + std::to_string(lines) +
                              " lines: " + testsupport::joined(f);
            };
            check(0, *reference);
            for (int lines = 1; lines <= kLongestLetter; ++lines) {
                std::ofstream letter(lib::PniaScr::filePath(), std::ios::binary);
                for (int i = 1; i <= lines; ++i) letter << letterLine(i) << "\r\n";
                letter.close();
                const auto rec = printed(print);
                if (!rec) return;
                check(lines, *rec);
            }
            EXPECT_EQ(faulty, 0) << what << ": " << faulty << " letterheads break its pages badly, among them:\n"
                                 << faults;
        }
    }

    static std::string letterLine(int i) { return "שורה " + std::to_string(i) + " של מכתב הפנייה"; }
    static constexpr const char* kLongestName = "משרד רואי חשבון כהן-אברהמי ושות' ";

    // The one job `print` prints, recorded on the paper's page; none (and a
    // failure) when it printed none.
    std::shared_ptr<const plat::print::Recording> printed(const std::function<void()>& print) {
        // A fresh recorder for each printout: the sweep's printouts are not kept.
        jobs_.reset();
        jobs_ = testsupport::recordOnPaper(page_);
        checked_ = 0;
        print();
        if (jobs_->jobs().size() != 1) {
            ADD_FAILURE() << jobs_->jobs().size() << " jobs printed";
            return nullptr;
        }
        return jobs_->jobs().back();
    }
    std::pair<double, double> page_;
};

TEST_P(EveryLetterhead, Varnel19) { annualReturn(2019); }
TEST_P(EveryLetterhead, Varnel18) { annualReturn(2018); }
TEST_P(EveryLetterhead, Yaldor1999) { multiyearReturn(1999); }
TEST_P(EveryLetterhead, Yaldor2000) { multiyearReturn(2000); }
TEST_P(EveryLetterhead, Yaldor2001) { multiyearReturn(2001); }
TEST_P(EveryLetterhead, Yaldor2002) { multiyearReturn(2002); }
TEST_P(EveryLetterhead, Yaldor2003) { multiyearReturn(2003); }

// A4, Letter (a shorter page) and A5 (the printouts set smaller): each
// paper's sweep a test of its own.
const SweptPaper kSweptPapers[] = {{"A4", ""}, {"Letter", "na_letter_8.5x11in"}, {"A5", "iso_a5_148x210mm"}};
std::string paperName(const ::testing::TestParamInfo<SweptPaper>& p) { return p.param.name; }

INSTANTIATE_TEST_SUITE_P(Papers, EveryLetterhead, ::testing::ValuesIn(kSweptPapers), paperName);

// The multi-year computation of a couple and of a single man, as a user fills them.
TEST_P(EveryLetterhead, YaldorCoupleAndSingleComputations) {
    for (int32_t year = 1999; year <= 2003; ++year)
        for (bool couple : {true, false}) {
            multiyear::calctest::Return r(year);
            fillMultiyear(r, year, false);
            if (couple)
                r.couple();
            else
                r.singleMan();
            r.compute();
            r.out.setPrintHeading([&] { return taxreturn::clsPrint::Heading{"אברהם יהושע", "בן-אליעזר", year}; });
            sweep("Yaldor " + std::to_string(year) + (couple ? " couple" : " single") + " computation",
                  [&] { ASSERT_TRUE(r.out.PrintNishum(false, false)) << msgs_->last().text; });
        }
}

// The betterment tax's documents of a deal of 12 deductions, of one of 60
// (the deductions' two blocks over a page), of one whose computation
// prints every closing row with figures (paidDeal), of that deal with the
// building-rights exemption (its formula and the line of its result) and
// the largest case (every box at its limit, the longest texts). The longer
// documents are swept in a test for each group of deals, so that they run
// side by side.
class QubrinLetterhead : public EveryLetterhead {
protected:
    enum class Deals { Deductions, Paid, Largest };
    static constexpr Deals kAll[] = {Deals::Deductions, Deals::Paid, Deals::Largest};
    // Each document of the deals of `which`, with and without the 2014
    // amendment where the document prints it.
    template <class Print>
    void eachDeal(Deals which, const std::string& document, bool amendments, Print print) {
        using Made = std::pair<const char*, std::function<betterment::testing::Deal()>>;
        std::vector<Made> deals;
        if (which == Deals::Deductions)
            deals = {{"12 deductions", [] { return filledDeal(12); }}, {"60 deductions", [] { return filledDeal(60); }}};
        else if (which == Deals::Paid)
            deals = {{"payments, advances and several rates", paidDeal},
                     {"payments and the building-rights exemption", [] {
                          auto d = paidDeal();
                          d.s4.S4_ZHUYOT = true;
                          return d;
                      }}};
        else
            deals = {{"largest case", [] {
                          return qubrindeals::dealOf(qubrindeals::Shape::ThreePurchasesSpread, qubrindeals::Fill::Longest);
                      }}};
        for (const auto& [name, deal] : deals) {
            for (bool hs2014 : amendments ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
                auto d = deal();
                d.s2.S2_HS2014 = hs2014;
                d.s2.S2_HS2014_YEHIDA = hs2014;
                print("Qubrin " + document + (hs2014 ? " (2014 amendment)" : "") + ", " + name, d);
            }
        }
    }
    template <class Print>
    void eachComputed(Deals which, const std::string& document, Print print) {
        eachDeal(which, document, true, [&](const std::string& what, betterment::testing::Deal& d) {
            betterment::ShevOutput out;
            papertest::resultsOf(d, out);
            sweep(what, [&] {
                print(out);
                ASSERT_TRUE(msgs_->shown().empty()) << msgs_->last().text;
            });
        });
    }
    void computation(Deals which) {
        eachComputed(which, "computation", [](betterment::ShevOutput& out) { out.PrintCalc(0); });
    }
    void attachment(Deals which) {
        eachDeal(which, "form-7002 attachment", true, [&](const std::string& what, betterment::testing::Deal& d) {
            sweep(what, [&] { ASSERT_TRUE(papertest::printAttachment(d)) << msgs_->last().text; });
        });
    }
};

TEST_P(QubrinLetterhead, Deal) {
    for (Deals which : kAll)
        eachDeal(which, "deal", false, [&](const std::string& what, betterment::testing::Deal& d) {
            sweep(what, [&] { ASSERT_TRUE(papertest::printDeal(d)); });
        });
}
TEST_P(QubrinLetterhead, PurchaseTax) {
    for (Deals which : kAll)
        eachComputed(which, "purchase tax", [](betterment::ShevOutput& out) { out.PrintMasRechisha(); });
}
TEST_P(QubrinLetterhead, Computation) { computation(Deals::Deductions); }
TEST_P(QubrinLetterhead, ComputationWithTax) { computation(Deals::Paid); }
TEST_P(QubrinLetterhead, ComputationOfTheLargestCase) { computation(Deals::Largest); }
TEST_P(QubrinLetterhead, Attachment) { attachment(Deals::Deductions); }
TEST_P(QubrinLetterhead, AttachmentWithTax) { attachment(Deals::Paid); }
TEST_P(QubrinLetterhead, AttachmentOfTheLargestCase) { attachment(Deals::Largest); }

INSTANTIATE_TEST_SUITE_P(Papers, QubrinLetterhead, ::testing::ValuesIn(kSweptPapers), paperName);

}  // namespace
