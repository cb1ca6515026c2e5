// Printing that fails, in the print dialog of each program: a PDF folder on a
// disk that fills up while the printouts are written, and a printer whose
// queue refuses the jobs. Nothing is said to be printed that was not: a cut
// file is removed and told with its name and the cause in the program's
// printer-error message, the notice of the printed files names only whole
// PDFs, and a refused job is told with the print server's reason. The dialog
// shows a queue's place as its device's address. A print server that hangs
// holds no window past its limit, and one that is gone is told as the
// server, once a document; nothing is printed or told printed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <memory>
#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "annual/calc/mdlCalc.h"
#include "annual/frame/pages/NishumInput.h"
#include "betterment/ui/frmPrint.h"
#include "form6111/core/Report.h"
#include "form6111/ui/frmPrint.h"
#include "lib/mdlMadad.h"
#include "lib/mdlScrMain.h"
#include "platform/print/printer.h"
#include "platform/print/recording.h"
#include "platform/sys/messages.h"
#include "platform/sys/path_text.h"
#include "platform/ui/ui.h"
#include "taxreturn/calc/IndexSource.h"
#include "taxreturn/results/ui/frmPrint.h"
#include "tests/betterment_ui/forms_fixture.h"
#include "tests/multiyear_calc/calc_fixture.h"
#include "tests/support/computed_return.h"
#include "tests/support/path_reading.h"
#include "tests/support/print_failures.h"
#include "tests/support/qt_app.h"

namespace {

namespace fs = std::filesystem;
using testsupport::PrivatePrintServer;

// What a test does on an open print dialog before its print button is
// pressed: given the dialog's printer list and place.
using DialogUse = std::function<void(QComboBox* list, QLabel* place)>;

// One program's print dialog as the user works it: `printWith` opens it on
// the program's case with every part ticked, hands it to `use`, and presses
// the print button; true when the dialog then closed as printed (Qubrin: when
// it opened). `documents`: the documents one print command prints.
struct Program {
    const char* name;
    std::string errorTitle;
    int documents;
    std::function<bool(const DialogUse& use)> printWith;
};

// Chooses the printer of that name in a dialog's list as a click on it does;
// returns the place the dialog then shows.
std::string choose(QComboBox* list, QLabel* place, const std::string& printer) {
    const int i = list->findText(QString::fromStdString(printer));
    EXPECT_GE(i, 0) << printer << " is not listed";
    list->setCurrentIndex(i);
    emit list->activated(i);
    return place->text().toStdString();
}

// Opens the program's print dialog, chooses the printer of that name in its
// list, and prints; gives back the place the dialog showed for the printer.
std::string print(const Program& p, const std::string& printer, const std::function<void()>& beforePress = {}) {
    std::string place;
    EXPECT_TRUE(p.printWith([&](QComboBox* list, QLabel* shown) {
        place = choose(list, shown, printer);
        if (beforePress) beforePress();
    }));
    return place;
}

// The notice of the printed files goes through the message recorder, as the
// program tells the user; the hook before is put back.
struct NoticesTold {
    NoticesTold() : before(plat::print::setPdfWrittenHook({})) { plat::ui::announcePdfFiles(); }
    ~NoticesTold() { plat::print::setPdfWrittenHook(std::move(before)); }
    plat::print::PdfWrittenHook before;
};

// The messages shown from `from` on.
std::vector<plat::sys::Message> shownSince(plat::sys::ScopedRecorder& rec, size_t from) {
    const auto& all = rec->shown();
    return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
}

void expectFullDiskTold(const Program& p, plat::sys::ScopedRecorder& rec) {
    SCOPED_TRACE(p.name);
    testsupport::SmallFullDisk disk;
    NoticesTold notices;
    plat::print::setPdfFolder(disk.folder());
    const size_t from = rec->shown().size();
    disk.print([&] { print(p, plat::print::kPdfPrinterName); });
    plat::print::setPdfFolder({});
    const auto errors = testsupport::expectNothingClaimedThatIsNotAPdf(disk.folder(), shownSince(rec, from), p.errorTitle);
    EXPECT_FALSE(errors.empty()) << "no printout was cut short on the full disk";
}

void expectRefusalTold(const Program& p, plat::sys::ScopedRecorder& rec, const PrivatePrintServer& server) {
    SCOPED_TRACE(p.name);
    const int before = server.refusals();
    const size_t from = rec->shown().size();
    const std::string place = print(p, PrivatePrintServer::kRefusing);
    EXPECT_NE(place.find(PrivatePrintServer::refusingDevice()), std::string::npos) << place;
    const auto shown = shownSince(rec, from);
    const int refused = server.refusals() - before;
    EXPECT_GT(refused, 0);
    EXPECT_EQ(static_cast<int>(shown.size()), refused) << "each refused job told once";
    for (const auto& m : shown) {
        EXPECT_EQ(m.title, p.errorTitle) << m.text;
        EXPECT_NE(m.text.find("המדפסת \"Refuser\" לא קיבלה את ההדפסה: המדפסת אינה מקבלת עבודות הדפסה"),
                  std::string::npos)
            << m.text;
        EXPECT_NE(m.text.find("server-error-not-accepting-jobs"), std::string::npos) << m.text;
    }
}

// A print of every part to the PDF folder: the dialog's place shows the
// folder left to right, and the files written are named after the documents
// they hold (each followed by its time stamp and ".pdf").
void expectDocumentsNamed(const Program& p, const std::set<std::string>& documents) {
    SCOPED_TRACE(p.name);
    const fs::path folder = testsupport::freshTempFolder("printouts_");
    plat::print::setPdfFolder(folder);
    const std::string place = print(p, plat::print::kPdfPrinterName);
    plat::print::setPdfFolder({});
    EXPECT_EQ(place, plat::sys::isolatedPath(folder));
    EXPECT_EQ(testsupport::pathReadingFault(QString::fromStdString(place), QString::fromStdString(folder.string()),
                                            QFont()),
              "");
    std::set<std::string> named;
    for (const fs::path& f : testsupport::filesIn(folder)) {
        const std::string name = f.filename().string();
        const size_t stamp = name.rfind('_');
        EXPECT_TRUE(stamp != std::string::npos && name.ends_with(".pdf")) << name;
        if (stamp != std::string::npos) named.insert(name.substr(0, stamp));
    }
    EXPECT_EQ(named, documents);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }
constexpr double kAnswerLimit = plat::print::kServerAnswerLimit.count();

// What a dialog opened while the server cannot tell its printers shows: no
// printer selected, the place and a last line of the list that cannot be
// chosen saying why, in words.
void expectUnlisted(QComboBox* list, QLabel* place, const std::string& why) {
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(place->text().toStdString(), "אין רשימת מדפסות: " + why);
    ASSERT_GE(list->count(), 2);
    EXPECT_EQ(list->itemText(list->count() - 2).toStdString(), plat::print::kPdfPrinterName);
    EXPECT_EQ(list->itemText(list->count() - 1), place->text());
    const auto* model = qobject_cast<QStandardItemModel*>(list->model());
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->item(list->count() - 1)->isEnabled());
}

