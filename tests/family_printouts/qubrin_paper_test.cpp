// Every printout of the betterment-tax program on paper: the deal, the
// computation, the purchase-tax computation and the attachment to form 7002, for four kinds of deal, once as
// a practitioner computes a case and once with every text at its typing limit
// and every figure at the largest its box takes. No text runs into another or
// into a rule, none leaves the page or is drawn below 6 points, and a text
// longer than its column goes on under itself instead of over its neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <QProcess>
#include <QString>

#include "betterment/calc/ShevOutput.h"
#include "betterment/deal/pages/ShevPrint.h"
#include "betterment/results/pages/Nispah.h"
#include "betterment/results/pages/ResultScreen.h"
#include "lib/mdlScrMain.h"
#include "platform/print/qt_printer.h"
#include "platform/sys/messages.h"
#include "tests/betterment_calc/fixture.h"
#include "tests/family_printouts/paper_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/print_layout.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using betterment::testing::D;
using betterment::testing::Deal;

// The largest figure an amount box takes, and the longest texts.
constexpr double kLargest = 2147483647.99;

// A text of `n` characters: Hebrew words of five of the widest letters and a blank.
std::string longText(size_t n, const std::string& word = "משמשם") {
    std::string s;
    size_t count = 0;
    while (count < n) {
        if (count > 0 && count % 6 == 5) {
            s += ' ';
            ++count;
            continue;
        }
        const size_t letter = (count % 6) * 2;
        s += word.substr(letter, 2);
        ++count;
    }
    return s;
}

// `n` characters without a blank, so that only a break between characters fits.
std::string longWord(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += std::to_string(i % 10);
    return s;
}

enum class Shape { OnePurchase, ThreePurchasesSpread, Company, SingleDwelling2014 };
// Longest: every text at its typing limit in Hebrew, every figure at the
// largest; WideLatin: the same in Latin capitals, the widest letters, with an
// empty deduction text between full ones.
enum class Fill { Computed, Longest, WideLatin };

const char* name(Shape s) {
    switch (s) {
        case Shape::OnePurchase: return "one purchase, an individual";
        case Shape::ThreePurchasesSpread: return "three purchases, spread, every exemption";
        case Shape::Company: return "a company";
        case Shape::SingleDwelling2014: return "the 2014 single-dwelling exemption";
    }
    return "";
}

