/*
 * Creates the main window's actions, places them in the menu bar and toolbar, and enables them
 * from a state view. The constructor makes each action a child of the window and adds it to the
 * window. buildMenus and buildToolBar only insert those same actions, so an action shown in both
 * places has one enabled state, which apply sets from the state view. Object names such as miNew
 * and miCalib let the actions and menus be found by name.
 */
#include "main_actions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QWidget>

#include "core/vocabulary/vocabulary.h"

namespace workstation::ui {

namespace {

QAction* makeAction(QWidget* window, const QString& text, const QString& objectName, const QKeySequence& shortcut = {})
{
    // The window owns the action, and adding the action to the window keeps its shortcut active
    // even where no menu shows it.
    auto* action = new QAction(text, window);
    action->setObjectName(objectName);
    action->setShortcut(shortcut);
    window->addAction(action);
    return action;
}

}  // namespace

MainActions::MainActions(QWidget* window) : QObject(window)
{
    QStyle* style = window->style();
    newProject =
        makeAction(window, QStringLiteral("Новый проект"), QStringLiteral("miNew"), QKeySequence(Qt::CTRL | Qt::Key_N));
    openProject = makeAction(window, QStringLiteral("Открыть проект"), QStringLiteral("miOpen"),
                             QKeySequence(Qt::CTRL | Qt::Key_O));
    saveProject = makeAction(window, QStringLiteral("Сохранить проект"), QStringLiteral("miSave"),
                             QKeySequence(Qt::CTRL | Qt::Key_S));
    // Save as, options and about have no shortcut.
    saveProjectAs = makeAction(window, QStringLiteral("Сохранить проект как..."), QStringLiteral("miSaveAs"));
    closeProject = makeAction(window, QStringLiteral("Закрыть проект"), QStringLiteral("miClose"),
                              QKeySequence(Qt::CTRL | Qt::Key_X));
    programOptions = makeAction(window, QStringLiteral("Настройка"), QStringLiteral("miOptions"));
    exit = makeAction(window, QStringLiteral("Выход"), QStringLiteral("miExit"), QKeySequence(Qt::ALT | Qt::Key_X));
    help = makeAction(window, QStringLiteral("Помощь"), QStringLiteral("miHelp"), QKeySequence(Qt::Key_F10));
    about = makeAction(window, QStringLiteral("О Программе..."), QStringLiteral("miAbout"));

    calibration = {
        makeAction(window, QStringLiteral("Калибровка опорных сопротивлений"), QStringLiteral("miCalibR")),
        makeAction(window, QStringLiteral("Калибровка опорных напряжений"), QStringLiteral("miCalibU")),
        makeAction(window, QStringLiteral("Калибровка токовых кабелей"), QStringLiteral("miCalibK")),
    };
    // One action per ADC preset, named miADC1 upwards, with its text from kAdcMenuItems.
    for (int i = 0; i < kAdcPresetCount; ++i) {
        adc[i] = makeAction(window, kAdcMenuItems[i], QStringLiteral("miADC%1").arg(i + 1));
    }

    // The toolbar's hints; "Закрыть проект" names its key with a Cyrillic "С".
    newProject->setToolTip(QStringLiteral("Новый проект (Ctrl+N)"));
    openProject->setToolTip(QStringLiteral("Открыть проект (Ctrl+O)"));
    saveProject->setToolTip(QStringLiteral("Сохранить проект (Ctrl+S)"));
    closeProject->setToolTip(QStringLiteral("Закрыть проект (Ctrl+С)"));
    programOptions->setToolTip(QStringLiteral("Настройка"));
    help->setToolTip(QStringLiteral("Помощь (F10)"));
    exit->setToolTip(QStringLiteral("Выход (Alt+X)"));

    // The icons come from the window's current style.
    newProject->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    openProject->setIcon(style->standardIcon(QStyle::SP_DialogOpenButton));
    saveProject->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
    closeProject->setIcon(style->standardIcon(QStyle::SP_DialogDiscardButton));
    programOptions->setIcon(style->standardIcon(QStyle::SP_FileDialogDetailedView));
    help->setIcon(style->standardIcon(QStyle::SP_MessageBoxQuestion));
    exit->setIcon(style->standardIcon(QStyle::SP_BrowserStop));
}

void MainActions::buildMenus(QMenuBar* bar)
{
    QMenu* file = bar->addMenu(QStringLiteral("Файл"));
    file->addActions({newProject, openProject, saveProject, saveProjectAs, closeProject});
    file->addSeparator();
    file->addAction(programOptions);
    file->addSeparator();
    file->addAction(exit);

    QMenu* calib = bar->addMenu(QStringLiteral("Калибровка"));
    calib->setObjectName(QStringLiteral("miCalib"));
    // addActions takes a list built from the range of each container.
    calib->addActions({calibration.begin(), calibration.end()});

    // Only the ADC menu is kept as a member.
    adcMenu_ = bar->addMenu(QStringLiteral("Настройка АЦП"));
    adcMenu_->setObjectName(QStringLiteral("miADC"));
    adcMenu_->addActions({adc.begin(), adc.end()});

    QMenu* helpMenu = bar->addMenu(QStringLiteral("Помощь"));
    helpMenu->addAction(help);
    helpMenu->addSeparator();
    helpMenu->addAction(about);
}

void MainActions::buildToolBar(QToolBar* bar)
{
    // The toolbar shows only a subset: no Save As, calibration, ADC or About.
    bar->addActions({newProject, openProject, saveProject, closeProject});
    bar->addSeparator();
    bar->addActions({programOptions, help});
    bar->addSeparator();
    bar->addAction(exit);
}

// Only the project commands, calibration and ADC follow the state; options, exit, help and about
// are left as they are.
void MainActions::apply(const StateView& view)
{
    newProject->setEnabled(view.enabled(Command::New));
    openProject->setEnabled(view.enabled(Command::Open));
    saveProject->setEnabled(view.enabled(Command::Save));
    saveProjectAs->setEnabled(view.enabled(Command::SaveAs));
    closeProject->setEnabled(view.enabled(Command::Close));
    for (QAction* action : calibration) {
        // All three calibration actions share the state of one command.
        action->setEnabled(view.enabled(Command::Calibration));
    }
    for (QAction* action : adc) {
        action->setEnabled(view.enabled(Command::Adc));
    }
}

}  // namespace workstation::ui
