// The start screen: the user's name, the version and the month of the newest
// price index; its first timer tick once it is on view prepares the deal
// database (after the user-name screen, never under it); a click or a
// character key closes it and opens the main window. A database that cannot be
// prepared is reported and ends the program.
#pragma once

#include <filesystem>
#include <functional>

#include "lib/ui/StartScreen.h"

class QLabel;
class QTimer;

namespace betterment {

class frmWelcome : public lib::ui::StartScreen {
    Q_OBJECT
public:
    explicit frmWelcome(std::filesystem::path folder = std::filesystem::current_path(), QWidget* parent = nullptr);

    // Fills the labels (the name dialog first when no user name is kept).
    void Form_Load();
    // Prepares the deal database once; true when prepared. A failure is shown
    // (Hebrew, read-only files in the family's words) over the start screen
    // and ends the program through endProgram; so does the
    // user's choice not to wait for another program that holds the file.
    bool detTimer_Timer();
    // Ends the program after a failed preparation (exit status 1, at once).
    // Replaced in tests; when it returns, the screen closes and
    // detTimer_Timer gives false.
    static std::function<void()>& endProgram();
    void cmdUpdateMadad_MouseDown();
    bool prepared() const { return prepared_; }
    bool failed() const { return failed_; }

    QLabel* lblYear = nullptr;
    QTimer* detTimer = nullptr;

    // The maker's name and telephone in the caption (build settings).
    static std::string Caption();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void closeScreen() override;
    std::filesystem::path folder_;
    bool prepared_ = false;
    bool failed_ = false;
};

}  // namespace betterment