// The messages of a print the server kept from printing: one a document,
// each the program's printer error naming the server and its state; no
// printer said not to be installed, no file said to be printed.
void expectServerTold(const Program& p, const std::vector<plat::sys::Message>& shown, const std::string& state) {
    EXPECT_EQ(static_cast<int>(shown.size()), p.documents) << "told once a document";
    for (const auto& m : shown) {
        EXPECT_EQ(m.title, p.errorTitle) << m.text;
        EXPECT_NE(m.text.find(state), std::string::npos) << m.text;
        EXPECT_EQ(m.text.find("אינה מותקנת"), std::string::npos) << m.text;
    }
}

// A server that hangs: a print to its queue (chosen while it answered) is
// told within the limit and nothing of it is printed when the server goes on;
// the dialog opened while it hangs opens within the limit.
void expectHangingServerTold(const Program& p, plat::sys::ScopedRecorder& rec, PrivatePrintServer& server) {
    SCOPED_TRACE(p.name);
    const std::string silent = "שרת ההדפסה \u2066" + server.address() + "\u2069 אינו עונה";
    const size_t queued = server.queuedDocuments().size();
    size_t from = rec->shown().size();
    {
        std::optional<PrivatePrintServer::Stopped> stopped;
        Clock::time_point pressed;
        print(p, PrivatePrintServer::kTaking, [&] {
            stopped.emplace(server);
            pressed = Clock::now();
        });
        EXPECT_LT(secondsSince(pressed), kAnswerLimit + 10) << "the print was not told within the limit";
    }
    expectServerTold(p, shownSince(rec, from), silent);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(server.queuedDocuments().size(), queued) << "printed after it was told not printed";

    from = rec->shown().size();
    {
        PrivatePrintServer::Stopped stopped(server);
        // While the dialog waits: the busy cursor, and past a moment a notice
        // naming the server.
        plat::ui::installFileWaitNotice();
        bool busy = false;
        QString notice;
        QTimer::singleShot(plat::ui::kFileWaitNoticeAfterMs + 500, [&] {
            busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "fileWaitNotice" && w->isVisible()) notice = qobject_cast<QLabel*>(w)->text();
        });
        const auto start = Clock::now();
        p.printWith([&](QComboBox* list, QLabel* place) {
            EXPECT_LT(secondsSince(start), kAnswerLimit + 5) << "the dialog waited past the limit";
            expectUnlisted(list, place, "שרת ההדפסה אינו עונה (לא ענה תוך 5 שניות)");
        });
        plat::sys::FileWait::setHook({});
        plat::sys::AnswerWait::setHook({});
        EXPECT_TRUE(busy);
        EXPECT_EQ(notice.toStdString(), "ממתין לשרת ההדפסה \u2066" + server.address() + "\u2069...");
    }
    // Print pressed with no printer selected: the program's word for it.
    EXPECT_EQ(shownSince(rec, from).size(), 1u);
}

