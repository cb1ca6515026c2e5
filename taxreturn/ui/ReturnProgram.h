// What the main window of a return program (MDIMain) needs of the program it
// runs: the tax year, the program's working objects (the return with its input
// pages in their slots and their forms, the result controller with its page
// screens), the computation, the print and what-if dialogs, and the menus.
// Each return program implements it once; the window does the rest the same
// way for all of them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "taxreturn/ui/MenuTable.h"

class QWidget;

namespace taxreturn {

class MDIMain;
class ReturnInput;
class ReturnOutput;

// What the program's objects get of the main window when they are created.
struct MainWindowLink {
    // The window itself (the parent of the program's dialogs).
    QWidget* window = nullptr;
    // Shows a page's window as the maximised child of the main window, which
    // then owns it; takes such a window off the main window and deletes it.
    std::function<void(QWidget* form)> showChild;
    std::function<void(QWidget* form)> removeChild;
    // Back to editing (MDIMain::mnuEditBack_Click): the result forms' F2.
    std::function<void()> editBack;
    // Sets the window's caption (the computation names the mode in it).
    std::function<void(const std::string& caption)> setCaption;
};

class ReturnProgram {
public:
    virtual ~ReturnProgram() = default;

    // The tax year: the caption "ג.ט.ק. " & year, the yearly database
    // "D" & year & ".VLX" unless the window is given another file.
    virtual int32_t year() const = 0;

    // The menu bar, in order: menus, entries and separators. returnMenus
    // (MDIMain.h) gives the table the return programs share; a program passes
    // its captions and may leave rows out.
    virtual std::vector<MenuRow> menus(MDIMain& window) = 0;
    // Entries shown but not usable (a command the program does not have yet).
    virtual std::vector<std::string> disabledEntries() const { return {}; }
    // The question on leaving: Yes saves and leaves, No leaves without saving,
    // Cancel (when the question offers it) stays. A return that Yes did not
    // store (refused or failed, the user has been told) keeps the window open.
    struct ExitQuestion {
        std::string text;
        std::string title;
        bool canCancel;
    };
    virtual ExitQuestion exitQuestion() const {
        return {"האם לשמור את הדו\"ח שבעריכה ?\r\n\r\nלחץ 'כן' לשמירה, 'לא' ליציאה ללא שמירה,\r\n'ביטול' לחזור למסך",
                "סולרן - יציאה", true};
    }

    // Start-up, once: creates the return (its pages in their slots, reading
    // and writing dbName), the result controller with the screens of its
    // pages, the computation, and registers the forms of the input pages. A
    // failure raises; the window then cannot start.
    virtual void create(const MainWindowLink& window, const std::filesystem::path& dbName) = 0;
    // Releases what create made, while the window is still there.
    virtual void release() = 0;

    // The objects create made (valid from create to release).
    virtual ReturnInput& input() = 0;
    virtual ReturnOutput& output() = 0;

    // Computes the open return into the result pages (the page on screen has
    // been taken into its object). A failure raises.
    virtual void compute() = 0;
    // After a computation is on screen: tells the user what it could not do
    // (the interest of the balance without the index table, say).
    virtual void reportComputation() {}

    // The print dialog, modal over the window.
    virtual void print(QWidget* parent) = 0;
    // The what-if dialog of kind 1 to 4, modal over the window.
    virtual void whatIf(int16_t kind, QWidget* parent) = 0;
};

}  // namespace taxreturn
