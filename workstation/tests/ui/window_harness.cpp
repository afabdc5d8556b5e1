#include "window_harness.h"

#include <QFile>

namespace workstation::testing {

QApplication& guiApp() {
    static int argc = 1;
    static char name[] = "workstation_ui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

WindowHarness::WindowHarness(const VeskFunctions& vesk)
    : vesk_(vesk), state_(std::make_unique<ProgramState>(folder())) {
    guiApp();
}

WindowHarness::~WindowHarness() {
    window_.reset();
    state_.reset();
}

QString WindowHarness::folder() const { return dir_.path() + QLatin1Char('/'); }

void WindowHarness::writeFile(const QString& name, const QByteArray& bytes) const {
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write the test file " + name.toStdString());
    }
}

QByteArray WindowHarness::readFile(const QString& name) const {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ui::MainWindow& WindowHarness::start(const QStringList& arguments) {
    const ui::ProgressReport report = [this](int percent) { progress.push_back(percent); };
    window_ = std::make_unique<ui::MainWindow>(ui::MainWindowSetup{
        *state_, vesk_, {prompter, chooser, help, documents, clock}, store, arguments, report});
    window_->createDialogs(report);
    return *window_;
}

}  // namespace workstation::testing
