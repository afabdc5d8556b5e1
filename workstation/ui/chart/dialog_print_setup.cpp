/*
 * Shows the print dialog on the given printer, which the dialog changes in place; the result is
 * true only when the dialog is accepted.
 */
#include "chart/dialog_print_setup.h"

#include <QPrintDialog>

namespace workstation::ui {

bool DialogPrintSetup::setUp(QPrinter& printer)
{
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace workstation::ui
