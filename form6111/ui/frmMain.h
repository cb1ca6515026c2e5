// The one window of the form-6111 program: the ten pages under a toolbar, one
// shown at a time, with the page scroll bar, the menus, the display sizes and
// the answers to what the pages report.
#pragma once

#include <QMainWindow>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "form6111/core/Program.h"
#include "form6111/core/Report.h"
#include "form6111/ui/PageView.h"

class QAction;
class QScrollBar;
class QToolBar;

namespace form6111 {

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain(Report& report, cDB& db, QWidget* parent = nullptr);
    ~frmMain() override;

    // Start-up: the display size, all pages empty, the command line's report.
    void Form_Load(const std::string& commandLine);

    void ChangeRes(int res);
    void CalcTTLS();
    void ShowPage(int n);
    void NextPage() { if (CurrentPage() < kPageCount) ShowPage(CurrentPage() + 1); }
    void PrevPage() { if (CurrentPage() > 1) ShowPage(CurrentPage() - 1); }
    // False when the save was refused or failed.
    bool SaveNishom();
    void ClearFields(bool ask);
    void OpenList();
    void OpenPrint();
    void Form_KeyDown(int keyCode, int shift);
    void TopChanged(double y);
    // Scrolls the page so that the box at `top` (its height `height`, twips in
    // the page) stands whole in the window.
    void showBox(double top, double height);
    void UpdateCaption();

    int CurrentPage() const { return program_.CurrentPage; }
    PageView* page(int n) const { return pages_.at(size_t(n - 1)); }
    QScrollBar* scrlPage() const { return scrlPage_; }
    QToolBar* toolbar() const { return tbTop_; }
    QAction* action(const std::string& name) const;
    Program& program() { return program_; }
    Report& report() { return report_; }
    // Every page shows the report's state again.
    void refreshAll();

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenus();
    void buildToolbar();
    void layoutPage();
    // The page turned to; the keyboard goes into its first box unless
    // `enterBox` is false (a box of it named next takes the keyboard).
    void showPage(int n, bool enterBox);
    void enterPage(PageView* p);
    void scrollTo(int value);
    int scrollMax(double windowHeightTwips) const;

    Report& report_;
    Program program_;
    std::array<PageView*, kPageCount> pages_{};
    QWidget* area_ = nullptr;
    QScrollBar* scrlPage_ = nullptr;
    QToolBar* tbTop_ = nullptr;
    QWidget* space_ = nullptr;
    std::map<std::string, QAction*> actions_;
    bool layingOut_ = false;
};

}  // namespace form6111
