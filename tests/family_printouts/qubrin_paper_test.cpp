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
#include "tests/family_printouts/qubrin_deals.h"
#include "tests/support/pdf_text.h"
#include "tests/support/print_layout.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using betterment::testing::D;
using betterment::testing::Deal;

using namespace qubrindeals;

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
