/*
 * Reads a legacy file of fixed-length records and inserts its returns into tblDetails of the 2004
 * database, and supplies the text-to-value converters it uses. ImportLegacyFile builds one
 * parameterised INSERT from kFields and reads the file in 2800-byte records, skipping the first.
 * valueOf turns each field's byte slice into a Variant, and a row is inserted only when its IDM is
 * non-empty and not yet stored. All inserts share one transaction that is committed at the end.
 * ImportLegacyFileAndReport wraps the import with a message box for success or failure. The
 * converters return an empty Date or 0 for malformed input rather than throwing.
 */
#include "multiyear/yeardb/Legacy.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>

#include "multiyear/yeardb/Convert.h"
#include "platform/db/db.h"
#include "platform/sys/errors.h"
#include "platform/sys/files.h"
#include "platform/sys/messages.h"

namespace multiyear {

namespace db = plat::db;
using plat::Variant;

bool IsMarked(std::string_view text) { return text == "X" || text == "x"; }

namespace {

// Accepts exactly two ASCII digits, so "7 " or "-1" fail rather than giving a partial value.
bool twoDigits(std::string_view s, int& out) {
    if (s.size() != 2 || s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return false;
    out = (s[0] - '0') * 10 + (s[1] - '0');
    return true;
}

// Gives a date only when every part is digits and the calendar accepts it: "31", "02", "1997"
// fails isValidDate and yields Date().
plat::Date dateOf(std::string_view d, std::string_view m, std::string_view yyyy) {
    int day = 0, month = 0, hi = 0, lo = 0;
    if (!twoDigits(d, day) || !twoDigits(m, month) || yyyy.size() != 4 || !twoDigits(yyyy.substr(0, 2), hi) ||
        !twoDigits(yyyy.substr(2), lo))
        return plat::Date();
    const int year = hi * 100 + lo;
    if (!plat::isValidDate(year, month, day)) return plat::Date();
    return plat::DateSerial(year, month, day);
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The whole trimmed text must parse: "12a" leaves end short of the string's end and fails. A value
// too large for a double sets errno, and infinities and NaN are refused.
std::optional<double> number(std::string_view text) {
    std::string s(trimBlanks(text));
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || errno != 0 || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

plat::Date SafeDate(std::string_view text) {
    // Slashes must stand at positions 2 and 5 of a 10-character text, so "1/2/1999" is refused
    // rather than read.
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return plat::Date();
    return dateOf(text.substr(0, 2), text.substr(3, 2), text.substr(6, 4));
}

plat::Date ConvDate6(std::string_view t) {
    // A zero day or month becomes 01 and a zero year 97, so "000599" gives 01/05/1997. A day past
    // the month's end falls back to the 30th, and for February to the 28th: "310499" gives
    // 30/04/1999 and "300299" gives 28/02/1999.
    if (t == "000000" || t.size() != 6) return plat::Date();
    const std::string_view dd = t.substr(0, 2), mm = t.substr(2, 2), yy = t.substr(4, 2);
    const std::string d(dd == "00" ? "01" : dd), m(mm == "00" ? "01" : mm), y(yy == "00" ? "97" : yy);
    if (plat::Date v = dateOf(d, m, "19" + y); v.serial != 0) return v;
    if (mm != "02") return SafeDate("30/" + m + "/19" + y);
    return SafeDate("28/02/19" + y);
}

std::string ConvDosHebrew(std::string_view bytes) {
    std::string out(bytes);
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        // Adding 96 maps 0x80 to 0xE0 and 0x9A to 0xFA.
        if (b >= 0x80 && b <= 0x9A) c = static_cast<char>(b + 96);
    }
    return out;
}

int32_t SafeLong(std::string_view text) {
    auto v = number(text);
    if (!v) return 0;
    // Under the default rounding mode halves go to even: "2.5" gives 2 and "3.5" gives 4. An
    // out-of-range value gives 0 and is not clamped.
    const double r = std::nearbyint(*v);
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(r);
}

int16_t SafeInt(std::string_view text) {
    auto v = number(text);
    if (!v) return 0;
    // The same as SafeLong with the int16_t range, so "40000" gives 0.
    const double r = std::nearbyint(*v);
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max()) return 0;
    return static_cast<int16_t>(r);
}

float ConvDecimal(std::string_view text) {
    if (text.empty()) return 0;
    // The last character moves behind an inserted point: "1234" becomes "123.4", and "5" becomes
    // ".5", which is 0.5.
    std::string s(text.substr(0, text.size() - 1));
    s += '.';
    s += text.back();
    auto v = number(s);
    return v ? static_cast<float>(*v) : 0.0f;
}

namespace {

constexpr size_t kRecordLength = 2800;
// The furthest field ends at byte 639 (SupportProfession, 612 + 27), so a record shorter than this
// cannot fill every field.
constexpr size_t kRecordRead = 639;

enum class Kind { Plain, Hebrew, Date, Mark };
// kept is the most characters a text field stores; date and mark fields ignore it.
struct Field {
    size_t offset, length;
    Kind kind;
    const char* column;
    size_t kept;
};
// In the order in which the columns of a new row are set.
constexpr Field kFields[] = {
    {27, 9, Kind::Plain, "IDM", 9},          {52, 16, Kind::Hebrew, "LastNameM", 20},
    {84, 16, Kind::Hebrew, "FirstNameM", 20}, {116, 16, Kind::Hebrew, "FatherNameM", 20},
    {138, 6, Kind::Date, "BirthDateM", 0},   {201, 57, Kind::Hebrew, "Address", 70},
    {144, 57, Kind::Hebrew, "MailAddress", 70}, {288, 10, Kind::Plain, "PhoneH", 10},
    {278, 10, Kind::Plain, "PhoneWM", 10},   {325, 27, Kind::Hebrew, "ProfessionM", 30},
    {379, 27, Kind::Hebrew, "BusinessNameM", 30}, {433, 27, Kind::Hebrew, "BusinessAddressM", 30},
    {486, 8, Kind::Plain, "TikNikuimM", 8},  {477, 9, Kind::Plain, "TikMaamM", 9},
    {521, 27, Kind::Hebrew, "BossNameM", 30}, {554, 1, Kind::Mark, "isMale", 0},
    {553, 1, Kind::Mark, "isFemale", 0},     {18, 9, Kind::Plain, "IDF", 9},
    {36, 16, Kind::Hebrew, "LastNameF", 20}, {68, 16, Kind::Hebrew, "FirstNameF", 20},
    {100, 16, Kind::Hebrew, "FatherNameF", 20}, {132, 6, Kind::Date, "BirthDateF", 0},
    {268, 10, Kind::Plain, "PhoneWF", 10},   {258, 10, Kind::Plain, "Fax", 10},
    {298, 27, Kind::Hebrew, "ProfessionF", 30}, {352, 27, Kind::Hebrew, "BusinessNameF", 30},
    {406, 27, Kind::Hebrew, "BusinessAddressF", 30}, {469, 8, Kind::Plain, "TikNikuimF", 8},
    {460, 9, Kind::Plain, "TikMaamF", 9},    {494, 27, Kind::Hebrew, "BossNameF", 30},
    {551, 1, Kind::Mark, "isRavak", 0},      {550, 1, Kind::Mark, "isNasuy", 0},
    {549, 1, Kind::Mark, "isAlman", 0},      {548, 1, Kind::Mark, "isGarush", 0},
    {594, 6, Kind::Date, "VarnelDate", 0},   {555, 16, Kind::Hebrew, "SupportName", 20},
    {571, 9, Kind::Plain, "SupportDealerNum", 20}, {580, 14, Kind::Hebrew, "SupportPhone", 20},
    {612, 27, Kind::Hebrew, "SupportProfession", 30}, {600, 12, Kind::Plain, "SupportAddress", 10}};

Variant valueOf(const Field& f, std::string_view record) {
    // record is always 2800 bytes long and every field ends by byte 639, so the slice never runs
    // past it.
    const std::string_view raw = record.substr(f.offset, f.length);
    switch (f.kind) {
    case Kind::Mark: return Variant(IsMarked(raw));
    case Kind::Date: {
        plat::Date d = ConvDate6(raw);
        return d.serial == 0 ? Variant(plat::Null{}) : Variant(d);
    }
    case Kind::Plain: {
        std::string_view t = trimBlanks(raw);
        // Plain text keeps its first kept characters after trimming.
        return Variant(plat::sys::cp1255ToUtf8(t.substr(0, std::min(t.size(), f.kept))));
    }
    case Kind::Hebrew: {
        const std::string converted = ConvDosHebrew(raw);
        std::string_view t = trimBlanks(converted);
        // Hebrew text keeps its last kept bytes instead, which is the opposite end from Plain
        // fields.
        if (t.size() > f.kept) t = t.substr(t.size() - f.kept);
        return Variant(plat::sys::cp1255ToUtf8(t));
    }
    }
    // Reached only for a Kind value outside the enumerators.
    return Variant(plat::Null{});
}

}  // namespace

ImportCount ImportLegacyFile(const std::filesystem::path& folder) {
    auto file = plat::sys::findNoCase(folder / "D03VARNEL1.ZRV");
    if (!file) throw plat::NumberedError(53, "הקובץ D03VARNEL1.ZRV לא נמצא");
    std::ifstream in(*file, std::ios::binary);
    if (!in) throw plat::NumberedError(75, "לא ניתן לקרוא את הקובץ D03VARNEL1.ZRV");
    const std::filesystem::path target = folder / "D2004.vlx";
    db::Database d = onFile(target, [&] { return db::Database::open(target); });

    // Columns and "?" placeholders are built in kFields order, so the values pushed in the same
    // order line up. marks being empty also marks the first column, which takes no comma.
    std::string insert = "INSERT INTO tblDetails (", marks;
    for (const auto& f : kFields) {
        insert += (marks.empty() ? "" : ", ") + db::quoteIdent(f.column);
        marks += marks.empty() ? "?" : ", ?";
    }
    insert += ") VALUES (" + marks + ")";

    ImportCount count;
    db::Transaction t(d);
    std::string record(kRecordLength, '\0');
    for (size_t k = 0;; ++k) {
        in.read(record.data(), static_cast<std::streamsize>(kRecordLength));
        const auto got = static_cast<size_t>(in.gcount());
        // A tail of 639 to 2799 bytes is still imported before the check on the last line of the
        // loop stops the read. Bytes beyond got keep the previous record's content, but no field
        // reaches them.
        if (got < kRecordRead) break;   // no whole record left
        if (k == 0) continue;           // the first record holds no return
        db::Params values;
        for (const auto& f : kFields) values.push_back(valueOf(f, record));
        // values[0] is IDM because IDM is first in kFields. Rows inserted earlier in the same
        // transaction are visible to the look-up, so an ID repeated within the file is passed
        // over.
        const std::string id = values[0].toString();
        if (id.empty() || !d.scalar("SELECT 1 FROM tblDetails WHERE IDM = ?", {id}).isNull()) {
            ++count.passedOver;
        } else {
            d.execute(insert, values);
            ++count.imported;
        }
        if (got < kRecordLength) break;
    }
    // Commits only once every record has been handled; nothing is committed before this point.
    t.commit();
    return count;
}

void ImportLegacyFileAndReport(const std::filesystem::path& folder) {
    // Any std::exception, including the numbered errors for a missing or unreadable file, ends in
    // the failure message rather than propagating.
    try {
        const ImportCount n = ImportLegacyFile(folder);
        plat::sys::msgBox("הנתונים הוסבו בהצלחה\nנוספו " + std::to_string(n.imported) + " נישומים, " +
                              std::to_string(n.passedOver) + " דולגו (ללא מספר זהות או שכבר קיימים).",
                          "סולרן");
    } catch (const std::exception& e) {
        plat::sys::msgBox("הסבת הנתונים נכשלה ולא נוסף דבר: " + plat::sys::describe(e),
                          "סולרן", plat::sys::Icon::Warning);
    }
}

}  // namespace multiyear
