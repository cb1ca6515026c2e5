// Where a printout goes when there is no printer: a PDF file in the desktop's
// documents folder (made when missing), and the user is told its full path.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTextLayout>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/print/printer.h"
#include "platform/sys/errors.h"
#include "platform/sys/messages.h"
#include "platform/ui/launcher.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// An environment variable set for the life of the object, then put back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class PdfNotice : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ensureApp();
        home_ = testsupport::freshTempFolder("pdf_home_");
        plat::print::setPdfFolder({});
        plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
        previousHook_ = plat::print::setPdfWrittenHook({});
    }
    void TearDown() override {
        plat::print::setPdfWrittenHook(previousHook_);
        std::error_code ec;
        fs::remove_all(home_, ec);
    }
    fs::path home_;
    plat::print::PdfWrittenHook previousHook_;
};

TEST_F(PdfNotice, APrintoutWithoutADocumentsFolderLandsInANewOneAndTheUserIsToldWhere) {
    ScopedEnv home("HOME", home_.string());
    ScopedEnv config("XDG_CONFIG_HOME", (home_ / ".config").string());
    ScopedEnv docs("XDG_DOCUMENTS_DIR", std::nullopt);
    plat::sys::ScopedRecorder rec;
    plat::ui::announcePdfFiles();
    ASSERT_FALSE(fs::exists(home_ / "Documents"));

    auto job = plat::print::openJob("Varnel19");
    job->setRightToLeft(true);
    job->printText(7, 1, "תדפיס מסולרן 2019 (V20.1)");
    job->endDoc();

    const fs::path file = plat::print::lastPdfFile();
    EXPECT_EQ(file.parent_path(), home_ / "Documents");
    EXPECT_TRUE(fs::is_regular_file(file));
    ASSERT_EQ(rec->shown().size(), 1u);
    const std::string& text = rec->shown()[0].text;
    EXPECT_NE(text.find(file.string()), std::string::npos) << text;
    EXPECT_NE(text.find("התדפיס נשמר בקובץ"), std::string::npos) << text;
}

TEST_F(PdfNotice, TheFolderOpensFromTheMessageWhereTheDesktopCanOpenIt) {
    const fs::path file = home_ / "Documents" / "Varnel19_20200305-101500.pdf";
    const struct {
        bool canOpen;
        plat::sys::Answer answer;
        size_t opened;
    } cases[] = {
        {true, plat::sys::Answer::Yes, 1},
        {true, plat::sys::Answer::No, 0},
        {false, plat::sys::Answer::Ok, 0},
    };
    for (const auto& c : cases) {
        plat::sys::ScopedRecorder rec;
        rec->script(c.answer);
        auto launcher = std::make_shared<plat::ui::RecordingLauncher>();
        auto previous = plat::ui::setLauncher(launcher);
        plat::ui::tellPdfWritten(file, c.canOpen);
        plat::ui::setLauncher(previous);
        ASSERT_EQ(rec->shown().size(), 1u);
        EXPECT_NE(rec->shown()[0].text.find(file.string()), std::string::npos);
        EXPECT_FALSE(plat::sys::hasLatinWord(rec->shown()[0].text.substr(0, rec->shown()[0].text.find('/'))));
        ASSERT_EQ(launcher->opened.size(), c.opened);
        if (c.opened) {
            EXPECT_EQ(launcher->opened[0], "file://" + (home_ / "Documents").string());
        }
    }
}