Deal dealOf(Shape shape, Fill fill) {
    const bool longest = fill != Fill::Computed;
    const bool latin = fill == Fill::WideLatin;
    const auto longText = [&](size_t n) { return latin ? std::string(n, 'W') : ::longText(n); };
    const double sale = longest ? kLargest : 7850000;
    const double buy1 = longest ? 1000000 : 1250000;
    Deal d(D(15, 3, 1994), buy1, D(28, 11, 2023), sale);
    auto& s2 = d.s2;
    s2.S2_ISKA_ID = longest ? longWord(50) : "2023/118";
    s2.S2_ISKA_NAME = longest ? longText(50) : "דירת מגורים ברחוב הנביאים 123 ירושלים";
    s2.S2_GUSH = longest ? longWord(50) : "30072";
    s2.S2_HELKA = longest ? longWord(50) : "118";
    s2.S2_TAT = longest ? longWord(50) : "14";
    s2.S2_S_NAME = longest ? longText(50) : "אברהם יהושע בן-אליעזר";
    s2.S2_S_ID = "034567891";
    s2.S2_S_OLD = 1948;
    s2.S2_B_NAME = longest ? longText(50) : "שמואל ורחל רוזנבלום";
    s2.S2_B_ID = "056789123";
    s2.S2_S_TTL = sale;
    s2.S2_S_RATE = 100;
    if (shape == Shape::Company) {
        s2.S2_S_SINGLE = false;
        s2.S2_S_COMPANY = true;
    }
    if (shape == Shape::ThreePurchasesSpread) {
        s2.S2_B1_RATE = 50;
        s2.S2_B2_DATE = D(1, 7, 2001);
        s2.S2_B2_SUM = longest ? 2000000 : 2375000;
        s2.S2_B2_RATE = 30;
        s2.S2_B3_DATE = D(10, 1, 2012);
        s2.S2_B3_SUM = longest ? 3000000 : 1980000;
        s2.S2_B3_RATE = 20;
        s2.S2_B_SUM = s2.S2_B1_SUM + s2.S2_B2_SUM + s2.S2_B3_SUM;
        s2.S2_S_HAFKAA = s2.S2_S_PATUR = s2.S2_S_MUGAN = s2.S2_S_KAROV = true;
        s2.S2_PRISA = true;
        const double prisa = longest ? -kLargest : 1234567;
        s2.S2_PRISA_SUM = prisa;
        s2.S2_PRISA_SUM_2 = prisa;
        s2.S2_PRISA_SUM_3 = prisa;
        d.s4.S4_ZHUYOT = true;
        d.s4.S4_MIVNE = longest ? kLargest : 1100000;
        d.s4.S4_DOMA = longest ? kLargest : 3300000;
        d.s4.S4_KAYEMET = longest ? 32767 : 120;
        d.s4.S4_MUTERET = longest ? 32767 : 250;
        d.s4.S4_TOSEFET = 20;
        d.s4.S4_PTOR_DIRA = true;
        d.s4.S4_KODEMET_DATE = D(1, 5, 2023);
        d.s4.S4_KODEMET_SUM = longest ? kLargest : 2500000;
        d.s4.S4_HEFSED = longest ? kLargest : 50000;
        d.s4.S4_HEFSED_H = true;
        d.s4.S4_ZIKUY = longest ? -kLargest : 1000;
        d.s4.S4_TASHLUM = longest ? -kLargest : 20000;
        d.s4.S4_R_D5 = true;
        d.s4.S4_R_05 = true;
        d.s4.S4_KAROV = d.s4.S4_OLE = d.s4.S4_SHIKUN = true;
        d.s4.S4_R_M = longest ? kLargest : 12000;
        d.s4.S4_M_M = true;
        for (int i = 1; i <= 3; ++i) {
            d.s4.S4_PHAT_ALUT(i) = longest ? kLargest : 100000 * i;
            d.s4.S4_PHAT_DATE(i) = D(1, 1, 2000 + i);
            d.s4.S4_PHAT_RATE(i) = 2;
            d.s4.S4_PHAT_SUM(i) = longest ? kLargest : 20000 * i;
            d.s4.S4_NOSAF_SUM(i) = longest ? kLargest : 1000 * i;
        }
        d.s4.S4_TIKUN12 = true;
    }
    if (shape == Shape::SingleDwelling2014) {
        s2.S2_HS2014 = true;
        s2.S2_HS2014_YEHIDA = true;
        s2.S2_B1_DATE = D(1, 1, 2004);
    }
    d.s3.S3_BLDG_S_DATE = D(1, 2, 1995);
    d.s3.S3_BLDG_F_DATE = D(30, 6, 1997);
    d.s3.S3_BLDG_SUM = longest ? kLargest / 64 : 1234567;
    d.s3.S3_MAS72_SUM = longest ? kLargest / 64 : 45678;
    d.s3.S3_MAS3_SUM = longest ? kLargest / 64 : 98765;
    const int deductions = longest ? 12 : 3;
    for (int i = 1; i <= deductions; ++i) {
        auto k = std::make_shared<betterment::Nikuy>();
        // The second deduction's text is left empty between two full ones: its row is its own still.
        k->Text = i == 2 && !(longest && !latin) ? ""
                  : !longest                     ? "שכר טרחת עורך דין " + std::to_string(i)
                  : latin                        ? longText(40)
                  : i % 2  ? longText(200)
                           : longWord(200);
        k->Sum = longest ? kLargest / 64 : 12345.67 * i;  // a gain near the largest: the tax figures at their widest
        k->NDate = D(1 + i, 1 + i % 12, 2000 + i);
        k->b = static_cast<int16_t>(shape == Shape::ThreePurchasesSpread ? 1 + i % 3 : 1);
        d.s3.S3_NIKUIM.S3_N(i, k);
    }
    return d;
}

