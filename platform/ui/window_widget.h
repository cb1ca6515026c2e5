// The widget a window of the display shows, for the application-wide filters
// that see the display's events as they reach a window.
#pragma once

class QWidget;
class QWindow;

namespace plat::ui {

// The top-level widget whose window is `window`; null for none.
QWidget* widgetOf(const QWindow* window);

}  // namespace plat::ui