TEST_F(PdfNotice, SeveralFilesOfOnePrintCommandAreToldInOneMessage) {
    ScopedEnv home("HOME", home_.string());
    ScopedEnv config("XDG_CONFIG_HOME", (home_ / ".config").string());
    ScopedEnv docs("XDG_DOCUMENTS_DIR", std::nullopt);
    plat::sys::ScopedRecorder rec;
    plat::ui::announcePdfFiles();
    std::vector<fs::path> files;
    {
        plat::ui::PdfNoticeBatch outer;
        plat::ui::PdfNoticeBatch inner;  // a nested print adds to the same message
        for (const char* name : {"Femtar10", "Femtar10b"}) {
            auto job = plat::print::openJob(name);
            job->printText(7, 1, "עמוד");
            job->endDoc();
            files.push_back(plat::print::lastPdfFile());
        }
        EXPECT_TRUE(rec->shown().empty());
    }
    ASSERT_EQ(rec->shown().size(), 1u);
    const std::string& text = rec->shown()[0].text;
    EXPECT_NE(text.find((home_ / "Documents").string()), std::string::npos) << text;
    for (const auto& f : files) EXPECT_NE(text.find(f.filename().string()), std::string::npos) << text;

    // Outside a batch each file is told at once again.
    auto job = plat::print::openJob("Varnel19");
    job->endDoc();
    EXPECT_EQ(rec->shown().size(), 2u);
}

// Where each character of a line of the message stands as the message box lays
// it out (right to left): the x of its leading edge.
std::vector<qreal> visualX(const QString& line) {
    QTextLayout layout(line, QApplication::font());
    QTextOption o;
    o.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(o);
    layout.beginLayout();
    QTextLine l = layout.createLine();
    l.setLineWidth(2000);
    layout.endLayout();
    std::vector<qreal> x;
    for (int i = 0; i < line.size(); ++i) x.push_back(l.cursorToX(i));
    return x;
}

// A Hebrew file name reads as the file manager shows it: the name, then its
// time stamp to its right, then ".pdf" at the right end; and the folder keeps
// its slashes in order. Each path stands on its own line of the message.
TEST_F(PdfNotice, EachPathOfTheMessageReadsLeftToRightInsideTheHebrewLines) {
    const fs::path folder = "/home/user/מסמכים";
    const std::vector<fs::path> files = {folder / "דירה - פרטי העיסקה_20240601-123000.pdf",
                                         folder / "דירה - חישוב מס שבח_20240601-123000.pdf"};
    plat::sys::ScopedRecorder rec;
    plat::ui::tellPdfsWritten(files, false);
    plat::ui::tellPdfWritten(files[1], false);
    ASSERT_EQ(rec->shown().size(), 2u);
    const QStringList lines = (QString::fromStdString(rec->shown()[0].text) + "\n" +
                               QString::fromStdString(rec->shown()[1].text)).split('\n');
    int checked = 0;
    for (const QString& line : lines) {
        const qsizetype stamp = line.indexOf("_2024");
        if (stamp < 0) continue;
        ++checked;
        const std::vector<qreal> x = visualX(line);
        const qsizetype name = line.indexOf(QString::fromUtf8("דירה"));
        const qsizetype pdf = line.indexOf(".pdf");
        qreal nameRight = -1e9;
        for (qsizetype i = name; i < stamp; ++i) nameRight = std::max(nameRight, x[size_t(i)]);
        EXPECT_LT(nameRight, x[size_t(stamp) + 1]) << line.toStdString();  // the time stamp right of the name
        EXPECT_LT(x[size_t(stamp) + 1], x[size_t(pdf) + 1]) << line.toStdString();  // ".pdf" right of the stamp
        const qsizetype home = line.indexOf("/home");
        if (home >= 0) { EXPECT_LT(x[size_t(home) + 1], x[size_t(line.indexOf("/user")) + 1]) << line.toStdString(); }
    }
    EXPECT_EQ(checked, 3);
    // A picture of the box as the program shows it, for a person to look at.
    if (const char* dir = std::getenv("SHOT_DIR")) {
        plat::ui::useRightToLeftText();
        for (size_t k = 0; k < 2; ++k) {
            auto box = plat::ui::buildMessageBox(rec->shown()[k]);
            box->show();
            testsupport::settle();
            box->grab().save(QString("%1/pdf-notice-%2.png").arg(dir).arg(k));
        }
    }
}

}  // namespace
