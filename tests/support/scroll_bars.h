// The scroll bars of a page's window: a bar only where what the page shows
// does not fit the window.
#pragma once

#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <string>
#include <vector>

namespace testsupport {

// Each scroll bar the window shows though the page's shown controls fit the
// room the window gives them in that direction.
inline std::vector<std::string> needlessScrollBars(const QScrollArea* window) {
    std::vector<std::string> out;
    const QWidget* page = window->widget();
    if (!page) return out;
    QRect shown;
    for (const QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(page)) shown |= w->geometry();
    const QScrollBar* h = window->horizontalScrollBar();
    const QScrollBar* v = window->verticalScrollBar();
    const int frame = 2 * window->frameWidth();
    const int roomWide = window->width() - frame - (v->isVisible() ? v->width() : 0);
    const int roomHigh = window->height() - frame - (h->isVisible() ? h->height() : 0);
    const std::string name = page->objectName().toStdString();
    if (h->isVisible() && shown.right() < roomWide)
        out.push_back(name + ": a horizontal scroll bar, though what it shows is " + std::to_string(shown.right() + 1) +
                      " pixels wide in a room of " + std::to_string(roomWide));
    if (v->isVisible() && shown.bottom() < roomHigh)
        out.push_back(name + ": a vertical scroll bar, though what it shows is " + std::to_string(shown.bottom() + 1) +
                      " pixels high in a room of " + std::to_string(roomHigh));
    return out;
}

}  // namespace testsupport
