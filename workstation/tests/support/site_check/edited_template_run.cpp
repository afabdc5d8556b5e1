/*
 * Builds a program folder whose template of one kind is the built template after a caller's edit,
 * and runs the protocol command on it under a time limit. The built template is read from the
 * program's plug-ins folder, edited in memory and written as a new file into a temporary folder
 * laid out the same way. A harness rooted there is prepared by the caller's setup and run on a
 * detached thread that reports through a promise. The caller gets either the run, meaning the
 * harness, the written file and the texts told to the operator, or a failure text.
 */
#include "edited_template_run.h"

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <future>
#include <thread>

namespace workstation::testing {
namespace {

// The limit for one command run. A run that has not ended after 20 seconds becomes a failure
// naming this count.
constexpr auto kTimeOut = std::chrono::seconds(20);

}  // namespace

std::optional<platform::sheet::Package> builtTemplate(const std::string& kind)
{
    // The template is the file named after the kind, under plug-ins/ in the program folder. For
    // "ktpr" it reads plug-ins/ktpr.xlsx. A missing or unreadable file gives no package.
    return platform::sheet::readPackage((buildProgramDir() + QStringLiteral("plug-ins/")).toStdString() + kind +
                                        ".xlsx")
        .package;
}

// The folder and the harness stay with the thread, which a run that timed out leaves behind.
TemplateRunResult runOnEditedTemplate(const std::string& kind, const PackageEdit& edit, const HarnessSetup& setup,
                                      const report::ProtocolRequest& request)
{
    auto package = builtTemplate(kind);
    if (!package) return {std::nullopt, "no built template " + kind};
    edit(*package);
    auto folder = std::make_shared<QTemporaryDir>();
    // The edited template must sit under plug-ins/ as it does in the program folder, because the
    // harness is given the temporary folder as its program folder.
    QDir(folder->path()).mkpath(QStringLiteral("plug-ins"));
    const QString path = folder->filePath(QStringLiteral("plug-ins/%1.xlsx").arg(QString::fromStdString(kind)));
    if (const auto error = platform::sheet::writePackageAsNew(*package, path.toStdString()); !error.empty())
        return {std::nullopt, "the edited template of " + kind + " is not written"};

    // The harness gets the folder with a trailing slash, matching the plug-ins/ path joined above.
    auto harness = std::make_shared<ProtocolHarness>(folder->path() + QLatin1Char('/'));
    setup(*harness);
    std::promise<TemplateRun> done;
    std::future<TemplateRun> ran = done.get_future();
    // The lambda holds its own shared pointers to the folder and the harness, so both outlive this
    // function when the wait below gives up. The promise is moved in because only the thread sets
    // it.
    std::thread([folder, harness, request, done = std::move(done)]() mutable {
        QString file = harness->run(request);
        done.set_value({harness, file, harness->prompter.texts()});
    }).detach();
    // A run that is still going is left running on its detached thread. Only the failure text is
    // returned, and the future is never read.
    if (ran.wait_for(kTimeOut) != std::future_status::ready)
        return {std::nullopt, "the protocol command did not end within " + std::to_string(kTimeOut.count()) + " s"};
    return {ran.get(), {}};
}

}  // namespace workstation::testing
