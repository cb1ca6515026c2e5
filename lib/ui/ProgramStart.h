// The start every program of the family makes before its first window:
// right-to-left windows, the family's window behaviour (Qt message boxes, the
// busy cursor, the faces, the keyboard given back when a dialog closes), the
// read copies, the printers' jobs' documents and the work files (a repair's
// copy, a tables file being installed, a file on its way to being written
// whole) that ended programs left behind swept away (the work files in the
// program's own folder, and in the family folder and its program folders
// where the family is laid out), and, for the
// programs that show them, the shared tables screens. (With VARNEL_START_MARK
// in the environment, the file it names is made once the sweep is done: the
// tests of a program's start wait for it.)
#pragma once

namespace lib::ui {

enum class SharedScreens { Installed, NotInstalled };

// Called once, after the QApplication is made.
void startProgram(SharedScreens screens);

}  // namespace lib::ui
