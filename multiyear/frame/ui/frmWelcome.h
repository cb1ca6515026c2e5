// The start screen of the multi-year edition: the maker's initials and the
// product title, the version, the month of the newest price index, the user's
// name and the list of tax years. When it is first shown the yearly databases
// are prepared and the list filled. Any click or key closes it (the arrow keys
// only change the year; a press on the update button updates the tables and
// keeps the screen), and closing it in any way chooses the year shown.
#pragma once

#include <filesystem>
#include <string>

#include "lib/ui/StartScreen.h"
#include "multiyear/frame/StartYear.h"
#include "multiyear/yeardb/YearDatabases.h"

class QComboBox;

namespace multiyear {

class frmWelcome : public lib::ui::StartScreen {
    Q_OBJECT
public:
    explicit frmWelcome(std::filesystem::path folder = std::filesystem::current_path(), QWidget* parent = nullptr);

    // Fills the labels (the name dialog first when no user name is kept).
    void Form_Load();
    // Prepares the yearly databases and fills the year list, once a run.
    void Form_Activate();
    void cmdUpdateMadad_MouseDown();
    // Closes the screen: the year then shown is the choice.
    void closeScreen() override;

    // The year the screen was closed with.
    const YearChoice& choice() const { return choice_; }

    QComboBox* cmbYear = nullptr;

    // The maker's initials and name, the product title and the support phone.
    static std::string Caption();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    std::filesystem::path folder_;
    YearPreparation preparation_;
    YearChoice choice_;
    bool closing_ = false;
};

// The whole start: the screen, then the year chosen. A year of this program
// sets gIConst and gDBName and answers Here; a later year's program is started
// (a failure to start it is told) and the answer is Later; an empty list is
// told and the answer is None.
YearChoice runStartScreen(const std::filesystem::path& folder);

}  // namespace multiyear
