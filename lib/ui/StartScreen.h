// What the start screens of the programs share: the window's caption with the
// maker's name and telephone, the Arial labels, the month the shared tables
// are up to, and the screen's lower rows (the user, the enter button, the
// maker's site, the version, the index month and the tables-update button)
// with the keys and clicks that close it.
#pragma once

#include <string>

#include <QDialog>
#include <QFont>

class QKeyEvent;
class QLabel;
class QMouseEvent;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace lib::ui {

// "ג.ט.ק." with the maker's name, " - " and the program's words, then the
// support telephone when one is set at build time.
std::string startCaption(const std::string& program);

// The face of the start screens: Arial of this size and weight.
QFont startFont(double points, bool bold);

// A right-aligned label in the start screens' face, in the colour given (a
// "#rrggbb" text) or the window's.
QLabel* startLabel(QWidget* parent, const char* name, const std::string& text, double points, bool bold,
                   const char* colour = nullptr);

// The month the shared tables are up to; empty when they cannot be read.
std::string lastIndexMonth();

// A start screen: the dialog with the program's caption, right to left, of
// 9000 x 6405 twips, with the maker's initials across the top and the rows
// every program's screen shows under its own title. A click on the screen, a
// character, Enter or Escape closes it through closeScreen.
class StartScreen : public QDialog {
    Q_OBJECT
public:
    // The window's size, in twips.
    static constexpr int kWidthTwips = 9000;
    static constexpr int kHeightTwips = 6405;

    QLabel* Label1 = nullptr;  // the maker's initials
    QLabel* lblUserName = nullptr;
    QLabel* lblSite = nullptr;
    QLabel* lblMadadDate = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* cmdEnter = nullptr;
    QPushButton* cmdUpdateMadad = nullptr;

    // A key that closes a start screen: a character, Enter or Escape.
    static bool closingKey(const QKeyEvent& e);

    // The user's name in its row beside "בשימוש :": a name too long for one
    // line goes on over a second and is drawn smaller, down to the family's
    // smallest size, so that it shows whole from its first letter.
    void showUserName(const std::string& name);

protected:
    // The window with the maker's initials across its whole width; the
    // program's title rows go into rows(), then addStartRows.
    StartScreen(const std::string& caption, QWidget* parent);

    // The column under the initials.
    QVBoxLayout* rows() const { return rows_; }
    // Adds the rows under the title: the user's name ("בשימוש :"), the enter
    // button, the maker's site (hidden when the build sets none), and the
    // version with the index month and the tables-update button.
    void addStartRows(const std::string& site);
    // After the rows and the program's own controls: every control's events
    // pass the screen's eventFilter, and the enter button closes the screen.
    void watchControls();
    // The version, the index month and the user's name (the name dialog first
    // when no name is kept; an unreadable name leaves the label empty).
    void fillStartRows();
    // The tables update of the screen's button (updateTablesAndTell), then
    // the month of the tables in force shown in its row.
    void updateTables();

    virtual void closeScreen() = 0;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QVBoxLayout* rows_ = nullptr;
};

}  // namespace lib::ui
