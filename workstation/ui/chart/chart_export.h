#pragma once
// The visible chart printed or saved as a Windows metafile; a failure is shown in a box.
#include <QString>

#include <functional>

#include "chart/chart_services.h"
#include "platform/file/atomic_file.h"

class QChartView;

namespace workstation::ui {

class ChartExport {
public:
    // drawnView: the visible chart's view, drawn and laid out for what it now shows.
    ChartExport(const ChartServices& services, QString programDir, std::function<QChartView*()> drawnView);

    // Stretched over the page within 1 % margins.
    void print();
    // Asks for the file name, and before an existing file is replaced.
    void saveAs();
    // At the view's size.
    platform::file::WriteResult writeMetafile(const QString& path) const;

private:
    void showError(const QString& text);

    ChartServices services_;
    QString programDir_;
    std::function<QChartView*()> drawnView_;
};

}  // namespace workstation::ui
