// The ten pages of one form-6111 report without any window: the texts of every
// box, the subtotal and total labels, page 1's header and marks, and the rules
// that tie them: leaving a box formats it and recomputes its page's subtotals;
// a label registers with the totals and signals only when its shown text
// changes; the host's totals pass runs the fixed totals of pages 1 to 10 in
// order. The windows show this state and hand the user's typing to it.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "form6111/core/PageTables.h"
#include "form6111/core/cDB.h"
#include "form6111/core/cTTLS.h"

namespace form6111 {

struct PageState {
    const Page* spec = nullptr;
    std::vector<std::vector<std::string>> boxes;  // per group, per row
    std::map<std::string, std::string> labels;   // label name -> shown text
    std::string tik, shem, mesayea;               // shown in the header and foot (pages 2 to 10)
};

struct BoxRef {
    int page = 0, group = 0, index = 0;
    bool operator==(const BoxRef&) const = default;
};

// What leaving an amount box did.
struct LeaveResult {
    bool accepted = true;
    bool lastField = false;  // the page's last box was left with an accepted value
    std::string message;     // the refusal to show
};

// What leaving a header box of page 1 did.
struct HeaderLeave {
    bool accepted = true;
    std::string message;  // the refusal to show
};

class Report {
public:
    explicit Report(cTTLS& ttls = gTTLS());

    // Signals to the host.
    std::function<void(const std::string&)> onTikChanged, onShemChanged, onMesayeaChanged;
    // A page recomputed its subtotals; by default the totals pass runs.
    std::function<void()> onTTLChanged;
    // A label's shown text changed (page, label name).
    std::function<void(int, const std::string&)> onLabelChanged;

    PageState& page(int n) { return pages_.at(size_t(n - 1)); }
    const PageState& page(int n) const { return pages_.at(size_t(n - 1)); }
    std::string& box(const BoxRef& b) { return page(b.page).boxes.at(size_t(b.group)).at(size_t(b.index)); }
    const std::string& label(int page, const std::string& name) const;
    // The box of a code on a page (first match), nullopt when none.
    std::optional<BoxRef> find(const std::string& code) const;

    // ---- amount boxes ----
    LeaveResult leaveAmount(const BoxRef& b);
    // The first box holding a text that is not an amount it keeps, in page order.
    std::optional<BoxRef> firstBadBox() const;
    // Why that box's text is refused (empty when it is kept).
    std::string refusal(const BoxRef& b) const;

    // ---- labels and totals ----
    // Sets a label's text; when it changes, registers it (if it registers) and
    // signals; page 5's first line then runs its chain.
    void setLabel(int page, const std::string& name, const std::string& text);
    void CalcSubTTLS(int page);
    void CalcTTLS(int page);
    // The host's totals pass: CalcTTLS on pages 1 to 10 in order.
    void CalcTTLSAll();
    int passes() const { return passes_; }
    void resetPasses() { passes_ = 0; }

    // ---- page 1 ----
    const std::string& text(const std::string& box) const;
    // Sets a header box's text; signals the change of Tik, Shem and ShemMesayea.
    void setText(const std::string& box, const std::string& value);
    HeaderLeave leaveHeader(const std::string& box);
    std::string Tik() const { return text("txtTik"); }
    std::string TZ() const { return text("txtTZ"); }
    std::string Shem() const { return text("txtShem"); }
    // A single-choice group's chosen element, -1 for none; lblMezoraf's flags.
    int mark(const std::string& group) const;
    bool flag(int i) const { return mezoraf_.at(size_t(i)); }
    void SetMark(const std::string& group, int index);
    // A click on a mark as the user does it (with the enabling of the boxes that go with it).
    void clickMark(const std::string& group, int index);
    bool enabled(const std::string& box) const;

    // ---- pages 2 to 10 ----
    void setTikAll(const std::string& tik);
    void setShemAll(const std::string& shem);
    void setMesayeaAll(const std::string& mesayea);

    // ---- storage ----
    void Save(int page, cDB& db) const;
    void LoadT(int page, cDB& db);

private:
    cTTLS& ttls_;
    std::array<PageState, kPageCount> pages_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, int> marks_;
    std::array<bool, 3> mezoraf_{};
    bool softwareOn_ = false, ifrsOn_ = false;
    int passes_ = 0;
    int depth_ = 0;
};

}  // namespace form6111
