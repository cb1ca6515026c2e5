// The page-table machinery of the family (lib/) by the names the return
// programs' pages use.
#pragma once

#include "lib/InputPage.h"
#include "lib/PageTable.h"
#include "lib/PrintJob.h"

namespace taxreturn {

using lib::AbsentRow;
using lib::Ctl;
using lib::Field;
using lib::FieldError;
using lib::errorText;
using lib::InputPage;
using lib::isAbsent;
using lib::MapRow;
using lib::PageForm;
using lib::PageFormFactory;
using lib::PageHost;
using lib::PageRefused;
using lib::PageTable;
using lib::PrintJob;
using lib::setPageFormFactory;
using lib::Stored;
using lib::TablePage;
using lib::Unreadable;
using lib::UnreadableFields;
using lib::field;
using plat::db::Row;

}  // namespace taxreturn
