// The main window of a program: one top-level window whose pages are
// maximised child windows without caption, a fixed size, and a menu bar whose
// menus and entries are known by name. A hidden menu or entry also loses its
// shortcut, so the keys of the other mode do nothing.
#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace plat::ui {

class MdiWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MdiWindow(QWidget* parent = nullptr);

    QMdiArea* area() const { return area_; }

    // Shows a page form as the maximised, captionless child; the child window
    // takes ownership of the form. A form in a scroll area: the area is no stop
    // of Tab.
    QMdiSubWindow* showPage(QWidget* form);
    // Takes a page form off the screen and deletes it (after the current event).
    void removePage(QWidget* form);
    QWidget* currentPage() const;

    // Keeps the window at this size (twips, the inside of the window): it can
    // be minimised, but a maximised or resized window goes back to the normal
    // state and this size.
    void setFixedSizeTwips(int widthTwips, int heightTwips);

    // Menus and entries by name. A parent menu of nullptr is the menu bar.
    QMenu* addMenu(std::string_view name, const QString& caption, QMenu* parent = nullptr);
    QAction* addEntry(QMenu* menu, std::string_view name, const QString& caption,
                      const QKeySequence& shortcut = {});
    QAction* addSeparator(QMenu* menu);
    QMenu* menu(std::string_view name) const;    // raises NumberedError 424 for an unknown name
    QAction* entry(std::string_view name) const;  // a menu's own entry too

    // Shows or hides a menu (with everything under it) or a single entry.
    void setShown(std::string_view name, bool visible);
    bool isShown(std::string_view name) const;
    // Shows or hides an entry or a menu of this window's menu bar. Every entry
    // that is hidden, or under a hidden menu, keeps its shortcut aside and gets
    // it back when it shows again.
    void setEntryVisible(QAction* a, bool visible);
    void setMenuVisible(QMenu* m, bool visible);

    // Asked when the window is being closed by any means; false keeps it open.
    void setCloseHandler(std::function<bool()> h) { onClose_ = std::move(h); }

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void refreshShortcuts();
    QMdiArea* area_;
    std::map<std::string, QMenu*, std::less<>> menus_;
    std::map<std::string, QAction*, std::less<>> entries_;
    std::function<bool()> onClose_;
    QSize fixed_;
};

}  // namespace plat::ui
