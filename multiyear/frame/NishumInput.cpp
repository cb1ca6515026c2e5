/*
 * Holds the open return of the multi-year edition and its settings. The constructor takes the year
 * from taxYear, so gIConst must already be set. It picks the database (gDBName, or else the year's
 * own), gives the return one details row, and registers Pratim followed by the eight owned pages.
 * returnOf lets a page find its return.
 */
#include "multiyear/frame/NishumInput.h"

#include "lib/FieldText.h"
#include "platform/sys/errors.h"
#include "platform/sys/messages.h"
#include "taxreturn/print/clsPrint.h"

namespace multiyear {

std::string gDBName;
NishumInput* gNishumInput = nullptr;

// For example, 2001 gives "D2001.VLX"; only 1999 has the fixed name.
std::string DBName(int32_t year) {
    if (year == 1999) return "VARNEL.VLX";
    return "D" + std::to_string(year) + ".VLX";
}

namespace {
// Default tables with details1 cleared, so the return starts from an empty details table.
yearlydb::Tables oneRow() {
    yearlydb::Tables t;
    t.details1.clear();
    return t;
}
}  // namespace

NishumInput::NishumInput()
    : ReturnInput(taxYear()),
      yegia_(std::make_unique<multiyear::Yegia>()),
      rechush_(std::make_unique<multiyear::Rechush>()),
      pturot_(std::make_unique<multiyear::Pturot>()),
      nikuim_(std::make_unique<multiyear::Nikuim>()),
      nekudot_(std::make_unique<multiyear::Nekudot>()),
      zikuim_(std::make_unique<multiyear::Zikuim>()),
      tashlumim_(std::make_unique<multiyear::Tashlumim>()),
      klaliim_(std::make_unique<multiyear::Klaliim>()) {
    // A set gDBName wins. When it is empty, the name comes from YearVarnel through DBName.
    setDBName(gDBName.empty() ? multiyear::DBName(YearVarnel()) : gDBName);
    setTables(oneRow());
    // Nine pages in this order, Pratim first; the pointers stay valid because the object owns the
    // pages.
    setPages({&Pratim(), yegia_.get(), rechush_.get(), pturot_.get(), nikuim_.get(), nekudot_.get(), zikuim_.get(),
              tashlumim_.get(), klaliim_.get()});
}

NishumInput::~NishumInput() = default;

// A fresh return of the same year pointed at this return's database, even when that differs from
// gDBName.
std::unique_ptr<taxreturn::ReturnInput> NishumInput::makeTrial() const {
    auto t = std::make_unique<NishumInput>();
    t->setDBName(DBName());
    return t;
}

void programSettings() {
    // These three texts count as an empty box.
    lib::setBlankTexts({std::string(lib::EmptyDate), "0:00:00", "0"});
    taxreturn::clsPrint::setProgramLine("תדפיס מסולרן ", false);
    // The taxpayer's name on the letterhead: 13 points, underlined, not bold.
    taxreturn::clsPrint::setNameBold(false);
}

NishumInput* returnOf(const InputPage& page) {
    // Falls back to the global only when the owner is not a NishumInput, so the result can be null
    // before start-up creates gNishumInput.
    if (auto* n = dynamic_cast<NishumInput*>(page.owner())) return n;
    return gNishumInput;
}

}  // namespace multiyear
