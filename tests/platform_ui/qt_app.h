// One application object for the window tests (offscreen unless told otherwise).
#pragma once

class QWidget;

namespace uitest {
void ensureApp();
// A first member for fixtures that own widgets: the application exists before them.
struct AppFirst {
    AppFirst() { ensureApp(); }
};
// Shows a top-level window and waits until it is active, so focus and keys work.
bool showActive(QWidget* w);
}  // namespace uitest
