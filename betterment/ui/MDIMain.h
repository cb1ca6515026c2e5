// The main window of the betterment-tax program: the deal's input pages (and
// later the result pages) as child windows, the menus and the toolbar of the
// two modes, the key help, the calculation commands and the save question.
#pragma once

#include <QToolBar>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "betterment/deal/pages/ShevInput.h"
#include "platform/sys/messages.h"
#include "platform/ui/mdi_window.h"

class QAction;
class QLabel;

namespace lib {
class MadadTable;
class ShevachMddTable;
}  // namespace lib

namespace betterment {

class ShevOutput;
class ShevResultWindows;

class MDIMain : public plat::ui::MdiWindow, public ShevFrame {
    Q_OBJECT
public:
    explicit MDIMain(std::filesystem::path folder = std::filesystem::current_path(), QWidget* parent = nullptr);
    ~MDIMain() override;

    // Creates the deal controller and the result controller with its five
    // result pages (their forms shown as children of this window) and opens a
    // new deal on page 1.
    void Form_Load();
    ShevInput& input() { return *input_; }
    ShevOutput& output() { return *output_; }
    // The result forms (the form of the result page shown).
    ShevResultWindows& resultWindows() { return *results_; }

    void mnuEditBack_Click();
    void mnuNewIska_Click();
    void mnuIskaList_Click();
    void mnuIskaPrint_Click();
    void mnuExit_Click();
    void DoCalc(int mode);
    // The toolbar's button of that key ("CALC", "S2", ...).
    QAction* button(const std::string& key) const;
    void tbTop_ButtonClick(const std::string& key);
    // The toolbar's SPACE width in twips.
    int spaceWidth() const { return spaceTwips_; }
    QToolBar* tbTop = nullptr;
    QLabel* lblKeys = nullptr;

    // The computation of a mode (0 to 3) after the deal's check: the result
    // controller computes and, for modes 0 and 1, the window turns to the
    // result pages (showResults). Replaced in tests.
    static std::function<void(MDIMain&, int mode)>& calcHook();
    // The print dialog over the deal after its check. Replaced in tests.
    static std::function<void(MDIMain&)>& printHook();
    // Results mode on result page pageNo (1 the summary, 5 the purchase tax):
    // the input page hidden, the result page shown, the result menus and buttons.
    void showResults(int pageNo);
    // The deal list (replaced in tests); returns when the list has closed.
    static std::function<void(MDIMain&)>& listHook();

    // ShevFrame
    void setCaption(const std::string& caption) override;
    void pressPageButton(int pageNo) override;
    bool editing() const override;
    void markWithMsg(std::string_view field, const std::string& msg, const std::string& title) override;
    void markControl(std::string_view field, int kind) override;
    void closePrintDialog() override;
    void selectTab(int tab) override;

    lib::MadadTable& madadTable();

private:
    void buildMenus();
    void buildToolbar();
    void setSpace(int twips);
    // Presses the page button of that tag among the keys given, releases the others.
    void pressButtons(int pageNo, bool results);
    // The save question; true when the window may go on (saved or not wanted).
    plat::sys::Answer askSave(const char* middle);
    // The question before the program ends, and the save it asks for; true
    // when the program may end (the deal stored, or not wanted).
    bool mayEnd();
    QWidget* fieldOnScreen(std::string_view field) const;

    std::filesystem::path folder_;
    std::unique_ptr<ShevInput> input_;
    std::unique_ptr<ShevOutput> output_;
    std::unique_ptr<ShevResultWindows> results_;
    std::unique_ptr<lib::MadadTable> madad_;
    std::unique_ptr<lib::ShevachMddTable> shevachMdd_;
    std::map<std::string, QAction*> buttons_;
    QWidget* space_ = nullptr;
    int spaceTwips_ = 4600;
    bool ending_ = false;
};

}  // namespace betterment
