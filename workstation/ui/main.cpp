/*
 * Starts the program. When the arguments ask for an access word to be hashed, it hashes it on the
 * terminal with echo off and exits without building the GUI application.
 */
#include <QApplication>
#include <QTextStream>

#include <cstdio>

#include "core/access/access_word_command.h"
#include "program_entry.h"
#include "terminal_echo_off.h"

int main(int argc, char** argv)
{
    QStringList arguments;
    // Every argument is decoded from the local 8-bit encoding, argv[0] included.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (workstation::isHashAccessWordCommand(arguments)) {
        QTextStream in(stdin);
        QTextStream out(stdout);
        QTextStream err(stderr);
        // quiet lives for the whole hashAccessWord call.
        const workstation::ui::TerminalEchoOff quiet;
        return workstation::hashAccessWord(arguments, in, out, err);
    }
    QApplication app(argc, argv);
    return workstation::ui::runProgram(app);
}
