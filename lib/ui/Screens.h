// The screens of the shared tables library: the price-index table, the
// purchase-tax bracket table, the user's name and the cover-letter text. Each
// is shown modally through the library's own call (MadadTable::ShowTable,
// ShevachMddTable::ShowTable, NameScr::ShowName, PniaScr::ShowPnia) once the
// program has installed them.
#pragma once

class QWidget;

namespace lib::ui {

// Makes the library's calls show these screens, owned by `owner` (the main
// window) when given.
void installScreens(QWidget* owner = nullptr);

// The owner the screens are shown over (null: none).
QWidget* screensOwner();

}  // namespace lib::ui
