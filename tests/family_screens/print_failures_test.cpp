// Printing that fails, in the print dialog of each program: a PDF folder on a
// disk that fills up while the printouts are written, and a printer whose
// queue refuses the jobs. Nothing is said to be printed that was not: a cut
// file is removed and told with its name and the cause in the program's
// printer-error message, the notice of the printed files names only whole
// PDFs, and a refused job is told with the print server's reason. The dialog
// shows a queue's place as its device's address. A print server that hangs
// holds no window past its limit, and one that is gone is told as the
// server, by that cause alone and with the ordinary cursor over the message;
// nothing is printed or told printed. A print that the printer, its paper,
// the print server or the machine refused stops at the first document (in
// Femtar10, which prints a job a page, the first page) and is told once,
// after the print, by its cause, with what was printed and what not. A cover
// letter that cannot be read is told so too, and nothing goes out without
// it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <memory>
#include <stdexcept>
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
#include "platform/ui/message_box.h"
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
// it opened). `nothingPrinted`: how the message of a print that printed
// nothing ends, naming what the print command was to print; `documents`:
// those documents, as the dialog names them (none for Femtar10, which prints
// pages).
struct Program {
    const char* name;
    std::string errorTitle;
    std::string nothingPrinted;
    std::vector<std::string> documents;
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

// A print command stopped by a cause that holds for every document it was
// to print (the printer's, its paper's, the print server's, the machine's):
// one message, the program's printer error, whose first line says the cause
// (never a printer not found), and which ends naming what was printed and
// what not.
void expectToldOnce(const Program& p, const std::vector<plat::sys::Message>& shown, const std::string& cause) {
    ASSERT_EQ(shown.size(), 1u) << "one print command, one message";
    const plat::sys::Message& m = shown.front();
    EXPECT_EQ(m.title, p.errorTitle) << m.text;
    const std::string heading = m.text.substr(0, m.text.find('\n'));
    EXPECT_NE(heading.find(cause), std::string::npos) << "the heading is not the cause:\n" << m.text;
    EXPECT_EQ(m.text.find("לא נמצאה מדפסת"), std::string::npos) << m.text;
    EXPECT_TRUE(m.text.ends_with("\n\n" + p.nothingPrinted)) << m.text;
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
    EXPECT_EQ(errors.size(), 1u) << "one print command, one message";
}

void expectRefusalTold(const Program& p, plat::sys::ScopedRecorder& rec, const PrivatePrintServer& server) {
    SCOPED_TRACE(p.name);
    const int before = server.refusals();
    const size_t from = rec->shown().size();
    const std::string place = print(p, PrivatePrintServer::kRefusing);
    EXPECT_NE(place.find(PrivatePrintServer::refusingDevice()), std::string::npos) << place;
    const auto shown = shownSince(rec, from);
    EXPECT_EQ(server.refusals() - before, 1) << "documents sent after the first was refused";
    expectToldOnce(p, shown, "המדפסת \"Refuser\" לא קיבלה את ההדפסה: המדפסת אינה מקבלת עבודות הדפסה");
    for (const auto& m : shown) EXPECT_NE(m.text.find("server-error-not-accepting-jobs"), std::string::npos) << m.text;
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

// What stood over a message of the program: the cursor as it showed and
// while it was up, and whether a window of a wait (the print server's, a
// file's) stood above it at either moment.
struct OverMessage {
    Qt::CursorShape atOnce = Qt::BlankCursor, later = Qt::BlankCursor;
    bool waitWindow = false;
};

// Whether the window of a wait stands on the screen.
bool waitWindowShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "fileWaitNotice" && w->isVisible()) return true;
    return false;
}

// While one lives, the program's messages are shown as the user sees them,
// in the program's own boxes, under the cursors the program sets (the busy
// cursor of a print command, and of a wait for the print server with its
// window): each box is looked at as it shows and once it has been up for
// longer than a wait's cursor and window last by themselves, then closed.
// The messages are kept by the test's recorder too.
class MessagesOnScreen {
public:
    explicit MessagesOnScreen(plat::sys::ScopedRecorder& rec) : sink_(std::make_shared<Sink>(*rec)) {
        plat::ui::installHourglassCursor();
        plat::ui::installFileWaitNotice();
        previous_ = plat::sys::setMessages(sink_);
    }
    ~MessagesOnScreen() {
        plat::sys::setMessages(previous_);
        plat::sys::Hourglass::setHook({});
        plat::sys::FileWait::setHook({});
        plat::sys::AnswerWait::setHook({});
    }
    MessagesOnScreen(const MessagesOnScreen&) = delete;
    MessagesOnScreen& operator=(const MessagesOnScreen&) = delete;

