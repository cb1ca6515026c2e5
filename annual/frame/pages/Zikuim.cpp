/*
 * Moves the credits page between the form and the members and prints it. Most boxes go through the
 * page table. Item 73 (the settlement) is handled per spouse through three lists: area, rate and
 * months. kSettlement gives each spouse's control names and members, with index 0 for the N093
 * boxes and 1 for the N193 boxes. rebuildRates fills a rate list only when its area changed,
 * remembering the area in rateTag_. ShowScreen clears those tags so that a freshly loaded form
 * gets its lists again, and Var2Map then sets the lists from the members.
 */
#include "annual/frame/pages/Zikuim.h"

#include "taxreturn/pages/PagePrint.h"
#include "taxreturn/pages/mdlFunction.h"

namespace annual {

namespace {
// A position in kAreas is the stored area code: 0 for none, 1 and 2 for the two areas. Area 1
// offers kRatesNorth and area 2 offers kRatesNegev.
const std::vector<std::string> kAreas{"לא", "גבול הצפון (תקרה 193,080)", "הנגב והגליל (תקרה 132,840)"};
const std::vector<std::string> kRatesNorth{"13", "25"};
const std::vector<std::string> kRatesNegev{"13", "16", "20", "25"};

struct Settlement {
    const char* area;
    const char* rate;
    const char* month;
    int32_t Zikuim::*areaM;
    int32_t Zikuim::*rateM;
    int32_t Zikuim::*monthM;
};
const Settlement kSettlement[2] = {
    {"N093", "N093Rate", "N093Month", &Zikuim::N093, &Zikuim::N093Rate, &Zikuim::N093Month},
    {"N193", "N193Rate", "N193Month", &Zikuim::N193, &Zikuim::N193Rate, &Zikuim::N193Month},
};

// The caption is empty for 0 and for any code outside 1-2; only PrintScreen uses it.
std::string areaCaption(int32_t area) { return area == 1 || area == 2 ? kAreas[area] : std::string(); }
}  // namespace

void Zikuim::ShowScreen() {
    rateTag_[0].clear();
    rateTag_[1].clear();
    InputPage::ShowScreen();
}

void Zikuim::rebuildRates(int spouse) {
    PageForm* f = form();
    if (!f) return;
    const Settlement& s = kSettlement[spouse];
    const int index = f->listIndex(s.area);
    // The tag is the list position as text; for example, area 2 gives "2".
    const std::string tag = std::to_string(index);
    // The same area as last time keeps the list and its chosen rate, so clicking the already
    // chosen area does not reset the rate.
    if (rateTag_[spouse] == tag) return;
    rateTag_[spouse] = tag;
    if (index == 1 || index == 2) {
        f->setListItems(s.rate, index == 1 ? kRatesNorth : kRatesNegev);
        // A newly chosen area starts at its first rate, 13.
        f->setListIndex(s.rate, 0);
    } else {
        f->setListItems(s.rate, {});
        // With no area, the rate list is emptied and nothing in it is chosen.
        f->setListIndex(s.rate, -1);
    }
}

void Zikuim::showSettlement(int spouse) {
    PageForm* f = form();
    const Settlement& s = kSettlement[spouse];
    std::vector<std::string> months;
    for (int m = 1; m <= 12; ++m) months.push_back(std::to_string(m));
    f->setListItems(s.month, months);
    const int32_t month = this->*s.monthM;
    // A stored month from 1 to 12 selects position month - 1, so 3 selects position 2. Zero or any
    // other value shows 12.
    f->setListIndex(s.month, month >= 1 && month <= 12 ? month - 1 : 11);

    const int32_t area = this->*s.areaM;
    f->setListItems(s.area, kAreas);
    // An area code outside 0-2 shows as none.
    f->setListIndex(s.area, area >= 0 && area <= 2 ? area : 0);
    rebuildRates(spouse);

    const int shown = f->listIndex(s.area);
    if (shown == 1 || shown == 2) {
        // A rate the area does not offer leaves the first, 13.
        const auto& rates = shown == 1 ? kRatesNorth : kRatesNegev;
        // The first rate is chosen first, then replaced by the list entry whose text equals the
        // stored rate. With area 1 and a stored rate of 20, nothing matches and 13 stays.
        f->setListIndex(s.rate, 0);
        for (size_t i = 0; i < rates.size(); ++i)
            if (rates[i] == std::to_string(this->*s.rateM)) f->setListIndex(s.rate, static_cast<int>(i));
    } else {
        // With no area, the months list is set to 12, whatever month was stored.
        f->setListIndex(s.month, 11);
    }
}

void Zikuim::Var2Map() {
    PageForm* f = form();
    if (!f) return;
    table().toForm(*this, *f);
    showSettlement(0);
    showSettlement(1);
}

void Zikuim::Map2Var() {
    PageForm* f = form();
    if (!f) return;
    // The lists are read into locals and written only after fromForm, so the members end with the
    // list values whatever fromForm does with these Ctl::None rows.
    int32_t v[2][3];
    for (int i = 0; i < 2; ++i) {
        const Settlement& s = kSettlement[i];
        const int area = f->listIndex(s.area);
        // An area list with nothing chosen is stored as 0.
        v[i][0] = area < 0 ? 0 : area;
        // A blank rate or month text converts to 0.
        v[i][1] = mdlFunction::Str2Long(f->listText(s.rate));
        v[i][2] = mdlFunction::Str2Long(f->listText(s.month));
    }
    table().fromForm(*this, *f);
    for (int i = 0; i < 2; ++i) {
        const Settlement& s = kSettlement[i];
        this->*s.areaM = v[i][0];
        this->*s.rateM = v[i][1];
        this->*s.monthM = v[i][2];
    }
}

void Zikuim::OnClick(std::string_view control) {
    // Any other control is ignored.
    if (control == "N093") rebuildRates(0);
    if (control == "N193") rebuildRates(1);
}

void Zikuim::PrintScreen() {
    using namespace pageprint;
    PrintJob& P = printer();
    const auto at = [&](double col, const std::string& text) { P.PrintString(col, text, false); };

    Head(P, "יד. זיכויים", "סעיפים 65-73");
    SpouseHeads(P, 40, 65);

    const SpousesItem items[] = {
        {"65. לביטוח חיים", "036", N036, "081", N081},
        {"66. לביטוח קצבת שארים", "140", N140, "240", N240},
        {"67. לקיצבה מקיפה כעמית שכיר", "045", N045, "086", N086},
        {"68. לקיצבה מקיפה כעמית עצמאי", "268", N268, "269", N269},
        {"69. לאחזקת בן משפחה במוסד", "132", N132, "232", N232},
        {"70. תרומות למוסדות ציבור", "037", N037, "237", N237},
        {"71. תרומות להנצחת זכר חייל שניספה", "143", N143, "144", N144},
    };
    for (const SpousesItem& it : items) {
        // NextLine comes before each item, so item 65 starts on the row after the spouse heads.
        P.NextLine(1);
        PrintItem(P, it, 40, 65);
    }

    // The lines under item 73 are indented by the width of a two-digit item number.
    const double w69 = Width(P, "69. ");
    P.NextLine(1);
    at(7, "73. תושבי יישובים מסויימים");
    at(30, areaCaption(N093));
    at(60, areaCaption(N193));
    P.NextLine(1);
    at(7 + w69, "אחוז ההנחה");
    at(30, "%" + Sum(N093Rate));
    // The months print as stored, including 0.
    at(40, "חודשים: " + std::to_string(N093Month));
    at(60, "%" + Sum(N193Rate));
    at(70, "חודשים: " + std::to_string(N193Month));
    P.NextLine(1);
    P.PrintCaption(7 + w69, "סכומי זיכויים אחרים (כוחות הבטחון/אחר)", false);
    P.NextLine(1);
    const double w143 = Width(P, "143: ");
    WrapBefore(P, 7 + w69, "פרוט: " + AcherimText, 40 + w143);
    // The two figures line up with the spouse columns 40 and 65, shifted by the width of a code
    // label.
    at(40 + w143, Sum(AcherimM));
    at(65 + w143, Sum(AcherimF));
}

}  // namespace annual
