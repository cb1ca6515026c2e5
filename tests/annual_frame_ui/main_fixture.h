// The main window on a family folder of its own: the shared tables and the
// yearly database copied from the build, the program's folder as the current
// folder, messages recorded and programs started by a recording launcher.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "annual/frame/ui/MDIMain.h"
#include "annual/frame/years/ConstVarnel.h"
#include "platform/sys/messages.h"
#include "platform/ui/launcher.h"
#include "tests/support/full_disk.h"
#include "tests/support/qt_app.h"

namespace mainwin_test {

namespace fs = std::filesystem;

using testsupport::ensureApp;
// Runs the events that are waiting (keys reach a form after the key event).
inline void settle() { testsupport::settle(4); }

// The folder of the databases the build ships.
fs::path shippedData();

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a (new) main window, as the program does at start; over another
    // program built on the annual one when given.
    void startWindow(std::unique_ptr<annual::AnnualProgram> program = nullptr);
    annual::MDIMain& w() { return *window_; }
    // Closes the window, as the program ends (the files it held let go).
    void closeWindow();
    // The family folder moved onto a small disk of its own (of `size`, as
    // the mount takes it), the window started again over it. Where no disk
    // can be mounted, the folder is left as it was: mounted() says so.
    std::unique_ptr<testsupport::FullDisk> familyOnASmallDisk(const std::string& size);

    // A key as the user presses it in the window (menu shortcuts included).
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
    void trigger(const char* entry);
    // The text of a box of the input page on screen, and setting it.
    void setPageText(const char* control, const std::string& text);

    const std::vector<plat::sys::Message>& shown() { return (*rec_)->shown(); }
    plat::sys::MessageRecorder& rec() { return **rec_; }
    std::string caption() const { return window_->windowTitle().toStdString(); }

    fs::path family_, program_;
    fs::path yearlyDb() const { return program_ / "D2019.VLX"; }
    std::shared_ptr<plat::ui::RecordingLauncher> launcher_;

private:
    fs::path previousDir_;
    std::shared_ptr<plat::ui::Launcher> previousLauncher_;
    std::unique_ptr<plat::sys::ScopedRecorder> rec_;
    std::unique_ptr<annual::MDIMain> window_;

protected:
    annual::ConstVarnel k_{annual::yearValues2019()};
};

}  // namespace mainwin_test
