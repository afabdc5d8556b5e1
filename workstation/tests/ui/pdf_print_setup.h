#pragma once
// The print dialog answered with a PDF file, so that printing leaves a file to look at.
#include <QPrinter>
#include <QString>

#include "chart/chart_services.h"

namespace workstation::testing {

class PdfPrintSetup : public ui::PrintSetup {
public:
    bool setUp(QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    }
    QString path;
};

}  // namespace workstation::testing
