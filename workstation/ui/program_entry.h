#pragma once
// The program entry: Qt's translation, splash, application title, libraries, main window, dialogs,
// message loop.
class QApplication;

namespace workstation::ui {

// Runs the program until its main window has closed; the process exit code.
int runProgram(QApplication& app);

}  // namespace workstation::ui
