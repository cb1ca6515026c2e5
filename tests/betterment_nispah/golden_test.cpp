// The whole attachment of a fixed deal, text by text and rule by rule, against
// the stored document. After a deliberate change of the printout, write the
// stored document anew with VARNEL_WRITE_GOLDEN=1 and read the difference.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include "tests/betterment_nispah/fixture.h"
#include "tests/support/pdf_fonts.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_app.h"

namespace nispahtest {
namespace {

// Two purchases (one before 1994, so the 12/93 column has figures), deductions
// of both, a business loss, a spread and an expropriation. The figures of the
// summary stage are fixed here, so that the document tests the attachment only.
Deal goldenDeal() {
    Deal d(D(1, 3, 1990), 200000, D(1, 6, 2015), 2400000);
    d.s2.S2_ISKA_NAME = "עיסקה לדוגמה";
    d.s2.S2_S_NAME = "ישראל ישראלי";
    d.s2.S2_S_ID = "123456782";
    d.s2.S2_GUSH = "6666";
    d.s2.S2_HELKA = "12";
    d.s2.S2_S_RATE = 50;
    d.s2.S2_S_HAFKAA = true;
    d.s2.S2_PRISA = true;
    d.s2.S2_PRISA_SUM = 80000;
    d.s2.S2_B1_RATE = 60;
    d.s2.S2_B2_DATE = D(15, 7, 2003);
    d.s2.S2_B2_SUM = 400000;
    d.s2.S2_B2_RATE = 40;
    d.s2.S2_B_SUM = 600000;
    d.s3.S3_MAS3_SUM = 3000;
    const struct { const char* text; double sum; Date date; int16_t b; } deductions[] = {
        {"שכר טרחת עורך דין", 12000, D(1, 3, 1990), 1},
        {"שיפוץ המטבח", 80000, D(10, 5, 2006), 2},
        {"", 0, Date{}, 1},
    };
    int k = 0;
    for (const auto& x : deductions) {
        auto n = std::make_shared<Nikuy>();
        n->Text = x.text;
        n->Sum = x.sum;
        n->NDate = x.date;
        n->b = x.b;
        d.s3.S3_NIKUIM.S3_N(++k, n);
    }
    d.s4.S4_HEFSED = 50000;
    d.s4.S4_HEFSED_RI = true;
    d.fake.flatIndex = 10000000;
    d.fake.index = {{199003, 5000000}, {200307, 12000000}, {200605, 13000000}, {201504, 16000000}};
    d.afterCalc = [&out = d.out, &st = d.st] {
        out.OP1.P1_HEFSED = 50000;
        out.OP1.P1_MAS_1 = 312345.4;
        out.OP1.P1_REALI_MAS = 290000;
        out.OP1.P1_INFLA_MAS = 22345.4;
        out.OP1.P1_HANAHA_RATE = 0;
        out.OP1.P1_ZIKUY = -2500;
        out.OP1.P1_TIKRA_MAS = 0;
        out.OP1.P1_MAS_4 = 154922.7;
        st.TikraRate = 0;
    };
    return d;
}

std::string fmt(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", v);
    return b;
}

std::string document(const Recording& r) {
    std::ostringstream o;
    for (const auto& t : r.texts)
        o << "T " << t.page << ' ' << fmt(t.row) << ' ' << fmt(t.col) << ' ' << fmt(t.size) << (t.bold ? " B" : " -")
          << (t.underline ? "U" : "-") << " |" << t.text << "|\n";
    for (const auto& l : r.lines)
        o << "L " << l.page << ' ' << fmt(l.x1) << ' ' << fmt(l.y1) << ' ' << fmt(l.x2) << ' ' << fmt(l.y2) << ' '
          << l.width << '\n';
    o << "pages " << r.pages() << " ended " << r.endDocs << '\n';
    return o.str();
}

TEST_F(Attachment, WholeDocumentOfAFixedDeal) {
    Deal d = goldenDeal();
    ASSERT_TRUE(print(d)) << (msgs_->shown().empty() ? "" : msgs_->last().text);
    const std::string got = document(rec());
    const std::string file = std::string(NISPAH_GOLDEN_DIR) + "/attachment.txt";
    if (std::getenv("VARNEL_WRITE_GOLDEN")) {
        std::ofstream(file, std::ios::binary) << got;
        GTEST_SKIP() << "written " << file;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::stringstream want;
    want << in.rdbuf();
    std::istringstream g(got), w(want.str());
    std::string gl, wl;
    int line = 0;
    while (true) {
        const bool hg = static_cast<bool>(std::getline(g, gl)), hw = static_cast<bool>(std::getline(w, wl));
        ++line;
        if (!hg && !hw) break;
        ASSERT_EQ(gl, wl) << "first difference at line " << line << " of " << file;
    }
    // The sections, in order.
    double last = 0;
    for (const char* title : {"א. נתונים לחישוב המס", "ב. חישוב השבח", "ג. סכום המס", "ד. המס לתשלום",
                              "חישוב לפי פריסה"}) {
        const auto t = all(title).front();
        const double at = t.page * 1000 + t.row;
        EXPECT_GT(at, last) << title;
        last = at;
    }
}

// ---- a real PDF ----------------------------------------------------------------

// What a poppler tool prints about a PDF file; empty when it fails.
QString popplerOutput(const char* program, const QStringList& args) {
    QProcess p;
    p.start(QString::fromUtf8(program), args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PdfAttachment : public Attachment {
protected:
    // The attachment of `d` printed on the PDF printer; the file's path.
    std::filesystem::path printPdf(Deal d) {
        testsupport::ensureApp();
        const auto folder = dir_ / "pdf";
        std::filesystem::create_directories(folder);
        plat::print::setPdfFolder(folder);
        plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
        {
            clsPrint prn(d.s2.S2_ISKA_NAME);
            EXPECT_TRUE(DoPrintNispah(prn, d.source())) << (msgs_->shown().empty() ? "" : msgs_->last().text);
        }
        plat::print::setPdfFolder({});
        const auto file = plat::print::lastPdfFile();
        EXPECT_EQ(file.parent_path(), folder);
        EXPECT_TRUE(std::filesystem::exists(file));
        return file;
    }
};

TEST_F(PdfAttachment, OnThePdfPrinterAFileWithItsSectionTitles) {
    const auto file = printPdf(goldenDeal());
    const std::string text = testsupport::pdfText(file);
    ASSERT_FALSE(text.empty());
    for (const char* title : {"א.נתוניםלחישובהמס", "ב.חישובהשבח", "ג.סכוםהמס", "ד.המסלתשלום", "חישובלפיפריסה"})
        EXPECT_NE(text.find(title), std::string::npos) << title;
}

// A word of the PDF as pdftotext -bbox places it (points, y down).
struct PdfWord {
    int page;
    double x0, y0, x1, y1;
    QString text;
};

std::vector<PdfWord> pdfWords(const std::filesystem::path& file) {
    const QString html = popplerOutput(VARNEL_PDFTOTEXT, {QStringLiteral("-bbox"),
                                                          QString::fromStdString(file.string()), QStringLiteral("-")});
    std::vector<PdfWord> out;
    int page = 0;
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        out.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                       m.captured(4).toDouble(), m.captured(5)});
    }
    return out;
}

// The attachment prints in the family's Miriam face, regular and bold (a
// line with Latin letters in a face that has them, never a typewriter one): a
// caption measured at the weight it prints in ends before the explanation in
// brackets that follows it on its row.
TEST_F(PdfAttachment, PrintsInMiriamAndNoCaptionRunsIntoItsExplanation) {
    for (bool hs2014 : {false, true}) {
        Deal d = goldenDeal();
        d.s2.S2_HS2014 = hs2014;
        d.s2.S2_HS2014_YEHIDA = hs2014;
        d.s2.S2_S_HAFKAA = !hs2014;
        const auto file = printPdf(d);
        const QString fonts = popplerOutput(VARNEL_PDFFONTS, {QString::fromStdString(file.string())});
        ASSERT_FALSE(fonts.isEmpty());
        QStringList faces;
        for (const QString& line : fonts.split(QLatin1Char('\n')).mid(2))
            if (!line.trimmed().isEmpty()) faces << line.section(QLatin1Char(' '), 0, 0);
        // Miriam, and for the rows with Latin letters or underlines that plain
        // Miriam lacks a face that has them: never a typewriter face.
        for (const QString& face : faces) EXPECT_FALSE(face.contains(QStringLiteral("Mono"))) << face.toStdString();
        EXPECT_TRUE(faces.contains(QStringLiteral("MiriamCLM-Bold"))) << faces.join(' ').toStdString();
        const auto zone = testsupport::pdfTextFace(file, "אזור ___");
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->family.find("Mono"), std::string::npos) << zone->family;

        // Words of one row cover each other only when a text ran into the next.
        const std::vector<PdfWord> words = pdfWords(file);
        ASSERT_FALSE(words.empty());
        std::set<std::string> faults;  // page and height of each row where texts run into each other
        for (size_t i = 0; i < words.size(); ++i)
            for (size_t j = i + 1; j < words.size(); ++j) {
                const PdfWord &a = words[i], &b = words[j];
                if (a.page != b.page) continue;
                const double rowShared = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
                const double across = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
                if (rowShared > 0.5 * std::min(a.y1 - a.y0, b.y1 - b.y0) && across > 0.5)
                    faults.insert("page " + std::to_string(a.page) + " at " +
                                  std::to_string(static_cast<int>(a.y0)) + " pt");
            }
        EXPECT_EQ(faults, std::set<std::string>{}) << (hs2014 ? "2014" : "golden");
        if (const char* keep = std::getenv("NISPAH_PDF_KEEP"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
}  // namespace nispahtest