// A server that hangs after it answered for a job, while its document is
// sent: every document of the print told not printed, within the limit, and
// once the server goes on and reads what it was sent, it prints none of them.
void expectNothingToldNotPrintedComesOut(const Program& p, plat::sys::ScopedRecorder& rec,
                                         PrivatePrintServer& server) {
    SCOPED_TRACE(p.name);
    std::set<int> before;
    for (const auto& j : server.jobs()) before.insert(j.id);
    const size_t from = rec->shown().size();
    testsupport::StopAtRequest relay(server, IPP_OP_SEND_DOCUMENT);
    ASSERT_TRUE(relay.ok());
    const auto start = Clock::now();
    print(p, PrivatePrintServer::kTaking);
    EXPECT_LT(secondsSince(start), plat::print::kServerJobLimit.count() + 10.0);
    ASSERT_TRUE(relay.stopped()) << "no document was sent";
    const auto shown = shownSince(rec, from);
    expectServerTold(p, shown, "שרת ההדפסה \u2066" + relay.address() + "\u2069 אינו עונה");
    for (const auto& m : shown)
        EXPECT_TRUE(m.text.ends_with("ההדפסה לא נשלחה") || m.text.ends_with("דבר לא הודפס")) << m.text;

    server.resume();
    // The jobs of this print: made, and once the server answers, cancelled.
    const auto ours = [&] {
        std::vector<PrivatePrintServer::Job> out;
        for (const auto& j : server.jobs())
            if (!before.count(j.id)) out.push_back(j);
        return out;
    };
    const auto until = Clock::now() + std::chrono::seconds(20);
    const auto allCancelled = [&] {
        const auto jobs = ours();
        return !jobs.empty() && std::all_of(jobs.begin(), jobs.end(), [](const PrivatePrintServer::Job& j) {
            return j.state == IPP_JSTATE_CANCELED || j.state == IPP_JSTATE_ABORTED;
        });
    };
    while (!allCancelled() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (const auto& j : ours())
        EXPECT_TRUE(j.state == IPP_JSTATE_CANCELED || j.state == IPP_JSTATE_ABORTED)
            << "job " << j.id << " \"" << j.title << "\" told not printed is in state " << j.state;
    EXPECT_FALSE(ours().empty());
}

// The print command runs under the busy cursor: each of its jobs opens under it.
void expectBusyWhilePrinting(const Program& p) {
    SCOPED_TRACE(p.name);
    std::vector<int> busy;
    auto before = plat::print::setJobOpener([&](const std::string&) -> std::unique_ptr<plat::print::Surface> {
        busy.push_back(plat::sys::Hourglass::depth());
        return std::make_unique<plat::print::RecordingSurface>();
    });
    print(p, plat::print::kPdfPrinterName);
    plat::print::setJobOpener(std::move(before));
    EXPECT_FALSE(busy.empty());
    for (const int depth : busy) EXPECT_GT(depth, 0);
    EXPECT_EQ(plat::sys::Hourglass::depth(), 0);
}

// A server that is gone: a print to its queue is told as the server's, once a
// document; a dialog opened then says the printers cannot be listed.
void expectGoneServerTold(const Program& p, plat::sys::ScopedRecorder& rec) {
    SCOPED_TRACE(p.name);
    PrivatePrintServer server;
    if (!server.ok()) return;
    const size_t from = rec->shown().size();
    print(p, PrivatePrintServer::kTaking, [&] { server.kill(); });
    expectServerTold(p, shownSince(rec, from),
                     "שרת ההדפסה \u2066" + server.address() + "\u2069 אינו זמין (אינו פועל)");
    p.printWith([&](QComboBox* list, QLabel* place) {
        expectUnlisted(list, place, "שרת ההדפסה אינו זמין (אינו פועל)");
    });
}

// ---- the return programs ----------------------------------------------------

struct FlatIndex : taxreturn::IndexSource {
    double GetMadad(plat::Date) override { return 100; }
};

// A return of the program, its result pages and its computation, as the print
// dialog prints them.
template <class Return>
class Printed : public taxreturn::PrintedReturn {
public:
    explicit Printed(Return& r) : r_(r) {}
    taxreturn::ReturnInput* input() override { return &r_.in; }
    taxreturn::ReturnOutput* output() override { return &r_.out; }
    void compute() override { r_.compute(); }

private:
    Return& r_;
};

template <class Return>
Program returnProgram(const char* name, Return& r, int32_t year) {
    r.out.setPrintHeading([year] { return taxreturn::clsPrint::Heading{"משה", "כהן", year}; });
    r.p().LastNameM = "כהן";
    r.p().FirstNameM = "משה";
    r.p().IDM = "123456782";
    r.y().N158 = 120000;
    return {name, "שגיאת הדפסה", 2, [&r](const DialogUse& use) {
                taxreturn::frmPrint d(std::make_unique<Printed<Return>>(r));
                for (QCheckBox* c : {d.chkDetails, d.chkCalc}) c->setChecked(true);
                use(d.cmbPrinters, d.lblPlace);
                d.cmdPrint_Click();
                return d.result() == QDialog::Accepted;
            }};
}

Program femtar(form6111::Report& report) {
    return {"Femtar10", "Printer Error!", 1, [&report](const DialogUse& use) {
                form6111::frmPrint d(report);  // opens with every page ticked
                use(d.cmbPrinters, d.lblPlace);
                d.cmdPrint_Click();
                return d.result() == QDialog::Accepted;
            }};
}

// The four programs printed through their dialogs: Varnel19, Varnel18 and
// Yaldor on a computed return, Femtar10 on an empty report.
struct FourPrograms {
    testsupport::ComputedReturn<FlatIndex> varnel19{2019, plat::DateSerial(2020, 5, 1)};
    testsupport::ComputedReturn<FlatIndex> varnel18{2018, plat::DateSerial(2019, 5, 1)};
    multiyear::calctest::Return yaldor{2003};
    form6111::Report report;
    const Program programs[4] = {returnProgram("Varnel19", varnel19, 2019), returnProgram("Varnel18", varnel18, 2018),
                                 returnProgram("Yaldor", yaldor, 2003), femtar(report)};
};

struct PrintFailures : ::testing::Test {
    void SetUp() override {
        testsupport::ensureApp();
        lib::setSharedFolder("/nonexistent-folder");  // no cover letter
    }
    void TearDown() override { lib::setSharedFolder({}); }
    plat::sys::ScopedRecorder rec;
};

TEST_F(PrintFailures, EveryReturnProgramAndFemtarTellACutPrintoutAndARefusedJob) {
    FourPrograms four;
    const auto& programs = four.programs;
    for (const Program& p : programs) expectFullDiskTold(p, rec);

    PrivatePrintServer server;
    if (!server.ok()) GTEST_SKIP() << server.why();
    for (const Program& p : programs) expectRefusalTold(p, rec, server);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
}

// One print command of a return program prints the return's data and its
// computation: each file says which it is, after the program's year.
TEST_F(PrintFailures, EachPrintoutIsNamedAfterItsDocument) {
    FourPrograms four;
    NoticesTold notices;
    // Each return program's files after its year (Yaldor's return is of 2003).
    const char* years[] = {"Varnel19", "Varnel18", "Varnel03"};
    for (size_t i = 0; i < 3; ++i)
        expectDocumentsNamed(four.programs[i], {std::string(years[i]) + " - נתוני הדו\u05F4ח",
                                                std::string(years[i]) + " - חישוב הדו\u05F4ח"});
    std::set<std::string> pages;
    for (int n = 1; n <= 10; ++n) pages.insert("טופס 6111 עמוד " + std::to_string(n));
    expectDocumentsNamed(four.programs[3], pages);
}

TEST_F(PrintFailures, EveryReturnProgramAndFemtarPrintUnderTheBusyCursor) {
    FourPrograms four;
    for (const Program& p : four.programs) expectBusyWhilePrinting(p);
}

TEST_F(PrintFailures, EveryReturnProgramAndFemtarTellAPrintServerThatHangsOrIsGone) {
    FourPrograms four;
    const auto& programs = four.programs;
    {
        PrivatePrintServer server;
        if (!server.ok()) GTEST_SKIP() << server.why();
        for (const Program& p : programs) expectHangingServerTold(p, rec, server);
    }
    for (const Program& p : programs) expectGoneServerTold(p, rec);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
}

TEST_F(PrintFailures, EveryReturnProgramAndFemtarPrintNothingToldNotPrintedWhenTheServerWakes) {
    FourPrograms four;
    PrivatePrintServer server;
    if (!server.ok()) GTEST_SKIP() << server.why();
    for (const Program& p : four.programs) expectNothingToldNotPrintedComesOut(p, rec, server);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
}

// Femtar10 with a PDF folder that is not there: every page told with the
// folder and the cause, each page tried.
TEST_F(PrintFailures, FemtarTellsEachPageItCouldNotPrint) {
    const fs::path missing = testsupport::freshTempFolder("femtar_gone_") / "printouts";
    plat::print::setPdfFolder(missing);
    form6111::Report report;
    print(femtar(report), plat::print::kPdfPrinterName);
    plat::print::setPdfFolder({});
    fs::remove_all(missing.parent_path());
    ASSERT_EQ(rec->shown().size(), 10u) << (rec->shown().empty() ? "" : rec->last().text);
    for (const auto& m : rec->shown()) {
        EXPECT_EQ(m.title, "Printer Error!");
        EXPECT_NE(m.text.find("התיקייה \u2066" + missing.string() + "\u2069 אינה קיימת"), std::string::npos)
            << m.text;
    }
}

// ---- the betterment-tax program -----------------------------------------------

struct QubrinPrintFailures : betterment::uitest::Forms {
    void SetUp() override {
        Forms::SetUp();
        lib::mdlMadad::SetSharedFolder(betterment::uitest::familyOut());
        lib::setSharedFolder(dir);  // no cover letter
    }
    void TearDown() override {
        lib::mdlMadad::SetSharedFolder("..");
        lib::setSharedFolder({});
        Forms::TearDown();
    }
    Program qubrin() {
        return {"Qubrin", "שגיאת הדפסה", 3, [this](const DialogUse& use) {
                    const bool opened = printWith([&](betterment::frmPrint& d) {
                        for (QCheckBox* c : {d.chkDetails(), d.chkCalc(), d.chkNispah()})
                            if (!c->isChecked()) c->click();
                        use(d.cmbPrinters(), d.lblPlace());
                    });
                    // The deal stays on screen as it was typed.
                    EXPECT_TRUE(w->editing());
                    EXPECT_EQ(w->input().IS2().S2_ISKA_NAME, "דירה בחיפה");
                    return opened;
                }};
    }
};

TEST_F(QubrinPrintFailures, ACutPrintoutAndARefusedJobAreTold) {
    typeDeal(true);
    const Program p = qubrin();
    expectFullDiskTold(p, rec);

    PrivatePrintServer server;
    if (!server.ok()) GTEST_SKIP() << server.why();
    expectRefusalTold(p, rec, server);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
}

TEST_F(QubrinPrintFailures, EachPrintoutIsNamedAfterItsDocument) {
    typeDeal(true);
    NoticesTold notices;
    expectDocumentsNamed(qubrin(), {"דירה בחיפה - פרטי העיסקה", "דירה בחיפה - חישוב מס שבח",
                                    "דירה בחיפה - נספח למש\u05F4ח"});
}

TEST_F(QubrinPrintFailures, APrintServerThatHangsOrIsGoneIsToldAndThePrintRunsUnderTheBusyCursor) {
    typeDeal(true);
    const Program p = qubrin();
    expectBusyWhilePrinting(p);
    {
        PrivatePrintServer server;
        if (!server.ok()) GTEST_SKIP() << server.why();
        expectHangingServerTold(p, rec, server);
    }
    expectGoneServerTold(p, rec);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
}

TEST_F(QubrinPrintFailures, NothingToldNotPrintedComesOutWhenTheServerWakes) {
    typeDeal(true);
    PrivatePrintServer server;
    if (!server.ok()) GTEST_SKIP() << server.why();
    expectNothingToldNotPrintedComesOut(qubrin(), rec, server);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
}

}  // namespace
