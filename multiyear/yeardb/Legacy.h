// The import of returns from the legacy data file "D03VARNEL1.ZRV" (records of
// 2,800 bytes, Hebrew text in the DOS code page 862) into the older 2004
// database "D2004.vlx", and the small converters it uses.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace multiyear {

// True exactly when the text is "X" or "x".
bool IsMarked(std::string_view text);
// A six-character legacy date DDMMYY (always in the 1900s); Date() (0) when none.
plat::Date ConvDate6(std::string_view text);
// "dd/mm/yyyy" read day first; Date() when it is no valid date.
plat::Date SafeDate(std::string_view text);
// The DOS Hebrew letters (0x80 to 0x9A) moved to the Windows Hebrew ones
// (0xE0 to 0xFA); every other byte kept. The result is code page 1255 bytes.
std::string ConvDosHebrew(std::string_view bytes);
// The text as a number taken to the nearest whole (a half to even); 0 when no
// number or out of range.
int32_t SafeLong(std::string_view text);
int16_t SafeInt(std::string_view text);
// The text with one implied decimal digit ("1234" is 123.4); 0 when unreadable.
float ConvDecimal(std::string_view text);

struct ImportCount {
    int imported = 0;
    int passedOver = 0;  // a blank identity number, or one already stored
};

// Imports the records after the first from `folder`'s "D03VARNEL1.ZRV" into
// tblDetails of its "D2004.vlx", in one transaction. A missing file raises
// (nothing is created); a failure leaves the database as it was.
ImportCount ImportLegacyFile(const std::filesystem::path& folder);
// The import with its closing message ("הנתונים הוסבו בהצלחה" and the counts),
// or a message saying that nothing was imported.
void ImportLegacyFileAndReport(const std::filesystem::path& folder);

}  // namespace multiyear
