/*
 * Holds the live state of the ten pages and moves it to and from cDB. That state is each group's
 * box texts, every label's shown text, page 1's header texts, its option marks and three flags.
 * The constructor builds it from the page tables. Leaving an amount box rewrites its text and
 * recomputes that page's subtotals. setLabel hands registering labels to cTTLS, and CalcSubTTLS
 * then runs onTTLChanged, which reruns every page's fixed totals. Changing page 1's file number,
 * name or preparer calls the host's callbacks. Loading a page reads page 1's details first, then
 * the group fields, then recalculates.
 */
#include "form6111/core/Report.h"

#include <cmath>

#include "form6111/core/mdlFemtar.h"
#include "platform/value/value.h"

namespace form6111 {
namespace {

using plat::Variant;

// The details as the storage hands them to page 1: read whole (a text, a
// mark's number, a flag), or nothing on a cleared form. Anything else is no
// value of ours and is never taken for a blank.
bool nothing(const Variant& v) {
    // A null or empty variant, or an empty string, is blank; any other variant with content goes
    // to the type checks below.
    return v.isNull() || v.isEmpty() || (v.type() == Variant::Type::String && v.toString().empty());
}

std::string asText(const Variant& v) {
    if (nothing(v)) return {};
    // A non-blank detail of the wrong type raises ErrTypeMismatch and stops the load rather than
    // showing a converted value.
    if (v.type() != Variant::Type::String) plat::raise(plat::ErrTypeMismatch);
    return v.toString();
}

// Stored marks count from 1, with 0 meaning no option; callers subtract one to get the option
// index.
int asMark(const Variant& v) {
    if (nothing(v)) return 0;
    if (v.type() != Variant::Type::Integer) plat::raise(plat::ErrTypeMismatch);
    return int(v.toDouble());
}

bool asFlag(const Variant& v) {
    if (nothing(v)) return false;
    if (v.type() != Variant::Type::Boolean) plat::raise(plat::ErrTypeMismatch);
    return v.toBool();
}

const std::string kEmpty;

struct LabelInfo {
    std::string code;
    bool registers = false;
};

// Built once on first use: per page, a map from label name to its line code and whether it
// registers, covering labelled groups and fixed totals. Unknown names give null, so they register
// nothing; p.number must be 1 to 10.
const LabelInfo* labelInfo(const Page& p, const std::string& name) {
    static std::array<std::map<std::string, LabelInfo>, kPageCount> maps = [] {
        std::array<std::map<std::string, LabelInfo>, kPageCount> m;
        for (int n = 1; n <= kPageCount; ++n) {
            const Page& pg = page(n);
            for (const auto& g : pg.groups)
                if (g.label != LabelKind::None) m[size_t(n - 1)][g.labelName] = {g.labelCode, g.registers};
            for (const auto& t : pg.totals) m[size_t(n - 1)][t.name] = {t.code, t.registers};
        }
        return m;
    }();
    const auto& m = maps[size_t(p.number - 1)];
    const auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

}  // namespace

// Each page gets one box vector per group, in the table's group order and sized by its boxes, with
// empty texts. find, firstBadBox and CalcSubTTLS index boxes and spec->groups alike. Marks start
// at -1, meaning none chosen.
Report::Report(cTTLS& ttls) : ttls_(ttls) {
    for (int n = 1; n <= kPageCount; ++n) {
        PageState& s = pages_[size_t(n - 1)];
        s.spec = &form6111::page(n);
        for (const auto& g : s.spec->groups) {
            s.boxes.emplace_back(g.boxes.size());
            if (g.label != LabelKind::None) s.labels[g.labelName];
        }
        for (const auto& t : s.spec->totals) s.labels[t.name];
    }
    for (const auto& h : form6111::page(1).header) texts_[h.name];
    for (const auto& m : form6111::page(1).marks) marks_[m.name] = -1;
    // Every subtotal pass ends here, so all pages' fixed totals follow any box change.
    onTTLChanged = [this] { CalcTTLSAll(); };
}

const std::string& Report::label(int p, const std::string& name) const {
    const auto& l = page(p).labels;
    const auto it = l.find(name);
    return it == l.end() ? kEmpty : it->second;
}

// at() throws for a group or index outside the page.
std::string Report::refusal(const BoxRef& b) const {
    const auto& s = page(b.page);
    return AmountRefusal(s.boxes.at(size_t(b.group)).at(size_t(b.index)),
                         s.spec->groups.at(size_t(b.group)).boxes.at(size_t(b.index)).code);
}

// Searches pages, then groups, then boxes in order and returns the first box with the code, or
// nullopt.
std::optional<BoxRef> Report::find(const std::string& code) const {
    for (int n = 1; n <= kPageCount; ++n) {
        const auto& groups = page(n).spec->groups;
        for (size_t g = 0; g < groups.size(); ++g)
            for (size_t i = 0; i < groups[g].boxes.size(); ++i)
                if (groups[g].boxes[i].code == code) return BoxRef{n, int(g), int(i)};
    }
    return std::nullopt;
}

// ---- amount boxes --------------------------------------------------------------

LeaveResult Report::leaveAmount(const BoxRef& b) {
    // An accepted text is replaced by its shown form; a refused one stays as typed, with a
    // message. Subtotals are recomputed in both cases when the group asks for it.
    LeaveResult r;
    std::string& t = box(b);
    const Page& spec = *page(b.page).spec;
    const Group& g = spec.groups.at(size_t(b.group));
    const auto shown = AmountLeaveText(t);
    r.accepted = shown.has_value();
    if (shown) t = *shown;
    else r.message = AmountRefusal(t, g.boxes.at(size_t(b.index)).code);
    // The page turns only after an accepted last box of the page's lastGroup.
    r.lastField = r.accepted && spec.lastGroup == b.group && b.index == int(g.boxes.size()) - 1;
    if (g.recalcOnLeave) CalcSubTTLS(b.page);
    return r;
}

// Pages in order, then groups, then boxes; the save stops at the first text that is not a whole
// amount.
std::optional<BoxRef> Report::firstBadBox() const {
    for (int n = 1; n <= kPageCount; ++n) {
        const auto& boxes = page(n).boxes;
        for (size_t g = 0; g < boxes.size(); ++g)
            for (size_t i = 0; i < boxes[g].size(); ++i)
                if (!WholeAmount(boxes[g][i])) return BoxRef{n, int(g), int(i)};
    }
    return std::nullopt;
}

// ---- labels and totals -----------------------------------------------------------

void Report::setLabel(int p, const std::string& name, const std::string& text) {
    PageState& s = page(p);
    std::string& shown = s.labels[name];
    // This early return also ends page 5's loop: CalcSubTTLS(5) sets lblRevHef again through
    // CalcTTLS, finds the same text and stops.
    if (shown == text) return;  // the same text signals nothing
    shown = text;
    if (onLabelChanged) onLabelChanged(p, name);
    // Only labels whose table entry registers pass their shown text to the totals, under their
    // line code.
    if (const auto* info = labelInfo(*s.spec, name); info && info->registers) ttls_.SubTTL(info->code, text);
    // Page 5's first line starts its chain.
    if (p == 5 && name == "lblRevHef") CalcSubTTLS(5);
}

void Report::CalcSubTTLS(int p) {
    PageState& s = page(p);
    const auto& groups = s.spec->groups;
    if (p == 5) {
        CalcTTLS(5);
        std::string above = label(5, "lblRevHef");
        for (size_t g = 0; g < groups.size(); ++g) {
            if (groups[g].label != LabelKind::Chain) continue;
            setLabel(5, groups[g].labelName, ttls_.CalcSum(above, ttls_.CalcSubTTL(s.boxes[g])));
            above = label(5, groups[g].labelName);
        }
    } else {
        // On other pages only Sum labels are set; None groups keep no label.
        for (size_t g = 0; g < groups.size(); ++g)
            if (groups[g].label == LabelKind::Sum) setLabel(p, groups[g].labelName, ttls_.CalcSubTTL(s.boxes[g]));
    }
    if (onTTLChanged) onTTLChanged();
}

void Report::CalcTTLS(int p) {
    for (const auto& t : page(p).spec->totals) setLabel(p, t.name, ttls_.CalcTTL(t.code));
}

void Report::CalcTTLSAll() {
    // Every total depends only on its own and earlier pages, so a pass in page
    // order settles them; page 5's chain may start one more pass inside this one,
    // which finds nothing changed. A deeper pass would find nothing either.
    if (depth_ >= 2) return;
    // Counts only the passes that run, not those cut off by the depth guard.
    ++passes_;
    ++depth_;
    // The depth falls back on every exit, including an exception from a callback.
    struct Leave {
        int& d;
        ~Leave() { --d; }
    } leave{depth_};
    for (int p = 1; p <= kPageCount; ++p) CalcTTLS(p);
}

// ---- page 1 ------------------------------------------------------------------------

const std::string& Report::text(const std::string& b) const {
    const auto it = texts_.find(b);
    return it == texts_.end() ? kEmpty : it->second;
}

// Unknown boxes and unchanged values fire nothing. The value is stored before the callback, so a
// handler that puts the box back through setText leaves the old number, and checkNumber sees the
// difference.
void Report::setText(const std::string& b, const std::string& value) {
    auto it = texts_.find(b);
    if (it == texts_.end() || it->second == value) return;
    it->second = value;
    if (b == "txtTik" && onTikChanged) onTikChanged(value);
    else if (b == "txtShem" && onShemChanged) onShemChanged(value);
    else if (b == "txtShemMesayea" && onMesayeaChanged) onMesayeaChanged(value);
}

HeaderLeave Report::leaveHeader(const std::string& b) {
    const HeaderBox* spec = nullptr;
    for (const auto& h : form6111::page(1).header)
        if (h.name == b) spec = &h;
    if (!spec) return {};
    HeaderLeave r;
    // A blank box is taken as blank. Otherwise the text is zero-padded to 9 digits, or 8 for
    // deductions, so "1234" becomes "000001234". A failed check digit refuses the box, which keeps
    // the padded text; a good one puts CheckDigitText's result in the box.
    auto checkNumber = [&](bool deductions, bool pad) {
        std::string t = plat::trim(text(b));
        if (t.empty()) {
            setText(b, t);
            return true;
        }
        if (pad) t = PadZeros(t, deductions ? 8 : 9);
        setText(b, t);
        // The host did not take the number (a report stored under it could
        // not be read, and it said why): the box is back at the number it had.
        if (text(b) != t) return true;
        const auto ok = CheckDigitText(t, deductions);
        if (!ok) {
            r.accepted = false;
            r.message = CheckDigitMessage(spec->title);
            return false;
        }
        setText(b, *ok);
        return true;
    };
    switch (spec->rule) {
    case HeaderRule::Normal: break;
    case HeaderRule::Numeric:
        if (!IsNumericOrBlank(text(b))) {
            r.accepted = false;
            r.message = kNumericMessage;
        }
        break;
    case HeaderRule::Tik:
    case HeaderRule::TikMaam: checkNumber(false, true); break;
    case HeaderRule::TikNik: checkNumber(true, true); break;
    case HeaderRule::TZ:
        if (checkNumber(false, false)) {
            // This also runs when the box is blank or the host put it back, since checkNumber
            // returns true then. Filling txtTik fires the file-number callback.
            if (text("txtTik").empty()) setText("txtTik", text("txtTZ"));
            if (text("txtTikMaam").empty()) setText("txtTikMaam", text("txtTZ"));
        }
        break;
    case HeaderRule::KtovetEsek:
        if (text("txtKtovetChesh").empty()) setText("txtKtovetChesh", text("txtKtovetEsek"));
        break;
    }
    return r;
}

int Report::mark(const std::string& g) const {
    const auto it = marks_.find(g);
    return it == marks_.end() ? -1 : it->second;
}

// Choosing the marked option again, or an index outside the group's options, clears the mark;
// unknown groups are ignored.
void Report::SetMark(const std::string& g, int index) {
    const auto it = marks_.find(g);
    if (it == marks_.end()) return;
    int n = 0;
    for (const auto& m : form6111::page(1).marks)
        if (m.name == g) n = int(m.options.size());
    if (index < 0 || index >= n || it->second == index) it->second = -1;
    else it->second = index;
}

void Report::clickMark(const std::string& g, int index) {
    // The three lblMezoraf elements are independent flags, each toggled; other indices do nothing.
    if (g == "lblMezoraf") {
        if (index >= 0 && index < 3) mezoraf_[size_t(index)] = !mezoraf_[size_t(index)];
        return;
    }
    SetMark(g, index);
    // Option 1 enables the dependent boxes that enabled() reports.
    if (g == "lblSoftware") softwareOn_ = mark(g) == 1;
    if (g == "lblIFRS") ifrsOn_ = mark(g) == 1;
}

bool Report::enabled(const std::string& b) const {
    if (b == "txtSoftwareCertificateNumber") return softwareOn_;
    if (b == "txtIFRSYear" || b == "txtIFRSOption") return ifrsOn_;
    return true;
}

// ---- pages 2 to 10 -------------------------------------------------------------------

void Report::setTikAll(const std::string& tik) {
    for (int p = 2; p <= kPageCount; ++p) page(p).tik = tik;
}
void Report::setShemAll(const std::string& shem) {
    for (int p : {4, 5, 10}) page(p).shem = shem;
}
void Report::setMesayeaAll(const std::string& m) {
    for (int p : {4, 5, 10}) page(p).mesayea = m;
}

// ---- storage ---------------------------------------------------------------------------

void Report::Save(int p, cDB& db) const {
    // Details go in detailColumns' order. A mark is written as index + 1 in int16, so no mark
    // gives 0. lblMezoraf writes each flag under its own detail.
    if (p == 1) {
        for (const auto& name : detailColumns()) {
            bool done = false;
            for (const auto& h : form6111::page(1).header)
                if (h.detail == name) {
                    db.Detail(name, text(h.name));
                    done = true;
                }
            for (const auto& m : form6111::page(1).marks) {
                if (m.detail == name) {
                    db.Detail(name, int16_t(mark(m.name) + 1));
                    done = true;
                }
                for (size_t i = 0; i < m.flagDetails.size(); ++i)
                    if (m.flagDetails[i] == name) {
                        db.Detail(name, mezoraf_[i]);
                        done = true;
                    }
            }
            (void)done;
        }
    }
    const PageState& s = page(p);
    // Every page, page 1 included, writes its groups' boxes.
    for (size_t g = 0; g < s.spec->groups.size(); ++g) db.AddFields(s.spec->groups[g], s.boxes[g]);
}

void Report::LoadT(int p, cDB& db) {
    PageState& s = page(p);
    if (p == 1) {
        auto loadText = [&](const char* detail, const char* b) { setText(b, asText(db.Detail(detail))); };
        auto loadMark = [&](const char* detail, const char* g) {
            // Clearing first keeps SetMark's toggle from clearing a loaded mark equal to the
            // current one. A stored 0 becomes -1, leaving the mark cleared.
            SetMark(g, -1);
            SetMark(g, asMark(db.Detail(detail)) - 1);
        };
        for (const char* n : {"Shem", "Teur", "TZ", "Tik", "TikMaam", "TikNik", "KtovetEsek", "KtovetChesh", "AnafKalkali"})
            loadText(n, ("txt" + std::string(n)).c_str());
        loadMark("SugEsek", "lblSugEsek");
        loadMark("ShitatDiv", "lblShitatDiv");
        loadMark("ShitatChesh", "lblShitatChesh");
        loadMark("HanChesh", "lblHanChesh");
        loadMark("Software", "lblSoftware");
        // Enabling comes from the loaded mark, as clickMark would set it, because loading does not
        // go through clickMark.
        softwareOn_ = mark("lblSoftware") == 1;
        loadText("SoftwareCertificateNumber", "txtSoftwareCertificateNumber");
        loadMark("Shutaf", "lblShutaf");
        loadMark("IFRS", "lblIFRS");
        ifrsOn_ = mark("lblIFRS") == 1;
        loadText("IFRSYear", "txtIFRSYear");
        loadText("IFRSOption", "txtIFRSOption");
        // Each of the three flags is read from its own detail, in lblMezoraf's element order.
        mezoraf_ = {asFlag(db.Detail("RevachHefsed")), asFlag(db.Detail("Hataama")), asFlag(db.Detail("Maazan"))};
        loadText("ShemMesayea", "txtShemMesayea");
        loadText("MiktzoaMesayea", "txtMiktzoaMesayea");
        loadText("MsOsekMesayea", "txtMsOsekMesayea");
    }
    for (size_t g = 0; g < s.spec->groups.size(); ++g) db.GetFields(s.spec->groups[g], s.boxes[g]);
    // Recomputing after loading registers the page's subtotals and reruns all totals.
    CalcSubTTLS(p);
}

}  // namespace form6111
