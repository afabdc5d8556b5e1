#include <QApplication>

#include "program_entry.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return workstation::ui::runProgram(app);
}
