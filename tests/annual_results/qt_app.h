// One application object for the window tests (offscreen unless told otherwise).
#pragma once

class QWidget;

namespace resultstest {
void ensureApp();
// Shows a top-level window and waits until it is active, so focus and keys work.
bool showActive(QWidget* w);
// Runs the events that are waiting (the forms handle keys after the key event).
void settle();
}  // namespace resultstest
