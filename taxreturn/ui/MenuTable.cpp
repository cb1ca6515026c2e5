/*
 * Builds the window's menu bar from a table of rows. The three makers fill a MenuRow for a menu,
 * an entry or a separator, and buildMenus walks the rows in order, looking up each row's menu by
 * name when that row is reached.
 */
#include "taxreturn/ui/MenuTable.h"

#include <QAction>
#include <QMenu>

#include "platform/ui/mdi_window.h"

namespace taxreturn {

MenuRow menuRow(std::string name, std::string caption, std::string parent) {
    return {MenuRow::Kind::Menu, std::move(name), std::move(caption), std::move(parent)};
}

MenuRow entryRow(std::string menu, std::string name, std::string caption, QKeySequence key,
                 std::function<void()> action) {
    return {MenuRow::Kind::Entry, std::move(name), std::move(caption), std::move(menu), std::move(key),
            std::move(action)};
}

// A separator has no name or caption, so withoutEntries, which matches entry names, never removes
// it.
MenuRow separatorRow(std::string menu) { return {MenuRow::Kind::Separator, {}, {}, std::move(menu)}; }

void buildMenus(plat::ui::MdiWindow& window, const std::vector<MenuRow>& rows) {
    for (const MenuRow& r : rows) {
        // An empty `in` gives a null parent, which places a menu on the menu bar.
        QMenu* parent = r.in.empty() ? nullptr : window.menu(r.in);
        switch (r.kind) {
        case MenuRow::Kind::Menu:
            window.addMenu(r.name, QString::fromStdString(r.caption), parent);
            break;
        case MenuRow::Kind::Separator:
            window.addSeparator(parent);
            break;
        case MenuRow::Kind::Entry: {
            QAction* a = window.addEntry(parent, r.name, QString::fromStdString(r.caption), r.key);
            // The action is copied into the slot, and an entry without an action does nothing when
            // chosen.
            QObject::connect(a, &QAction::triggered, &window, [act = r.action] {
                if (act) act();
            });
            break;
        }
        }
    }
}

}  // namespace taxreturn
