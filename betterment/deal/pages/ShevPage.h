// What the three input pages of a deal share: the one-row page interface, the
// form while the page is on screen (through the window-free form interface of
// the library, made by the window layer), and the program's open deal database
// through which page 2 reads and writes its deduction rows.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "lib/InputPage.h"
#include "lib/InputScreen.h"
#include "platform/db/db.h"

namespace betterment {

class ShevPage : public lib::InputScreen1 {
public:
    ShevPage(int pageNo, std::string formName) : pageNo_(pageNo), formName_(std::move(formName)) {}
    ~ShevPage() override;
    ShevPage(const ShevPage&) = delete;
    ShevPage& operator=(const ShevPage&) = delete;

    int pageNo() const { return pageNo_; }
    const std::string& formName() const { return formName_; }

    // Loads the form when not loaded, copies the members in and shows it.
    void ShowScreen() override;
    // When loaded: copies the form into the members and unloads it.
    void HideScreen() override;
    // The page's section of the deal's printout (the pages' printouts add it).
    void PrintScreen() override {}

    lib::PageForm* form() const { return form_.get(); }
    bool isShown() const { return form_ != nullptr; }

    // Events the window layer forwards to the page: a click on an option or
    // check box, and a box that passed its own check on losing the focus.
    virtual void OnClick(std::string_view control) { (void)control; }
    virtual void AfterCheck(std::string_view control) { (void)control; }

    // The control that shows a field of the deal ("S4_PHAT_SUM_2",
    // "S3_N_DATE(12)") on the loaded form, brought into sight where the page
    // can scroll it (a deduction's row in the grid).
    virtual std::string boxInSight(std::string_view field);

    // The text of each box (by its control) as the page's leaving rule last
    // ran on it: a warning the rule gave for that text is not given again
    // while the box holds it, whichever form of the page shows it. The window
    // forgets a box's text once the user types in the box; a deal loaded
    // forgets them all.
    std::map<std::string, std::string, std::less<>>& ruledTexts() { return ruled_; }

private:
    int pageNo_;
    std::string formName_;
    std::unique_ptr<lib::PageForm> form_;
    std::map<std::string, std::string, std::less<>> ruled_;
};

using ShevFormFactory = std::function<std::unique_ptr<lib::PageForm>(ShevPage& page)>;
// Registered by the window layer; without one a page is shown nowhere.
void setShevFormFactory(ShevFormFactory factory);

// The program's open deal database while the controller loads or saves a deal
// (and the deal list deletes one); page 2 reads and appends its deduction rows
// on it. Raises error 91 when none is open.
plat::db::Database& OpenDealDatabase();
class DealDatabaseScope {
public:
    explicit DealDatabaseScope(plat::db::Database& db);
    ~DealDatabaseScope();
    DealDatabaseScope(const DealDatabaseScope&) = delete;
    DealDatabaseScope& operator=(const DealDatabaseScope&) = delete;

private:
    plat::db::Database* previous_;
};

}  // namespace betterment
