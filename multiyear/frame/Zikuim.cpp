/*
 * Handles the credits page's percentage lists: the choices each year offers for the settlement
 * boxes (N039, N083) and the Negev boxes, and how list texts map to stored values. In 2003 two
 * entries both read 13, so they are stored as 13 and 113. Var2Map fills the lists after the base
 * copy, and Map2Var reads them back without losing a value the list lacks. PrintScreen prints the
 * percentages through the same mapping.
 */
#include "multiyear/frame/Zikuim.h"

#include "taxreturn/pages/PagePrint.h"
#include "taxreturn/pages/mdlFunction.h"

namespace multiyear {

namespace mdl = taxreturn::mdlFunction;

namespace {
// These two texts are the only entries that are not plain numbers. entryValue and percentText
// translate them in both directions.
const char* const kNorth = "13 צפון";
const char* const kElsewhere = "13 יתר";

// The entry of a stored value, -1 when the list has none.
int indexOf(const std::vector<std::string>& entries, int16_t value) {
    // This is a linear search that returns the first match. For example, a stored 3 in 2002 finds
    // no entry, because that year's list has no "3".
    for (size_t i = 0; i < entries.size(); ++i)
        if (Zikuim::entryValue(entries[i]) == value) return static_cast<int>(i);
    return -1;
}
}  // namespace

std::vector<std::string> Zikuim::SettlementEntries(int32_t year) {
    // Years up to 2001 share one list, and 2002 has its own. 2003 and any later year get the last
    // list.
    if (year <= 2001) return {"0", "3", "5", "7", "10", "15", "20", "25"};
    if (year == 2002) return {"0", "2", "5", "6", "9", "14", "25"};
    return {"0", "4", "5", "8", kNorth, kElsewhere, "25"};
}

std::vector<std::string> Zikuim::NegevEntries(int32_t year) {
    if (year <= 2001) return {"0", "5", "10", "12", "15", "20", "25"};
    if (year == 2002) return {"0", "2", "6", "7", "8", "9", "12", "17", "20", "25"};
    return {"0", "5", "6", "8", "11", "13", "16", "20", "25"};
}

// "13 צפון" gives 13 and "13 יתר" gives 113; any other entry is read as a number, so "25" gives
// 25.
int16_t Zikuim::entryValue(const std::string& entry) {
    if (entry == kNorth) return 13;
    if (entry == kElsewhere) return 113;
    return mdl::Str2Int(entry);
}

std::string Zikuim::percentText(int16_t value, int32_t year) {
    // Only from 2003 are 13 and 113 shown as the list texts. Before that they print as plain
    // numbers, matching the lists those years offer.
    if (year >= 2003 && value == 13) return kNorth;
    if (year >= 2003 && value == 113) return kElsewhere;
    return mdl::FormatSum(value);
}

void Zikuim::Var2Map() {
    PageForm* f = form();
    if (!f) return;
    // The base copy comes first. The lists are then given the year's entries before an index is
    // chosen, because the index refers to those entries.
    YearPage::Var2Map();
    const int32_t year = taxYear();
    const auto fill = [&](const char* list, const std::vector<std::string>& entries, int16_t value) {
        f->setListItems(list, entries);
        // A stored value that is not among the year's entries leaves no selection.
        f->setListIndex(list, indexOf(entries, value));
    };
    fill("N039", SettlementEntries(year), N039);
    fill("N083", SettlementEntries(year), N083);
    // NegevM's years decide whether both Negev lists are filled.
    if (inYear("NegevM")) {
        fill("NegevM", NegevEntries(year), NegevM);
        fill("NegevF", NegevEntries(year), NegevF);
    }
}

void Zikuim::Map2Var() {
    PageForm* f = form();
    if (!f) return;
    // The lists first: a list without a selection keeps the stored value, so
    // that looking at a page never changes what was stored.
    const auto take = [&](const char* list, int16_t current) {
        // An index below zero means nothing is selected, and the current member value is kept.
        return f->listIndex(list) < 0 ? current : entryValue(f->listText(list));
    };
    // The lists are read before the base copy and assigned after it, so their results win over
    // anything that copy writes into these members.
    const int16_t n039 = take("N039", N039), n083 = take("N083", N083);
    const bool negev = inYear("NegevM");
    // In a year without the Negev fields, both members keep their values unchanged.
    const int16_t negevM = negev ? take("NegevM", NegevM) : NegevM;
    const int16_t negevF = negev ? take("NegevF", NegevF) : NegevF;
    YearPage::Map2Var();
    N039 = n039;
    N083 = n083;
    NegevM = negevM;
    NegevF = negevF;
}

void Zikuim::PrintScreen() {
    using namespace pageprint;
    PrintJob& P = printer();
    const int32_t year = taxYear();
    Head(P, "יב. זיכויים", "סעיפים 56-62");
    SpouseHeads(P, 40, 65);
    P.NextLine(1);
    const auto row = [&](const char* caption, const char* cm, int32_t m, const char* cf, int32_t f) {
        PrintItem(P, SpousesItem{caption, cm, m, cf, f}, 40, 65);
        P.NextLine(1);
    };
    row("56. לביטוח חיים, פנסיה וגמל לעמית שכיר", "036", N036, "081", N081);
    row("57. לקיצבה מקיפה כעמית שכיר", "045", N045, "086", N086);
    row("58. לאחזקת בן משפחה במוסד", "132", N132, "232", N232);
    row("59. תרומות למוסדות ציבור", "037", N037, "237", N237);
    row("60. תרומות להנצחת זכר חייל שניספה", "143", N143, "144", N144);
    // w aligns the date and amounts with the coded amounts above, and t indents the follow-on
    // lines past the item number "61. ".
    const double w = Width(P, "143: "), t = Width(P, "61. ");
    P.PrintString(7, "61. תושב ספר / פיתוח /ישוב חוץ מתאריך", false);
    P.PrintString(40 + w, mdl::FormatDate(N039Date), false);
    P.NextLine(1);
    P.PrintString(7 + t, "אחוז ההנחה", false);
    // The settlement percentages go through percentText so that 2003's entries print as their list
    // texts. The Negev percentages print as plain numbers.
    P.PrintString(40, "039: " + percentText(N039, year), false);
    P.PrintString(65, "083: " + percentText(N083, year), false);
    if (inYear("NegevM")) {
        P.NextLine(1);
        P.PrintString(7, "61. תושב אזור באר שבע והנגב מתאריך", false);
        P.PrintString(40 + w, mdl::FormatDate(NegevDate), false);
        P.NextLine(1);
        P.PrintString(7 + t, "אחוז ההנחה", false);
        P.PrintString(40, "092: " + mdl::FormatSum(NegevM), false);
        P.PrintString(65, "192: " + mdl::FormatSum(NegevF), false);
    }
    P.NextLine(1);
    P.PrintCaption(7, "62. סכומי זיכויים אחרים (אילת/מצפה רמון/אחר)", false);
    P.NextLine(1);
    WrapBefore(P, 7 + Width(P, "62. "), "פרוט: " + AcherimText, 40 + w);
    P.PrintString(40 + w, Sum(AcherimM), false);
    P.PrintString(65 + w, Sum(AcherimF), false);
}

}  // namespace multiyear
