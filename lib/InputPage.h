// What every input page of a case shares: the link to the case that holds it,
// the form it shows while it is the current page (reached through a small
// window-free interface), and the rows it reads and writes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lib/InputScreen.h"
#include "platform/db/db.h"

namespace lib {

class InputPage;
class PrintJob;

using plat::db::Row;

// A loaded page form as the pages see it: controls addressed by their names.
// The window layer implements it over the real form; tests use a map-backed fake.
class PageForm {
public:
    virtual ~PageForm() = default;

    // Text of an entry box (text box or masked edit), as typed.
    virtual std::string text(std::string_view control) const = 0;
    virtual void setText(std::string_view control, const std::string& text) = 0;
    // Option buttons and check boxes. Setting a state from the page raises no
    // event: the page follows the state it sets itself; only the user's clicks
    // reach the page's OnClick.
    virtual bool checked(std::string_view control) const = 0;
    virtual void setChecked(std::string_view control, bool on) = 0;
    // Drop-down lists: the items, the chosen position (-1 when none) and its text.
    virtual void setListItems(std::string_view control, const std::vector<std::string>& items) = 0;
    virtual int listIndex(std::string_view control) const = 0;
    virtual void setListIndex(std::string_view control, int index) = 0;
    virtual std::string listText(std::string_view control) const = 0;
    // Labels (totals shown on the form, captions of options).
    virtual std::string caption(std::string_view control) const = 0;
    virtual void setCaption(std::string_view control, const std::string& caption) = 0;
    virtual void setVisible(std::string_view control, bool visible) = 0;
    // Enables or disables a control or a frame (forms without such states ignore it).
    virtual void setEnabled(std::string_view /*control*/, bool /*enabled*/) {}
    // Puts the focus into a control.
    virtual void setFocus(std::string_view control) = 0;
    // Runs the field check of the box that has the focus (amount, number or date
    // check with its message); false when the box holds a bad value, the focus
    // then stays in it.
    virtual bool runFocusedCheck() = 0;
    // Refuses the page's values: `tell` shows the refusal's message, and the
    // keyboard is then back in the box `control` names (or, when it names none,
    // in the box that had it), entered as a refused box is.
    virtual void refuse(std::string_view control, const std::function<void()>& tell) {
        if (!control.empty()) setFocus(control);
        tell();
    }
    // Shows the loaded form as a child of the main window (not modal).
    virtual void show() = 0;
    // A box as the form names it to the user: its code and its caption
    // ("שדה 158 - משכורת"); "" when the form shows neither.
    virtual std::string fieldLabel(std::string_view /*control*/) const { return {}; }
};

// Made by the window layer for a page that is being shown; null when the page
// has no form (then the page is shown nowhere).
using PageFormFactory = std::function<std::unique_ptr<PageForm>(InputPage& page)>;
// Registered by the window layer at start-up; an empty function removes it.
void setPageFormFactory(PageFormFactory factory);

// A value on a page that cannot be taken over (a total beyond the range of an
// amount, ...): the page stays on screen and the text is shown to the user.
class PageRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value of a box that cannot be taken over (an amount beyond the range, a
// text that is no number or date): the run-time error, with the box and the
// words that name it to the user.
class FieldError : public plat::NumberedError {
public:
    FieldError(const plat::NumberedError& cause, std::string field, std::string label)
        : plat::NumberedError(cause.number(), cause.description()), field_(std::move(field)), label_(std::move(label)) {}
    const std::string& field() const { return field_; }
    const std::string& label() const { return label_; }

private:
    std::string field_, label_;
};

// What a run-time error says to the user, in Hebrew: for an error of a box,
// the page and the box as the form shows them ("דף 2, שדה 158 - משכורת") first.
std::string errorText(const std::exception& e, int pageNo = 0);

// The fields whose stored values could not be read while a return was being
// opened, page by page, as the pages' reads gave them back.
class UnreadableFields {
public:
    struct Entry {
        int page;
        std::string field;
    };
    void add(int page, const Unreadable& read) {
        for (const auto& f : read.fields()) entries_.push_back({page, f});
    }
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

private:
    std::vector<Entry> entries_;
};

// The stored row of a return that has none in tblDetails1: every page reads its
// default for each of its columns there.
class AbsentRow : public Row {
public:
    bool has(std::string_view) const override { return false; }
    plat::Variant get(std::string_view) const override { return plat::Null{}; }
    void set(std::string_view column, const plat::Variant&) override;
};
// True when `r` stands for no row (an AbsentRow, or a record set at its end).
bool isAbsent(const Row& r);

// The select list that reads every column of a stored table as the file keeps
// the value, not converted by the column's declared type: a number stays the
// number stored (1.5 in a column of whole numbers, 12 in a flag, a date kept
// as a count of seconds), so that a page's read judges what its box would be
// given. A blob, which no box holds, reads as a text that is not UTF-8. Each
// column keeps its name; `alias` qualifies the columns ("t" for "t.N150").
std::string asStoredColumns(const plat::db::Database& db, const std::string& table, const std::string& alias);

// A row held in memory, columns by name without regard to case. Reading a
// column it does not hold gives Null.
class MapRow : public Row {
public:
    bool has(std::string_view column) const override;
    plat::Variant get(std::string_view column) const override;
    void set(std::string_view column, const plat::Variant& value) override;
    const std::map<std::string, plat::Variant>& values() const { return values_; }
    void clear() { values_.clear(); }

private:
    static std::string key(std::string_view column);
    std::map<std::string, plat::Variant> values_;
};

// What a page needs of the case controller that holds it: the print job that is
// running and the other pages of the case.
class PageHost {
public:
    virtual ~PageHost() = default;
    // The print engine of the running print job; null outside one.
    virtual PrintJob* runningJob() const = 0;
    // The page of slot pageNo (from 1); another number raises error 9.
    virtual InputPage& Page(int pageNo) = 0;
};

// The base of the pages of a case: the interface of the case controller, the form
// while the page is on screen, and the events of the form that carry page rules.
class InputPage : public lib::InputScreen {
public:
    InputPage(int pageNo, std::string formName) : pageNo_(pageNo), formName_(std::move(formName)) {}
    ~InputPage() override;
    InputPage(const InputPage&) = delete;
    InputPage& operator=(const InputPage&) = delete;

    int pageNo() const { return pageNo_; }
    // The name of the page's form ("frmPratim").
    const std::string& formName() const { return formName_; }

    // Loads the form through the registered factory, fills it and shows it.
    void ShowScreen() override;
    // Takes the form over into the members and unloads it. When the page refuses
    // its form's values (PageRefused, or a conversion error) the form stays.
    void HideScreen() override;

    // The loaded form, or null when the page is not on screen.
    PageForm* form() const { return form_.get(); }
    // A box of the page's form as the form names it to the user ("שדה 158 -
    // משכורת"), the form made for the question when the page is not on
    // screen; "" when the page has no form or the form does not name the box.
    std::string boxLabel(std::string_view control);
    bool isShown() const { return form_ != nullptr; }

    // Events of the form that the window layer forwards to the page:
    // a click on an option button, check box or list,
    virtual void OnClick(std::string_view control) { (void)control; }
    // and a box that passed its field check on losing the focus. False when a
    // rule of the page refuses the value (it has told the user; the focus goes back).
    virtual bool AfterCheck(std::string_view control) { (void)control; return true; }

    // The members a read of the stored rows (DB2Var) sets, as they stand now;
    // calling the result puts them back. A case read into its pages is taken
    // whole or not at all: a read that fails on a later page puts every page
    // back as it was.
    virtual std::function<void()> restorePoint() = 0;

    // The controller whose print job and sibling pages this page uses.
    PageHost* owner() const { return owner_; }
    void setOwner(PageHost* owner) { owner_ = owner; }

protected:
    // The print engine of the running print job of the owner (raises when none runs).
    PrintJob& printer() const;
    // Unloads the form without taking it over.
    void unloadForm();

private:
    int pageNo_;
    std::string formName_;
    PageHost* owner_ = nullptr;
    std::unique_ptr<PageForm> form_;
};

}  // namespace lib