    // What stood over each box, in the order shown.
    const std::vector<OverMessage>& over() const { return sink_->over; }

private:
    struct Sink : plat::sys::MessageSink {
        explicit Sink(plat::sys::MessageRecorder& r) : recorder(r) {}
        static Qt::CursorShape cursor() {
            const QCursor* c = QApplication::overrideCursor();
            return c ? c->shape() : Qt::ArrowCursor;
        }
        plat::sys::Answer show(const plat::sys::Message& m) override {
            const plat::sys::Answer answer = recorder.show(m);
            OverMessage seen;
            QTimer::singleShot(30, [&seen] {
                seen.atOnce = cursor();
                seen.waitWindow = waitWindowShown();
            });
            QTimer::singleShot(900, [&seen] {
                seen.later = cursor();
                seen.waitWindow = seen.waitWindow || waitWindowShown();
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) box->done(0);
            });
            plat::ui::QtMessages().show(m);
            over.push_back(seen);
            return answer;
        }
        plat::sys::MessageRecorder& recorder;
        std::vector<OverMessage> over;
    };
    std::shared_ptr<Sink> sink_;
    std::shared_ptr<plat::sys::MessageSink> previous_;
};

// The messages of a print the server kept from printing: one, the program's
// printer error naming the server and its state, that cause alone (not under
// words of a printer not found), with the ordinary cursor over it and no
// window of the wait above it; no printer said not to be installed, no file
// said to be printed.
void expectServerTold(const Program& p, const std::vector<plat::sys::Message>& shown, const std::string& state,
                      const std::vector<OverMessage>& over) {
    expectToldOnce(p, shown, state);
    for (const auto& m : shown) EXPECT_EQ(m.text.find("אינה מותקנת"), std::string::npos) << m.text;
    EXPECT_EQ(over.size(), shown.size());
    for (const OverMessage& o : over) {
        EXPECT_EQ(o.atOnce, Qt::ArrowCursor) << "the busy cursor over the message as it showed";
        EXPECT_EQ(o.later, Qt::ArrowCursor) << "the busy cursor over the message";
        EXPECT_FALSE(o.waitWindow) << "the wait's window above the message";
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor stayed after the print";
    EXPECT_FALSE(waitWindowShown()) << "the wait's window stayed after the print";
}

// A server that hangs: a print to its queue (chosen while it answered) is
// told as not answering within the program's limit and nothing of it is
// printed when the server goes on; the dialog opened while it hangs opens,
// the server unlisted as not answering within that limit.
void expectHangingServerTold(const Program& p, plat::sys::ScopedRecorder& rec, PrivatePrintServer& server) {
    SCOPED_TRACE(p.name);
    const std::string silent = "שרת ההדפסה \u2066" + server.address() + "\u2069 אינו עונה";
    const size_t queued = server.queuedDocuments().size();
    size_t from = rec->shown().size();
    std::vector<OverMessage> over;
    {
        MessagesOnScreen onScreen(rec);
        std::optional<PrivatePrintServer::Stopped> stopped;
        print(p, PrivatePrintServer::kTaking, [&] { stopped.emplace(server); });
        over = onScreen.over();
    }
    expectServerTold(p, shownSince(rec, from), silent, over);
    // Once the server answers again (it has read what it was sent while it
    // hung), nothing of the print is queued.
    (void)server.jobs();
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
        p.printWith([&](QComboBox* list, QLabel* place) {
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
    std::vector<OverMessage> over;
    {
        MessagesOnScreen onScreen(rec);
        print(p, PrivatePrintServer::kTaking);
        over = onScreen.over();
    }
    ASSERT_TRUE(relay.stopped()) << "no document was sent";
    const auto shown = shownSince(rec, from);
    expectServerTold(p, shown, "שרת ההדפסה \u2066" + relay.address() + "\u2069 אינו עונה", over);
    // Told as not sent (Femtar10 lists the pages after the cause), never
    // as one that may still print.
    for (const auto& m : shown) {
        const std::string cause = m.text.substr(0, m.text.find('\n'));
        EXPECT_TRUE(cause.ends_with("ההדפסה לא נשלחה") || cause.ends_with("דבר לא הודפס")) << m.text;
        EXPECT_EQ(m.text.find("ייתכן"), std::string::npos) << m.text;
    }

    server.resume();
    // The jobs of this print: made, and once the server answers, cancelled.
    const auto ours = [&] {
        std::vector<PrivatePrintServer::Job> out;
        for (const auto& j : server.jobs())
            if (!before.count(j.id)) out.push_back(j);
        return out;
    };
    const auto until = Clock::now() + std::chrono::seconds(60);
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
    std::vector<OverMessage> over;
    {
        MessagesOnScreen onScreen(rec);
        print(p, PrivatePrintServer::kTaking, [&] { server.kill(); });
        over = onScreen.over();
    }
    expectServerTold(p, shownSince(rec, from),
                     "שרת ההדפסה \u2066" + server.address() + "\u2069 אינו זמין (אינו פועל)", over);
    p.printWith([&](QComboBox* list, QLabel* place) {
        expectUnlisted(list, place, "שרת ההדפסה אינו זמין (אינו פועל)");
    });
}

// Runs `act` with the temporary folder (where a printer's job draws its
// document) on a small disk that is full before it begins.
void withFullTemporaryFolder(const std::function<void()>& act) {
    testsupport::SmallFullDisk disk;
    {
        std::ofstream filler(disk.folder() / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 64 && filler.write(block.data(), block.size()) && filler.flush(); ++i) {
        }
    }
    const std::optional<std::string> tmpdir =
        std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt;
    ::setenv("TMPDIR", disk.folder().c_str(), 1);
    disk.print(act);
    tmpdir ? ::setenv("TMPDIR", tmpdir->c_str(), 1) : ::unsetenv("TMPDIR");
}

// Whether the piece `run` of a line of a right-to-left message shows on the
// screen as it is written, its characters from left to right.
bool readsLeftToRight(const std::string& line, const std::string& run) {
    const QString shown = QString::fromStdString(line), piece = QString::fromStdString(run);
    const qsizetype at = shown.indexOf(piece);
    if (at < 0) return false;
    std::vector<int> order;
    for (const int i : testsupport::inkFromLeft(shown, QFont()))
        if (i >= at && i < at + piece.size()) order.push_back(i);
    return order.size() == static_cast<size_t>(piece.size()) && std::is_sorted(order.begin(), order.end());
}

// A print that the printer's paper or the machine keeps from printing any of
// its documents stops at the first and is told once, after the print, by
// that cause: a queue whose paper is a 4x6-inch label (its size read width by
// height, as the paper is named), and a full temporary folder. Nothing is
// sent to the server.
void expectStoppedAtTheFirstDocument(const Program& p, plat::sys::ScopedRecorder& rec, PrivatePrintServer& server) {
    const struct {
        const char* name;
        const char* printer;
        std::vector<std::string> cause;  // what the message's heading says
        std::function<void(const std::function<void()>&)> around;
    } cases[] = {
        {"a paper too small", PrivatePrintServer::kLabel,
         {"לא ניתן להדפיס במדפסת \"LabelTaker\": הנייר שלה, 4x6", "קטן מדי לדפי ההדפסה"}, {}},
        {"a full temporary folder", PrivatePrintServer::kTaking, {"לא ניתן להכין את ההדפסה", "אין די מקום בדיסק"},
         withFullTemporaryFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(p.name) + ", " + c.name);
        const size_t queued = server.queuedDocuments().size();
        const size_t from = rec->shown().size();
        std::vector<OverMessage> over;
        {
            MessagesOnScreen onScreen(rec);
            const auto act = [&] { print(p, c.printer); };
            c.around ? c.around(act) : act();
            over = onScreen.over();
        }
        const auto shown = shownSince(rec, from);
        for (const std::string& words : c.cause) expectToldOnce(p, shown, words);
        for (const OverMessage& o : over) {
            EXPECT_EQ(o.atOnce, Qt::ArrowCursor) << "told during the print";
            EXPECT_EQ(o.later, Qt::ArrowCursor) << "told during the print";
            EXPECT_FALSE(o.waitWindow) << "the wait's window above the message";
        }
        EXPECT_EQ(server.queuedDocuments().size(), queued);
        if (c.printer == PrivatePrintServer::kLabel && !shown.empty()) {
            // Wherever the message box breaks the heading into its lines (a
            // line may begin after any blank before the size), the size
            // reads as the paper is named: 102 across by 152 down.
            const std::string heading = shown[0].text.substr(0, shown[0].text.find('\n'));
            const size_t size = heading.find("102\u00D7152");
            EXPECT_NE(size, std::string::npos) << heading;
            for (size_t blank = 0; blank != std::string::npos && blank < size; blank = heading.find(' ', blank + 1)) {
                const std::string line = heading.substr(blank == 0 ? 0 : blank + 1);
                EXPECT_TRUE(readsLeftToRight(line, "102\u00D7152")) << "the paper's size does not read 102×152:\n"
                                                                     << line;
            }
        }
    }
}

// A print stopped by the print server after its first document printed is
// told once, naming the document printed and those not: the server gone at
// the second document (nothing more is tried), and the server silent after
// it was sent the second (named apart, as one that may still print).
void expectThePrintedNamed(const Program& p, plat::sys::ScopedRecorder& rec) {
    SCOPED_TRACE(p.name);
    const std::string gone = "שגיאת מדפסת: לא ניתן להדפיס במדפסת \"Taker\": שרת ההדפסה אינו זמין (אינו פועל). דבר לא הודפס";
    const std::string unconfirmed = "שגיאת מדפסת: המדפסת \"Taker\" לא אישרה את ההדפסה: שרת ההדפסה אינו עונה. "
                                    "ייתכן שההדפסה תודפס כשהשרת ישוב לענות";
    // A job the server was sent and did not confirm.
    struct Unconfirmed : plat::print::RecordingSurface {
        explicit Unconfirmed(const std::string& why) : why(why) {}
        void endDoc() override { throw plat::print::PrintUnconfirmedError(plat::print::kPrinterError, why); }
        std::string why;
    };
    const auto rest = [&](size_t from) {
        std::string out;
        for (size_t i = from; i < p.documents.size(); ++i) out += (out.empty() ? "" : ", ") + p.documents[i];
        return out.empty() ? out : "\nהמסמכים שלא הודפסו: " + out;
    };
    const struct {
        const char* name;
        std::function<std::unique_ptr<plat::print::Surface>(int job)> open;
        std::string told;
    } cases[] = {
        {"the print server gone at the second document",
         [&](int job) -> std::unique_ptr<plat::print::Surface> {
             if (job >= 2) throw plat::print::PrintServerError(plat::print::kPrinterError, gone);
             return std::make_unique<plat::print::RecordingSurface>();
         },
         gone + "\n\nהמסמכים שהודפסו: " + p.documents[0] + rest(1)},
        {"the print server silent after it was sent the second document",
         [&](int job) -> std::unique_ptr<plat::print::Surface> {
             if (job == 2) return std::make_unique<Unconfirmed>(unconfirmed);
             return std::make_unique<plat::print::RecordingSurface>();
         },
         unconfirmed + "\n\nהמסמכים שהודפסו: " + p.documents[0] +
             "\nהמסמכים שהשרת לא אישר (ייתכן שיודפסו): " + p.documents[1] + rest(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int opened = 0;
        auto before = plat::print::setJobOpener([&](const std::string&) { return c.open(++opened); });
        const size_t from = rec->shown().size();
        print(p, plat::print::kPdfPrinterName);
        plat::print::setJobOpener(std::move(before));
        EXPECT_EQ(opened, 2) << "documents tried after the server failed";
        const auto shown = shownSince(rec, from);
        ASSERT_EQ(shown.size(), 1u) << "one print command, one message";
        EXPECT_EQ(shown[0].title, p.errorTitle);
        EXPECT_EQ(shown[0].text, c.told);
    }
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

// The return program's dialog with the data pages and the computation
// ticked, or (`computationAndBL`) the computation and the national-insurance
// page.
template <class Return>
Program returnProgram(const char* name, Return& r, int32_t year, bool computationAndBL = false) {
    r.out.setPrintHeading([year] { return taxreturn::clsPrint::Heading{"משה", "כהן", year}; });
    r.p().LastNameM = "כהן";
    r.p().FirstNameM = "משה";
    r.p().IDM = "123456782";
    r.y().N158 = 120000;
    const std::vector<std::string> documents =
        computationAndBL ? std::vector<std::string>{"חישוב הדו\"ח", "דמי ביטוח לאומי"}
                         : std::vector<std::string>{"נתוני הדו\"ח", "חישוב הדו\"ח"};
    return {name, "שגיאת הדפסה", "לא הודפס אף מסמך\nהמסמכים שלא הודפסו: " + documents[0] + ", " + documents[1],
            documents,
            [&r, computationAndBL](const DialogUse& use) {
                taxreturn::frmPrint d(std::make_unique<Printed<Return>>(r));
                for (QCheckBox* c : {computationAndBL ? d.chkBL : d.chkDetails, d.chkCalc}) c->setChecked(true);
                use(d.cmbPrinters, d.lblPlace);
                d.cmdPrint_Click();
                return d.result() == QDialog::Accepted;
            }};
}

Program femtar(form6111::Report& report) {
    return {"Femtar10", "Printer Error!", "לא הודפס אף עמוד\nהעמודים שלא הודפסו: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10", {},
            [&report](const DialogUse& use) {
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

// The computation and the national-insurance page both ticked: each is
// printed as a document of its own, the national-insurance page after the
// computation (a file each to the PDF folder, a job each on a printer), and
// the one message after the print names both files. In Varnel19, Varnel18
// and Yaldor in each of its years.
TEST_F(PrintFailures, EveryReturnProgramPrintsTheComputationAndTheNationalInsurancePageBothTicked) {
    const auto expectBoth = [&](const Program& p, const std::string& prefix) {
        SCOPED_TRACE(p.name + std::string(" ") + prefix);
        {
            plat::print::RecordingJobs jobs;
            print(p, plat::print::kPdfPrinterName);
            const auto holds = [](const plat::print::Recording& job, const std::string& piece) {
                return std::any_of(job.texts.begin(), job.texts.end(),
                                   [&](const plat::print::RecordedText& t) { return t.text.find(piece) != std::string::npos; });
            };
            const std::string computation = "חישוב המס המגיע לשנת", bl = "חבות משוערת בדמי ביטוח לאומי";
            ASSERT_EQ(jobs.jobs().size(), 2u);
            EXPECT_TRUE(holds(*jobs.jobs()[0], computation));
            EXPECT_FALSE(holds(*jobs.jobs()[0], bl));
            EXPECT_TRUE(holds(*jobs.jobs()[1], bl));
            EXPECT_FALSE(holds(*jobs.jobs()[1], computation));
        }
        const fs::path folder = testsupport::freshTempFolder("both_");
        NoticesTold notices;
        plat::print::setPdfFolder(folder);
        const size_t from = rec->shown().size();
        print(p, plat::print::kPdfPrinterName);
        plat::print::setPdfFolder({});
        std::string computation, bl;  // the files written
        for (const fs::path& f : testsupport::filesIn(folder)) {
            const std::string name = f.filename().string();
            if (name.starts_with(prefix + " - חישוב הדו\u05F4ח_") && computation.empty())
                computation = name;
            else if (name.starts_with(prefix + " - דמי ביטוח לאומי_") && bl.empty())
                bl = name;
            else
                ADD_FAILURE() << name << " was written";
        }
        ASSERT_FALSE(computation.empty());
        ASSERT_FALSE(bl.empty());
        // Told in one message, the computation first.
        const auto shown = shownSince(rec, from);
        ASSERT_EQ(shown.size(), 1u) << "one print command, one message";
        const size_t first = shown[0].text.find(plat::sys::isolatedPath(computation)),
                     second = shown[0].text.find(plat::sys::isolatedPath(bl));
        EXPECT_NE(first, std::string::npos) << shown[0].text;
        EXPECT_NE(second, std::string::npos) << shown[0].text;
        EXPECT_LT(first, second) << shown[0].text;
        std::error_code ec;
        fs::remove_all(folder, ec);
    };
    {
        testsupport::ComputedReturn<FlatIndex> varnel19{2019, plat::DateSerial(2020, 5, 1)};
        expectBoth(returnProgram("Varnel19", varnel19, 2019, true), "Varnel19");
    }
    {
        testsupport::ComputedReturn<FlatIndex> varnel18{2018, plat::DateSerial(2019, 5, 1)};
        expectBoth(returnProgram("Varnel18", varnel18, 2018, true), "Varnel18");
    }
    for (const int32_t year : {1999, 2000, 2001, 2002, 2003}) {
        multiyear::calctest::Return yaldor{year};
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "Varnel%02d", year % 100);
        expectBoth(returnProgram("Yaldor", yaldor, year, true), prefix);
    }
}

TEST_F(PrintFailures, EveryReturnProgramAndFemtarPrintUnderTheBusyCursor) {
    FourPrograms four;
    for (const Program& p : four.programs) expectBusyWhilePrinting(p);
}

// The print-server cases that wait out the program's own limits, run for
// each of the four programs as a test of its own (0 Varnel19, 1 Varnel18,
// 2 Yaldor, 3 Femtar10), so that none comes near the test's time limit.
struct EachProgram : PrintFailures, ::testing::WithParamInterface<int> {};

TEST_P(EachProgram, TellsAPrintServerThatHangsOrIsGone) {
    FourPrograms four;
    const Program& p = four.programs[GetParam()];
    {
        PrivatePrintServer server;
        if (!server.ok()) GTEST_SKIP() << server.why();
        expectHangingServerTold(p, rec, server);
    }
    expectGoneServerTold(p, rec);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
}

TEST_F(PrintFailures, EveryReturnProgramStopsAPrintThePaperOrTheMachineRefusesAtItsFirstDocument) {
    FourPrograms four;
    PrivatePrintServer server;
    if (!server.ok()) GTEST_SKIP() << server.why();
    for (size_t i = 0; i < 3; ++i) expectStoppedAtTheFirstDocument(four.programs[i], rec, server);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
}

TEST_F(PrintFailures, EveryReturnProgramNamesWhatPrintedBeforeTheServerFailed) {
    FourPrograms four;
    for (size_t i = 0; i < 3; ++i) expectThePrintedNamed(four.programs[i], rec);
}

TEST_P(EachProgram, PrintsNothingToldNotPrintedWhenTheServerWakes) {
    FourPrograms four;
    PrivatePrintServer server;
    if (!server.ok()) GTEST_SKIP() << server.why();
    expectNothingToldNotPrintedComesOut(four.programs[GetParam()], rec, server);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
}

std::string programName(const ::testing::TestParamInfo<int>& i) {
    static const char* const names[] = {"Varnel19", "Varnel18", "Yaldor", "Femtar10"};
    return names[i.param];
}
INSTANTIATE_TEST_SUITE_P(PrintFailures, EachProgram, ::testing::Range(0, 4), programName);

// Femtar10 prints a job a page. A print that the printer, the print
// server or the machine refuses stops at the first page refused and is told
// once: the cause after the page it came at, the pages printed and those not
// printed. Each case with every page ticked: a PDF folder that is not there,
// a queue that refuses jobs, a queue removed after the dialog opened, and a
// full temporary folder (where a printer's job draws its document).
TEST_F(PrintFailures, FemtarTellsAPrintThePrinterRefusedOnce) {
    const std::string allPages = "העמודים שלא הודפסו: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10";
    form6111::Report report;
    const Program p = femtar(report);
    const fs::path pdfs = testsupport::freshTempFolder("femtar_pdfs_");
    plat::print::setPdfFolder(pdfs);
    // One print of Femtar10 on the printer, `around` running the print and
    // `beforePress` run in the open dialog: the one message it gave.
    const auto printOnce = [&](const std::string& printer, const std::function<void()>& beforePress = {},
                               const std::function<void(const std::function<void()>&)>& around = {}) {
        const size_t from = rec->shown().size();
        const auto act = [&] { print(p, printer, beforePress); };
        around ? around(act) : act();
        const auto shown = shownSince(rec, from);
        EXPECT_EQ(shown.size(), 1u) << "one print command, one message";
        return shown.empty() ? plat::sys::Message{} : shown.front();
    };
    const auto expectNoPageTold = [&](const plat::sys::Message& m, const std::string& cause) {
        EXPECT_EQ(m.title, "Printer Error!");
        EXPECT_EQ(m.text.rfind("עמוד 1: ", 0), 0u) << m.text;
        EXPECT_NE(m.text.find(cause), std::string::npos) << m.text;
        EXPECT_NE(m.text.find("\n\nלא הודפס אף עמוד\n" + allPages), std::string::npos) << m.text;
    };

    {
        SCOPED_TRACE("a PDF folder that is not there");
        const fs::path missing = pdfs / "printouts";
        plat::print::setPdfFolder(missing);
        expectNoPageTold(printOnce(plat::print::kPdfPrinterName),
                         "התיקייה \u2066" + missing.string() + "\u2069 אינה קיימת");
        plat::print::setPdfFolder(pdfs);
    }

    PrivatePrintServer server;
    if (!server.ok()) GTEST_SKIP() << server.why();
    {
        SCOPED_TRACE("a queue that refuses jobs");
        expectNoPageTold(printOnce(PrivatePrintServer::kRefusing),
                         "המדפסת \"Refuser\" לא קיבלה את ההדפסה: המדפסת אינה מקבלת עבודות הדפסה");
        EXPECT_EQ(server.refusals(), 1) << "pages sent after the first was refused";
    }
    {
        SCOPED_TRACE("a full temporary folder");
        const plat::sys::Message m = printOnce(PrivatePrintServer::kTaking, {}, withFullTemporaryFolder);
        expectNoPageTold(m, "לא ניתן להכין את ההדפסה");
        EXPECT_NE(m.text.find("אין די מקום בדיסק"), std::string::npos) << m.text;
        EXPECT_TRUE(server.queuedDocuments().empty());
    }
    {
        SCOPED_TRACE("a queue removed after the dialog opened");
        expectNoPageTold(printOnce(PrivatePrintServer::kTaking,
                                   [&] { ASSERT_TRUE(server.removeQueue(PrivatePrintServer::kTaking)); }),
                         "המדפסת \"Taker\" אינה מותקנת");
        EXPECT_TRUE(server.queuedDocuments().empty());
    }
    // Nothing went to a PDF file instead.
    EXPECT_EQ(testsupport::filesIn(pdfs), std::vector<fs::path>{});
    plat::print::setPdfFolder({});
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    fs::remove_all(pdfs);
}

// Femtar10's print that fell short after some pages is told once, naming
// the pages printed: the print server gone at page 4 stops the print there
// (a page it was sent and did not confirm is named as one that may still
// print, not as one not printed); a page that fails for a cause of its own (not the printer's) lets the
// next pages go, and is told with the others at the end.
TEST_F(PrintFailures, FemtarTellsThePagesPrintedBeforeAFault) {
    form6111::Report report;
    const Program p = femtar(report);
    const std::string gone = "שגיאת מדפסת: לא ניתן להדפיס במדפסת \"Taker\": שרת ההדפסה אינו זמין (אינו פועל). דבר לא הודפס";
    const std::string unconfirmed = "שגיאת מדפסת: המדפסת \"Taker\" לא אישרה את ההדפסה: שרת ההדפסה אינו עונה. "
                                    "ייתכן שההדפסה תודפס כשהשרת ישוב לענות";
    const struct Case {
        const char* name;
        std::function<void(int page)> open;  // raises for the pages that fail
        std::string told;
        int jobs;  // the pages the print tried
    } cases[] = {
        {"the print server gone at page 4",
         [&](int page) {
             if (page >= 4) throw plat::print::PrintServerError(plat::print::kPrinterError, gone);
         },
         "עמוד 4: " + gone + "\n\nהעמודים שהודפסו: 1, 2, 3\nהעמודים שלא הודפסו: 4, 5, 6, 7, 8, 9, 10", 4},
        {"the print server silent after it was sent page 4",
         [&](int page) {
             if (page >= 4) throw plat::print::PrintUnconfirmedError(plat::print::kPrinterError, unconfirmed);
         },
         "עמוד 4: " + unconfirmed +
             "\n\nהעמודים שהודפסו: 1, 2, 3\nהעמודים שהשרת לא אישר (ייתכן שיודפסו): 4\n"
             "העמודים שלא הודפסו: 5, 6, 7, 8, 9, 10",
         4},
        {"pages 2 and 5 failing for causes of their own",
         [](int page) {
             if (page == 2 || page == 5) throw std::runtime_error("הערך בעמוד אינו תקין");
         },
         "עמודים 2, 5: הערך בעמוד אינו תקין\n\nהעמודים שהודפסו: 1, 3, 4, 6, 7, 8, 9, 10\n"
         "העמודים שלא הודפסו: 2, 5",
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int opened = 0;
        auto before = plat::print::setJobOpener([&](const std::string&) -> std::unique_ptr<plat::print::Surface> {
            c.open(++opened);
            return std::make_unique<plat::print::RecordingSurface>();
        });
        const size_t from = rec->shown().size();
        print(p, plat::print::kPdfPrinterName);
        plat::print::setJobOpener(std::move(before));
        EXPECT_EQ(opened, c.jobs);
        const auto shown = shownSince(rec, from);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, "Printer Error!");
        EXPECT_EQ(shown[0].text, c.told);
    }
}

// A cover letter that cannot be read (what even the system's administrator
// cannot read: a folder or a pipe under its name, a link to a file that
// fails to read) fails the letterhead of each document of a print command
// and is told once, as the cover letter's, not as a printer not found;
// nothing is printed, and the print ends (a pipe is never waited on).
void expectCoverLetterTold(const Program& p, plat::sys::ScopedRecorder& rec) {
    const char* const unreadable = "/proc/sys/vm/drop_caches";  // the system's, written only
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string told;
    } cases[] = {
        {"a folder", [](const fs::path& f) { fs::create_directory(f); },
         "לא ניתן לקרוא את מכתב הפנייה: במקום הקובץ \u2066PNIA.TXT\u2069 יש תיקייה בשם זה. דבר לא הודפס"},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "לא ניתן לקרוא את מכתב הפנייה: במקום הקובץ \u2066PNIA.TXT\u2069 יש צינור בשם זה. דבר לא הודפס"},
        {"a link to a file no one may read", [&](const fs::path& f) { fs::create_symlink(unreadable, f); },
         "לא ניתן לקרוא את קובץ מכתב הפנייה \u2066PNIA.TXT\u2069. דבר לא הודפס"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(p.name) + ", " + c.name);
        if (c.told.find("קובץ מכתב") != std::string::npos && std::ifstream(unreadable).is_open()) continue;
        const fs::path shared = testsupport::freshTempFolder("cover_letter_");
        const fs::path pdfs = testsupport::freshTempFolder("cover_letter_pdfs_");
        c.make(shared / "PNIA.TXT");
        const fs::path sharedBefore = lib::sharedFolder();
        lib::setSharedFolder(shared);
        plat::print::setPdfFolder(pdfs);
        const size_t from = rec->shown().size();
        print(p, plat::print::kPdfPrinterName);
        plat::print::setPdfFolder({});
        lib::setSharedFolder(sharedBefore);
        const auto shown = shownSince(rec, from);
        ASSERT_EQ(shown.size(), 1u) << "one print command, one message";
        EXPECT_EQ(shown[0].title, p.errorTitle);
        EXPECT_EQ(shown[0].text, c.told + "\n\n" + p.nothingPrinted);
        EXPECT_EQ(testsupport::filesIn(pdfs), std::vector<fs::path>{}) << "printed without its cover letter";
        std::error_code ec;
        fs::remove_all(shared, ec);
        fs::remove_all(pdfs, ec);
    }
}

TEST_F(PrintFailures, EveryReturnProgramTellsACoverLetterItCannotReadOnce) {
    FourPrograms four;
    for (size_t i = 0; i < 3; ++i) expectCoverLetterTold(four.programs[i], rec);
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
        return {"Qubrin", "שגיאת הדפסה",
                "לא הודפס אף מסמך\nהמסמכים שלא הודפסו: פרטי העיסקה, חישוב מס שבח כולל מס רכישה, נספח למש\"ח",
                {"פרטי העיסקה", "חישוב מס שבח כולל מס רכישה", "נספח למש\"ח"},
                [this](const DialogUse& use) {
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

TEST_F(QubrinPrintFailures, APrintThePaperOrTheMachineRefusesStopsAtItsFirstDocument) {
    typeDeal(true);
    PrivatePrintServer server;
    if (!server.ok()) GTEST_SKIP() << server.why();
    expectStoppedAtTheFirstDocument(qubrin(), rec, server);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
}

TEST_F(QubrinPrintFailures, WhatPrintedBeforeTheServerFailedIsNamed) {
    typeDeal(true);
    expectThePrintedNamed(qubrin(), rec);
}

TEST_F(QubrinPrintFailures, ACoverLetterItCannotReadIsToldOnce) {
    typeDeal(true);
    expectCoverLetterTold(qubrin(), rec);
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
