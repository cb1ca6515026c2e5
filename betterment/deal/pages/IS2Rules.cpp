// Page 1's rules on leaving a field and on a click, applied to the loaded form.
#include <exception>

#include "betterment/deal/pages/IS2.h"
#include "betterment/deal/pages/ShevDb.h"
#include "betterment/deal/pages/ShevInput.h"
#include "betterment/deal/pages/PageRules.h"
#include "betterment/deal/pages/mdlCommon.h"
#include "lib/CaseKey.h"
#include "platform/sys/messages.h"

namespace betterment {

namespace {

using plat::sys::Icon;

ShevFrame* ShevFrameOf() { return gShevInput() ? gShevInput()->frame() : nullptr; }

size_t chars(const std::string& s) { return lib::row1::charCount(s); }

double value(const lib::PageForm& f, std::string_view c) { return FieldValue(f, c); }

Leaving gLeaving = Leaving::Truly;
bool gQuiet = false;

void warn(std::string_view field, const std::string& msg, const std::string& title = "נתון שגוי") {
    WarnAt(field, msg, title);
}

}  // namespace

double FieldValue(const lib::PageForm& f, std::string_view c) {
    try {
        return mdlCommon::Str2Dbl(f.text(c));
    } catch (const std::exception&) {
        try {
            return mdlCommon::Str2Date(f.text(c)).serial;
        } catch (const std::exception&) {
            return 0;
        }
    }
}

Leaving HowLeaving() { return gLeaving; }

LeavingScope::LeavingScope(Leaving how, bool quiet) : how_(gLeaving), quiet_(gQuiet) {
    gLeaving = how;
    gQuiet = quiet;
}

LeavingScope::~LeavingScope() {
    gLeaving = how_;
    gQuiet = quiet_;
}

// A warning already given for the value as it stands is not given again.
void WarnAt(std::string_view field, const std::string& msg, const std::string& title) {
    if (gQuiet) return;
    if (ShevFrame* fr = ShevFrameOf()) {
        fr->markWithMsg(field, msg, title);
    } else {
        plat::sys::msgBox(msg, title, Icon::Warning);
    }
}

const IS2Data* DealPage1() {
    ShevInput* in = gShevInput();
    return in ? &in->IS2() : nullptr;
}

void IS2::CalcS2_S_SUM() {
    lib::PageForm* f = form();
    if (!f) return;
    try {
        f->setCaption("sS2_S_SUM",
                      mdlCommon::Dbl2Str(value(*f, "sS2_S_TTL") * value(*f, "sS2_S_RATE") / 100, 2, false));
    } catch (const std::exception&) {
        f->setCaption("sS2_S_SUM", "");
    }
}

void IS2::CalcS2_B_SUM() {
    lib::PageForm* f = form();
    if (!f) return;
    try {
        f->setCaption("sS2_B_SUM", mdlCommon::Dbl2Str(value(*f, "sS2_B1_SUM") + value(*f, "sS2_B2_SUM") +
                                                           value(*f, "sS2_B3_SUM"),
                                                       2, false));
    } catch (const std::exception&) {
        f->setCaption("sS2_B_SUM", "");
    }
}

void IS2::CalcS2_B_RATE() {
    lib::PageForm* f = form();
    if (!f) return;
    try {
        // The shares are completed only from a first share the user gave: an
        // empty first share (a blank deal) must not invent a second or third
        // purchase, and a first share of 100 or more leaves no second share.
        // A third share below 0 (shares above 100 together) stays shown, for
        // the deal check to refuse.
        const double first = value(*f, "sS2_B1_RATE");
        if (value(*f, "sS2_B2_RATE") == 0 && first > 0 && first < 100)
            f->setText("sS2_B2_RATE", mdlCommon::Dbl2Str(100 - first, 1, false));
        const double third = first > 0 ? 100 - first - value(*f, "sS2_B2_RATE") : 0;
        f->setCaption("sS2_B3_RATE", mdlCommon::Dbl2Str(third, 1, false));
    } catch (const std::exception&) {
        f->setText("sS2_B2_RATE", "");
        f->setCaption("sS2_B3_RATE", "");
    }
}

void IS2::AfterCheck(std::string_view c) {
    lib::PageForm* f = form();
    if (!f) return;
    const bool truly = HowLeaving() == Leaving::Truly;
    if (c == "sS2_ISKA_ID") {
        if (truly) LookupDeal(f->text(c));
    } else if (c == "sS2_ISKA_NAME") {
        if (ShevFrame* fr = ShevFrameOf()) {
            std::string cap = "ג.ט.ק. חישוב מס שבח " + std::to_string(ShevInput::CaptionYear());
            const std::string name = f->text(c);
            if (!name.empty()) cap += " - " + name;
            fr->setCaption(cap);
        }
    } else if (c == "sS2_S_ID" || c == "sS2_B_ID") {
        const size_t n = chars(f->text(c));
        if (n > 9 || (n > 0 && n < 7)) warn(c, "מספר ת.ז. לא חוקי");
    } else if (c == "sS2_S_OLD") {
        std::string t = f->text(c);
        if (chars(t) == 2) {
            t = "19" + t;
            f->setText(c, t);
        }
        if (!t.empty() && chars(t) != 4) warn(c, "נא להזין שנת לידה ב 4 ספרות");
    } else if (c == "sS2_S_TTL") {
        CalcS2_S_SUM();
    } else if (c == "sS2_S_RATE") {
        if (value(*f, c) > 100)
            warn(c, "החלק הנמכר צריך להיות עד 100%");
        else
            CalcS2_S_SUM();
    } else if (c == "sS2_S_DATE") {
        plat::Date d;
        try {
            d = mdlCommon::Str2Date(f->text(c));
        } catch (const std::exception&) {
            return;
        }
        if (!d.isNone() && d < plat::DateSerial(1991, 1, 1))
            warn(c, "נא להכניס תאריך החל מ-01/01/1991", "תאריך לא בתחום");
    } else if (c == "sS2_TAXRATE") {
        if (value(*f, c) > 100) warn(c, "המס על השבח צריך להיות עד 100%");
    } else if (c == "sS2_B1_SUM" || c == "sS2_B2_SUM") {
        CalcS2_B_SUM();
    } else if (c == "sS2_B1_RATE" || c == "sS2_B2_RATE") {
        if (value(*f, c) > 100)
            warn(c, "החלק הנרכש צריך להיות עד 100%");
        else
            CalcS2_B_RATE();
    } else if (c == "sS2_B3_SUM") {
        CalcS2_B_SUM();
        if (ShevInput* in = gShevInput(); in && truly) in->FlipPage(34);
    }
}

void IS2::OnClick(std::string_view c) {
    lib::PageForm* f = form();
    if (!f) return;
    if (c == "sS2_HORAAT_SHAA_2011") {
        const bool on = f->checked(c);
        f->setEnabled("frmHoraatShaa2011", on);
        if (!on) {
            f->setChecked("sS2_HORAAT_SHAA_KARKA", false);
            f->setChecked("sS2_HORAAT_SHAA_PTOR", false);
        }
    } else if (c == "sS2_HS2014") {
        bool on = f->checked(c);
        ShevInput* in = gShevInput();
        if (on && in && in->IS4().S4_ZHUYOT) {
            plat::sys::msgBox("אין חישוב לינארי על זכויות בניה", "נתון שגוי", Icon::Warning);
            f->setChecked(c, false);
            on = false;
        }
        f->setEnabled("frmHS2014", on);
        f->setChecked("sS2_HS2014_YEHIDA", on);
        if (!on) f->setChecked("sS2_HS2014_NOSEFET", false);
    } else if (c == "sS2_YEHIDA") {
        f->setEnabled("sS2_TAXRATE", !f->checked(c));
    } else if (c == "sS2_PRISA") {
        const bool on = f->checked(c);
        for (const char* n : {"sS2_PRISA_SUM", "sS2_PRISA_SUM_2", "sS2_PRISA_SUM_3"}) f->setEnabled(n, on);
    }
}

// A number of another stored deal opens that deal; a number no deal has is
// the deal's new number. The number is taken without surrounding blanks, as
// it is kept. While the stored deal is looked for, and the user asked whether
// to save the deal on screen first, the box shows that deal's own number, so
// that a save keeps it there. When the file could not be read (the user has
// been told why), or the user kept the deal on screen, the box keeps showing
// it: the deal stays whole, and no number whose stored deal was not read is
// taken.
void IS2::LookupDeal(const std::string& typed) {
    const std::string key = lib::caseKey(typed);
    lib::PageForm* f = form();
    if (f && key != typed) f->setText("sS2_ISKA_ID", key);
    if (key.empty() || ShevInput::SameKey(key, S2_ISKA_ID)) return;
    ShevInput* in = gShevInput();
    if (!in) return;
    if (f) f->setText("sS2_ISKA_ID", S2_ISKA_ID);
    // Where an older file keeps the number under several spellings, the one
    // typed is opened.
    if (in->LookIska(typed) != plat::db::Lookup::Absent) return;
    S2_ISKA_ID = key;
    if (f) f->setText("sS2_ISKA_ID", key);
}

}  // namespace betterment