// The deal's printout shows what was typed, computed or not: every amount
// box at the largest it takes.
void largestAmounts(Deal& d) {
    d.s2.S2_S_SUM = d.s2.S2_B1_SUM = d.s2.S2_B_SUM = kLargest;
    if (d.s2.S2_B2_RATE != 0) d.s2.S2_B2_SUM = d.s2.S2_B3_SUM = kLargest;
    d.s3.S3_BLDG_SUM = d.s3.S3_MAS72_SUM = d.s3.S3_MAS3_SUM = kLargest;
    for (int i = 1; i <= d.s3.S3_NIKUIM.NikuyCnt(); ++i) {
        auto k = std::make_shared<betterment::Nikuy>(d.s3.S3_NIKUIM.S3_N(i));
        k->Sum = kLargest;
        d.s3.S3_NIKUIM.S3_N(i, k);
    }
}

class QubrinPaper : public papertest::OnPaper, public ::testing::WithParamInterface<std::tuple<Shape, Fill>> {
protected:
    QubrinPaper() : OnPaper("qubrin_paper_") {}
};

using papertest::printedWhole;

TEST_P(QubrinPaper, DealComputationAndAttachment) {
    const auto [shape, fill] = GetParam();
    SCOPED_TRACE(name(shape));
    // The largest cases print under the letterhead at its longest.
    std::optional<papertest::LongestLetterhead> head;
    if (fill != Fill::Computed) head.emplace(dir_);
    const auto headWhole = [&] {
        if (head) {
            EXPECT_TRUE(head->printedIn(last()));
        }
    };
    {
        Deal d = dealOf(shape, fill);
        if (fill == Fill::Longest) largestAmounts(d);
        if (shape == Shape::ThreePurchasesSpread) {
            // Every line the deal's first page may hold, as typed.
            d.s2.S2_S_BNIA = d.s2.S2_HORAAT_SHAA_2011 = d.s2.S2_HORAAT_SHAA_PTOR = d.s2.S2_HS2016 = true;
            d.s2.S2_TAXRATE = 100;
        }
        ASSERT_TRUE(papertest::printDeal(d));
        expectOneReadable("the deal");
        headWhole();
        for (const std::string& t : {d.s2.S2_ISKA_ID, d.s2.S2_ISKA_NAME, d.s2.S2_GUSH, d.s2.S2_HELKA, d.s2.S2_TAT,
                                     d.s2.S2_S_NAME, d.s2.S2_B_NAME})
            EXPECT_TRUE(printedWhole(last(), t)) << t;
    }
    {
        Deal d = dealOf(shape, fill);
        betterment::ShevOutput out;
        papertest::resultsOf(d, out);
        out.PrintCalc(0);
        ASSERT_TRUE(msgs_->shown().empty()) << msgs_->last().text;
        expectOneReadable("the computation");
        headWhole();
        // The deduction's description is printed whole, over its lines.
        EXPECT_TRUE(printedWhole(last(), d.s3.S3_NIKUIM.S3_N(1).Text));
        EXPECT_TRUE(printedWhole(last(), d.s3.S3_NIKUIM.S3_N(3).Text));
        out.PrintMasRechisha();
        ASSERT_TRUE(msgs_->shown().empty()) << msgs_->last().text;
        expectOneReadable("the purchase-tax computation");
        headWhole();
    }
    {
        Deal d = dealOf(shape, fill);
        ASSERT_TRUE(papertest::printAttachment(d)) << msgs_->last().text;
        expectOneReadable("the form-7002 attachment");
        headWhole();
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Shape, Fill>>& info) {
    static const char* const shapes[] = {"OnePurchase", "ThreePurchasesSpread", "Company", "SingleDwelling2014"};
    static const char* const fills[] = {"Computed", "Longest", "WideLatin"};
    return std::string(shapes[static_cast<int>(std::get<0>(info.param))]) + fills[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryDeal, QubrinPaper,
                         ::testing::Combine(::testing::Values(Shape::OnePurchase, Shape::ThreePurchasesSpread,
                                                              Shape::Company, Shape::SingleDwelling2014),
                                            ::testing::Values(Fill::Computed, Fill::Longest, Fill::WideLatin)),
                         caseName);
// The declaration under the attachment's titles, with the seller's name at
// its longest in the widest capitals, is set smaller or goes on over more
// lines, and the line under it starts below its last line instead of over it.
class QubrinDeclaration : public papertest::OnPaper {
protected:
    QubrinDeclaration() : OnPaper("qubrin_declaration_") {}
};

TEST_F(QubrinDeclaration, ALongSellersNameKeepsTheDeclarationsLinesApartFromTheNext) {
    Deal d = dealOf(Shape::OnePurchase, Fill::Computed);
    d.s2.S2_S_NAME = std::string(50, 'W');
    ASSERT_TRUE(papertest::printAttachment(d)) << msgs_->last().text;
    expectOneReadable("the form-7002 attachment");
    EXPECT_TRUE(printedWhole(last(), "אני, שם: " + d.s2.S2_S_NAME));
    std::vector<double> declaration;
    double next = -1;
    for (const auto& t : last().texts) {
        if (t.page != 1) continue;
        if (t.text.find("WW") != std::string::npos || t.text.find("כתובת:") != std::string::npos)
            declaration.push_back(t.row);
        if (t.text.rfind("מצרף בזה", 0) == 0) next = t.row;
    }
    ASSERT_FALSE(declaration.empty());
    ASSERT_GT(next, 0);
    EXPECT_GE(next, *std::max_element(declaration.begin(), declaration.end()) + 1);
}

// ---- on the PDF printer -------------------------------------------------------

using testsupport::PdfWord;
using testsupport::pdfWords;

class QubrinPdf : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ensureApp();
        dir_ = testsupport::freshTempFolder("qubrin_pdf_");
        lib::setSharedFolder(dir_);
        plat::print::setPdfFolder(dir_);
        plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    }
    void TearDown() override {
        plat::print::setPdfFolder({});
        lib::setSharedFolder({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
    plat::sys::ScopedRecorder msgs_;
};

// The three documents of a deal whose name is at its typing limit, printed to
// PDF files: each file is named for its document, whole, and every word of it
// lies on the page.
TEST_F(QubrinPdf, LongestDealOnPaper) {
    const papertest::LongestLetterhead head(dir_);
    std::vector<fs::path> files;
    {
        Deal d = dealOf(Shape::ThreePurchasesSpread, Fill::Longest);
        largestAmounts(d);
        ASSERT_TRUE(papertest::printDeal(d));
        files.push_back(plat::print::lastPdfFile());
    }
    {
        Deal d = dealOf(Shape::ThreePurchasesSpread, Fill::Longest);
        betterment::ShevOutput out;
        papertest::resultsOf(d, out);
        out.PrintCalc(0);
        ASSERT_TRUE(msgs_->shown().empty()) << msgs_->last().text;
        files.push_back(plat::print::lastPdfFile());
    }
    {
        Deal d = dealOf(Shape::ThreePurchasesSpread, Fill::Longest);
        ASSERT_TRUE(papertest::printAttachment(d)) << msgs_->last().text;
        files.push_back(plat::print::lastPdfFile());
    }
    const char* const documents[] = {" - פרטי העיסקה_", " - חישוב מס שבח_", " - נספח למש\u05F4ח_"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(documents[i]);
        ASSERT_TRUE(fs::exists(files[i])) << files[i];
        EXPECT_NE(files[i].filename().string().find(documents[i]), std::string::npos) << files[i].filename();
        const auto words = pdfWords(files[i]);
        ASSERT_FALSE(words.empty());
        // The letterhead read back from the paper: every line of the cover
        // letter, and every word of its longest line and of the user's name.
        const std::string text = testsupport::pdfText(files[i]);
        const auto bare = [](const std::string& s) {
            return QString::fromStdString(s).remove(' ').toStdString();
        };
        for (size_t k = 1; k < head.letter.size(); ++k)
            EXPECT_NE(text.find(bare(head.letter[k])), std::string::npos) << head.letter[k];
        for (const std::string& line : {head.letter[0], head.name})
            for (const QString& w : QString::fromStdString(line).split(' ', Qt::SkipEmptyParts))
                EXPECT_NE(text.find(w.toStdString()), std::string::npos) << w.toStdString();
        for (const PdfWord& w : words)
            EXPECT_TRUE(w.xMin >= 0 && w.yMin >= 0 && w.xMax <= w.pageWidth && w.yMax <= w.pageHeight)
                << "page " << w.page << ": \"" << w.text << "\" at " << w.xMin << "-" << w.xMax << " of "
                << w.pageWidth;
    }
}

}  // namespace
