#pragma once
// "vesk --hash-access-word KEY": prints the line of the access lock section of the program ini file
// that makes a word the word of KEY. The word is read from the input, never taken from the
// command line, where other users and the shell's history would see it.
#include <QString>
#include <QStringList>

class QTextStream;

namespace workstation {

inline const QString kHashAccessWordSwitch = QStringLiteral("--hash-access-word");

// The program's arguments (the first is the program) ask for this command instead of the window.
bool isHashAccessWordCommand(const QStringList& arguments);

// Reads one line from in and prints "KEY=salt$hash" with a fresh salt on out: 0. A wrong key or an
// empty word prints a message on err and nothing on out: 1.
int hashAccessWord(const QStringList& arguments, QTextStream& in, QTextStream& out, QTextStream& err);

}  // namespace workstation
