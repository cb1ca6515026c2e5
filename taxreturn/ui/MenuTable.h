// The menus of a return program's main window as data: the program hands over
// its rows in order (menus, their entries and separators) and the window's
// menu bar is built from them.
#pragma once

#include <QKeySequence>
#include <functional>
#include <string>
#include <vector>

namespace plat::ui {
class MdiWindow;
}

namespace taxreturn {

struct MenuRow {
    enum class Kind { Menu, Entry, Separator };
    Kind kind;
    // The menu's or entry's name ("mnuVarnel", "mnuVarnelNew"); "" for a separator.
    std::string name;
    std::string caption;
    // Where the row goes: the name of its menu; for a menu, "" is the menu bar.
    std::string in;
    QKeySequence key = {};
    std::function<void()> action = {};
};

// Rows of the table.
MenuRow menuRow(std::string name, std::string caption, std::string parent = {});
MenuRow entryRow(std::string menu, std::string name, std::string caption, QKeySequence key,
                 std::function<void()> action);
MenuRow separatorRow(std::string menu);

// Adds the rows to the window's menu bar in their order; an entry runs its
// action when chosen.
void buildMenus(plat::ui::MdiWindow& window, const std::vector<MenuRow>& rows);

}  // namespace taxreturn
