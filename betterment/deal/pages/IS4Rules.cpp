// Page 3's rules: the form filled from the members with the states its check
// boxes give, the click rules, the purchase-tax pair that can be cleared, the
// tabs and the depreciation rate's limit.
#include "betterment/deal/pages/IS2.h"
#include "betterment/deal/pages/IS4.h"
#include "betterment/deal/pages/PageRules.h"
#include "betterment/deal/pages/mdlCommon.h"
#include "lib/FieldText.h"
#include "platform/sys/messages.h"

namespace betterment {

namespace {
// The text an empty date box holds; it is used when a date box is cleared, or refilled with
// nothing stored.
const std::string kEmptyDate(lib::EmptyDate);

// The sale tax applied to sales up to 31/07/2007.
bool saleTaxApplies() {
    // With no page 1, the sale tax is taken to apply.
    const IS2Data* p1 = DealPage1();
    return !p1 || p1->S2_S_DATE < plat::DateSerial(2007, 8, 1);
}
}  // namespace

bool IS4::BoughtBeforeApril1973(int i) {
    const IS2Data* p1 = DealPage1();
    if (!p1) return false;
    // Any index other than 1 or 2 reads purchase 3.
    const plat::Date d = i == 1 ? p1->S2_B1_DATE : i == 2 ? p1->S2_B2_DATE : p1->S2_B3_DATE;
    // An empty date never counts, while 31/03/1973 itself does.
    return !d.isNone() && d <= plat::DateSerial(1973, 3, 31);
}

void IS4::ShowScreen() {
    // The stores and pending presses are reset only when the form is about to be loaded, not when
    // it is shown again.
    if (!isShown()) {
        stores_.clear();
        r05_.reset();
        rP_.reset();
    }
    ShevPage::ShowScreen();
}

// Each box is set before the fields of its frame, so the fields show the
// members also where the box's click rule ran (a box whose state changes
// applies its rule as a click would).
void IS4::Var2Map() {
    lib::PageForm* f = form();
    if (!f) return;
    // The box states are read before toForm sets them, so a rule below runs only when its box
    // actually changes.
    const bool ptorWas = f->checked("sS4_PTOR_DIRA");
    const bool zhuyotWas = f->checked("sS4_ZHUYOT");
    for (int i = 1; i <= 3; ++i) {
        f->setText(IS4Control("S4_PHAT_ALUT", i), mdlCommon::Dbl2Str(S4_PHAT_ALUT(i), 2, false));
        f->setText(IS4Control("S4_PHAT_DATE", i), mdlCommon::FormatDate(S4_PHAT_DATE(i)));
        f->setText(IS4Control("S4_PHAT_RATE", i), mdlCommon::Dbl2Str(S4_PHAT_RATE(i), 1, false));
        f->setText(IS4Control("S4_PHAT_SUM", i), mdlCommon::Dbl2Str(S4_PHAT_SUM(i), 2, false));
        f->setText(IS4Control("S4_NOSAF_SUM", i), mdlCommon::Dbl2Str(S4_NOSAF_SUM(i), 2, false));
    }
    table().toForm(*this, *f);
    // Always applied, since it only enables controls and changes no text.
    tikun12Rule(*f);

    f->setEnabled("frmPtorDira", S4_PTOR_DIRA);
    // The rule empties or refills the frame's boxes, so the member values are written back over
    // them afterwards.
    if (ptorWas != S4_PTOR_DIRA) {
        ptorDiraRule(*f);
        f->setText("sS4_KODEMET_DATE", mdlCommon::FormatDate(S4_KODEMET_DATE));
        f->setText("sS4_KODEMET_SUM", mdlCommon::Dbl2Str(S4_KODEMET_SUM, 2, false));
    }

    f->setEnabled("frmZhuyot", S4_ZHUYOT);
    if (zhuyotWas != S4_ZHUYOT) {
        zhuyotRule(*f);
        f->setText("sS4_DOMA", mdlCommon::Dbl2Str(S4_DOMA, 2, false));
        f->setText("sS4_MIVNE", mdlCommon::Dbl2Str(S4_MIVNE, 2, false));
        f->setText("sS4_KAYEMET", mdlCommon::Dbl2Str(S4_KAYEMET, 0, false));
        f->setText("sS4_MUTERET", mdlCommon::Dbl2Str(S4_MUTERET, 0, false));
        f->setText("sS4_TOSEFET", mdlCommon::Dbl2Str(S4_TOSEFET, 0, false));
    }

    const bool sale = saleTaxApplies();
    f->setEnabled("frameMechira", sale);
    // A sale dated 01/08/2007 or later disables the sale-tax frame and its three options.
    for (const char* n : {"sS4_M_D", "sS4_M_M", "sS4_M_L"}) f->setEnabled(n, sale);
}

void IS4::tikun12Rule(lib::PageForm& f) {
    const bool on = f.checked("sS4_TIKUN12");
    f.setEnabled("lblTikun12(0)", on);
    f.setEnabled("lblTikun12(1)", on);
    // A purchase's box is enabled only when the amendment is ticked and that purchase is dated on
    // or before 31/03/1973.
    for (int i = 1; i <= 3; ++i) f.setEnabled(IS4Control("S4_NOSAF_SUM", i), on && BoughtBeforeApril1973(i));
}

void IS4::ptorDiraRule(lib::PageForm& f) {
    const bool on = f.checked("sS4_PTOR_DIRA");
    f.setEnabled("frmPtorDira", on);
    if (on) {
        // operator[] creates an empty entry for a key never stored, so the first tick shows an
        // empty date and sum.
        const std::string date = stores_["sS4_KODEMET_DATE"];
        f.setText("sS4_KODEMET_DATE", date.empty() ? kEmptyDate : date);
        f.setText("sS4_KODEMET_SUM", stores_["sS4_KODEMET_SUM"]);
        f.setFocus("sS4_KODEMET_DATE");
    } else {
        // Unticking keeps what was typed, so ticking again brings it back.
        stores_["sS4_KODEMET_DATE"] = f.text("sS4_KODEMET_DATE");
        stores_["sS4_KODEMET_SUM"] = f.text("sS4_KODEMET_SUM");
        f.setText("sS4_KODEMET_DATE", kEmptyDate);
        f.setText("sS4_KODEMET_SUM", "");
    }
}

void IS4::zhuyotRule(lib::PageForm& f) {
    const bool on = f.checked("sS4_ZHUYOT");
    const IS2Data* p1 = DealPage1();
    // When page 1 has S2_HS2014 set, the tick is refused: the box is unticked and the rule runs
    // again for the unticked state, which stores the frame's text and clears it.
    if (on && p1 && p1->S2_HS2014) {
        plat::sys::msgBox("אין חישוב לינארי על זכויות בניה", "נתון שגוי", plat::sys::Icon::Warning);
        f.setChecked("sS4_ZHUYOT", false);
        zhuyotRule(f);
        return;
    }
    f.setEnabled("frmZhuyot", on);
    if (on) {
        // Only S4_DOMA is kept and restored; the other four boxes are emptied on untick and not
        // brought back.
        f.setText("sS4_DOMA", stores_["sS4_DOMA"]);
        f.setFocus("sS4_DOMA");
    } else {
        stores_["sS4_DOMA"] = f.text("sS4_DOMA");
        for (const char* n : {"sS4_MIVNE", "sS4_KAYEMET", "sS4_MUTERET", "sS4_TOSEFET"}) f.setText(n, "");
    }
}

void IS4::OptionPressed(std::string_view c) {
    lib::PageForm* f = form();
    if (!f || (c != "sS4_R_05" && c != "sS4_R_P")) return;
    std::optional<bool>& want = c == "sS4_R_05" ? r05_ : rP_;
    // A press on an unchecked option marks it to be set by the coming click; a press on the
    // checked one clears it now and marks the click to leave it cleared.
    if (!f->checked(c)) {
        want = true;
    } else {
        f->setChecked(c, false);
        want = false;
    }
}

void IS4::OnClick(std::string_view c) {
    lib::PageForm* f = form();
    if (!f) return;
    if (c == "sS4_TIKUN12") {
        tikun12Rule(*f);
    } else if (c == "sS4_PTOR_DIRA") {
        ptorDiraRule(*f);
    } else if (c == "sS4_ZHUYOT") {
        zhuyotRule(*f);
    } else if (c == "sS4_R_05" || c == "sS4_R_P") {
        std::optional<bool>& want = c == "sS4_R_05" ? r05_ : rP_;
        // With no pending press, the click changes nothing; each press's mark is used once.
        if (want) f->setChecked(c, *want);
        want.reset();
    }
}

void IS4::AfterCheck(std::string_view c) {
    lib::PageForm* f = form();
    if (!f) return;
    for (int i = 1; i <= 3; ++i)
        if (c == IS4Control("S4_PHAT_RATE", i) && FieldValue(*f, c) > 100)
            WarnAt(c, "שיעור מקסימלי יכול להיות עד 100%");
}

void IS4::OnTabClick(int tab) {
    lib::PageForm* f = form();
    if (!f) return;
    // Any other tab number leaves the focus where it is.
    if (tab == 1) f->setFocus("sS4_HEFSED");
    else if (tab == 2) f->setFocus("sS4_PTOR_DIRA");
}

}  // namespace betterment
