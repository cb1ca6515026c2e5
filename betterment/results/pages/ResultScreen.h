// The five result pages of the betterment tax: 1 the summary (OP1Screen), 2 the
// purchase values (OP2Screen), 3 the real gain (OP25Screen), 4 the real-gain
// tax (OP3Screen), 5 the purchase tax (OP4Screen). Each shows and prints the
// record of its number that the computation left in the result controller.
//
// No windows here. Var2Map works out the placing of the page's form as a list
// of steps (lib::Layout, lib/ResultLayout.h) on the form's named controls:
//   - a step names one control; an element k of a control array is "name(k)"
//     (lib::element), a control inside a composite control "owner.name";
//   - it sets the control's Visible; its Top when given (twips; for a rule, a
//     line, both Y1 and Y2); its Caption when given;
//   - a frame's Height is set by a step named "<frame>.Height" whose Caption
//     is the height in twips (frmCalculation.Height "2630"); such a step
//     leaves the frame's Visible alone;
//   - the steps are carried out in order on a freshly loaded form; what no
//     step touches stays as the form's design has it.
// The window layer registers a ResultForms that loads a page's form, carries
// the steps out and shows it, and unloads it again.
#pragma once

#include <string>

#include "betterment/calc/ShevOutput.h"
#include "lib/OutputScreen.h"
#include "lib/ResultLayout.h"

namespace betterment {

// What the window layer does with the result forms.
class ResultForms {
public:
    virtual ~ResultForms() = default;
    // Loads the form of page pageNo (1 to 5; frmP1, frmP2, frmP25, frmP3,
    // frmP4), carries out the steps and shows it.
    virtual void show(int pageNo, const lib::Layout& steps) = 0;
    // Unloads the page's form; nothing when it is not loaded.
    virtual void hide(int pageNo) = 0;
    // The tab selected on page 2's tab control sP2_tabRechisa while its form
    // is loaded (0 the third purchase, 1 the second, 2 the first); -1 when not.
    virtual int selectedTab() const { return -1; }
};

// The label every result form but the purchase tax's has under its design:
// the indexes the computation took in place of ones not published yet.
inline constexpr const char* kIndexNotice = "sIndexNotice";

// A result page over its record in the controller.
class ResultScreen : public lib::OutputScreen<clsPrint> {
public:
    ResultScreen(ShevOutput& out, int pageNo) : out_(out), pageNo_(pageNo) {}

    // Works out the steps (Var2Map) and has the window layer show them.
    void ShowScreen() override;
    void HideScreen() override;
    // The page's layout, then the label kIndexNotice shown with the notice of
    // the indexes taken in place of ones not published yet (pages 1 to 4).
    void Var2Map() override;
    // The placing of the page's form for the last computation.
    virtual lib::Layout layout() const = 0;
    // The steps of the last Var2Map.
    const lib::Layout& steps() const { return steps_; }
    int pageNo() const { return pageNo_; }

    // The program's result forms; none (tests) shows nothing.
    static void setForms(ResultForms* forms);
    static ResultForms* forms();

protected:
    // The deal's sale date as typed, or today's when blank.
    plat::Date saleDateOrToday() const;
    // From 31/03/2011 on (the date as typed; a blank date is before).
    bool regime2011() const;

    ShevOutput& out_;
    int pageNo_;
    lib::Layout steps_;
};

// Puts the five result pages into the controller, pages 1 to 5.
void InstallResultPages(ShevOutput& out);

// Amounts as the screens show them: empty for 0, a leading minus.
std::string ScreenAmount(double v, int decimals = 2);

}  // namespace betterment
