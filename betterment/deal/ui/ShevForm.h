// The window side of a deal's input page: the form with its controls known by
// name (laid out right to left in the order the page lists them), wired to its
// page (clicks, fields that passed their check on leaving, the keys), and the
// page's view of it (lib::PageForm) that the page's rules work through.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "betterment/deal/pages/PageRules.h"
#include "betterment/deal/pages/ShevPage.h"
#include "betterment/deal/ui/zrvControls.h"
#include "lib/ui/WidgetPageForm.h"

class QGridLayout;

namespace plat::ui {
class MdiWindow;
}

namespace betterment {

class ShevForm : public QWidget {
    Q_OBJECT
public:
    ShevForm(ShevPage& page, const char* caption, QWidget* parent = nullptr);

    ShevPage& page() const { return page_; }
    // The page's view of this form; events reach the page only while it is the
    // page's form (a form being taken down raises nothing).
    void setView(lib::PageForm* v) { view_ = v; }
    bool live() const { return view_ && page_.form() == view_; }

    // Controls made and known by their names (the control's object name too).
    zrvText* text(const char* name, int inputType = zrvText::Text, int width = 150);
    zrvMask* mask(const char* name, int inputType = zrvMask::Numeric, int scale = 2, int width = 0);
    QLabel* value(const char* name, int width = 110);  // a bordered label the page computes
    QCheckBox* check(const char* name, const char* caption);
    QRadioButton* option(const char* name, const char* caption);
    QGroupBox* frame(const char* name, const char* caption);
    // A caption that is no control of the page.
    static QLabel* caption(const char* text);
    // A control made elsewhere, under a name.
    void add(std::string_view name, QWidget* w);

    QWidget* find(std::string_view name) const;

    // A press of the mouse (or the space bar) on a control, before its click.
    void onPress(std::string_view name, std::function<void()> f);

    // After the controls are made: the tab order follows the order they were
    // made in, and the keys of every control reach the form.
    void finish();
    // The focus into the first field of the tab order that can take it.
    void focusFirst();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void watch(QWidget* w);
    // The page's rule of leaving the box `name`.
    void leaveRule(const std::string& name, Leaving how);
    ShevPage& page_;
    lib::PageForm* view_ = nullptr;
    std::map<std::string, QWidget*, std::less<>> byName_;
    std::vector<QWidget*> order_;
    std::map<QObject*, std::function<void()>> press_;
};

// A row of a form's grid: the widgets from the right, each in its own column.
void addRow(QGridLayout* g, int row, std::initializer_list<QWidget*> cells);

// The page's view of a form that is on screen.
class QtShevForm : public lib::ui::WidgetPageForm {
public:
    // host: the main window that shows the form as its child (null: a window of its own).
    QtShevForm(ShevForm* form, plat::ui::MdiWindow* host);
    ~QtShevForm() override;

    std::string text(std::string_view control) const override;
    void setText(std::string_view control, const std::string& text) override;
    void setEnabled(std::string_view control, bool enabled) override;
    void setFocus(std::string_view control) override;
    bool runFocusedCheck() override;
    void show() override;

    ShevForm* form() const { return form_.data(); }
    // What the main window shows: the form in a scroll area.
    QWidget* window() const { return outer_.data(); }

protected:
    QWidget* control(std::string_view name) const override;

private:
    QPointer<ShevForm> form_;
    QPointer<QScrollArea> outer_;
    QPointer<plat::ui::MdiWindow> host_;
    bool shown_ = false;
};

// The form of a page, by its number (1 to 3), wired to the page.
ShevForm* buildShevForm(ShevPage& page);
// The factory the main window registers: the page's form shown on `host`.
std::unique_ptr<lib::PageForm> makeShevForm(ShevPage& page, plat::ui::MdiWindow* host);

// The pages' forms shown as children of that window (the program registers
// them before the window shows its first page; without them a page has no form).
void installShevForms(plat::ui::MdiWindow& host);

// The three forms' builders.
void buildFrmS2(ShevForm& f);
void buildFrmS3(ShevForm& f);
void buildFrmS4(ShevForm& f);

}  // namespace betterment
