/*
 * Builds, for each test, a temporary family folder holding the program folder, a stub form
 * program, the shared tables and the yearly database, then makes the program folder current,
 * records messages, swaps in a recording launcher and opens the main window. TearDown undoes these
 * steps in reverse order, and the helpers drive the window and run pending events after each
 * action.
 */
#include "main_fixture.h"

#include <QAction>
#include <cstdlib>
#include <fstream>

#include "annual/frame/pages/PageKit.h"
#include "annual/frame/pages/NishumInput.h"
#include "tests/support/temp_folder.h"

namespace mainwin_test {

fs::path shippedData() {
    const char* env = std::getenv("VARNEL_TEST_DATA");
    // An empty variable counts as unset, falling back to the build's default folder.
    return env && *env ? fs::path(env) : fs::path(VARNEL_TEST_DATA_DEFAULT);
}

void MainWindowTest::SetUp() {
    ensureApp();
    family_ = testsupport::freshTempFolder("varnel-main-");
    program_ = family_ / "Varnel";
    fs::create_directories(program_);
    fs::create_directories(family_ / "FemtarME");
    // The stub only has to exist for the form program to count as installed.
    std::ofstream(family_ / "FemtarME" / "Femtar11") << "#!/bin/sh\n";  // the form-6111 program, installed
    fs::copy_file(shippedData() / "Madad.VLX", family_ / "Madad.VLX");
    fs::copy_file(shippedData() / "D2019.VLX.ZRV", yearlyDb());
    previousDir_ = fs::current_path();
    fs::current_path(program_);

    rec_ = std::make_unique<plat::sys::ScopedRecorder>();
    launcher_ = std::make_shared<plat::ui::RecordingLauncher>();
    // The previous launcher is kept so TearDown can put it back.
    previousLauncher_ = plat::ui::setLauncher(launcher_);
    startWindow();
}

void MainWindowTest::startWindow(std::unique_ptr<annual::AnnualProgram> program) {
    // The old window is destroyed and its events run before the new one is built.
    window_.reset();
    settle();
    window_ = program ? std::make_unique<annual::MDIMain>(std::move(program)) : std::make_unique<annual::MDIMain>(k_);
    window_->Load();
    window_->show();
    window_->activateWindow();
    // Keys are sent to the active window, so the test waits for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    settle();
}

void MainWindowTest::closeWindow() {
    window_.reset();
    settle();
}

std::unique_ptr<testsupport::FullDisk> MainWindowTest::familyOnASmallDisk(const std::string& size) {
    // Closing first lets the window release its files before the folder is copied aside and
    // mounted over.
    closeWindow();
    const fs::path aside = testsupport::freshTempFolder("varnel-main-aside-");
    fs::copy(family_, aside, fs::copy_options::recursive);
    auto disk = std::make_unique<testsupport::FullDisk>(family_, size);
    // The copy back happens only when the mount succeeded; otherwise the folder is left untouched.
    if (disk->mounted()) fs::copy(aside, family_, fs::copy_options::recursive);
    fs::remove_all(aside);
    fs::current_path(program_);
    startWindow();
    return disk;
}

void MainWindowTest::TearDown() {
    window_.reset();
    settle();
    plat::ui::setLauncher(previousLauncher_);
    rec_.reset();
    fs::current_path(previousDir_);
    std::error_code ec;
    // The error code keeps a failed removal from throwing during teardown.
    fs::remove_all(family_, ec);
}

void MainWindowTest::key(Qt::Key k, Qt::KeyboardModifiers m) {
    QTest::keyClick(window_->windowHandle(), k, m);
    settle();
}

void MainWindowTest::trigger(const char* entry) {
    window_->entry(entry)->trigger();
    settle();
}

void MainWindowTest::setPageText(const char* control, const std::string& text) {
    annual::PageForm* f = window_->input().Page(window_->input().CurrentPage()).form();
    ASSERT_NE(f, nullptr);
    f->setText(control, text);
}

}  // namespace mainwin_test
