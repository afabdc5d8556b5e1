/*
 * Runs the modal editor of one ADC configuration: the constructor builds the menu, toolbar, grid
 * and OK/Cancel row, then execute() points the dialog at a borrowed configuration, loads a working
 * copy into AdcConfigModel and shows it. Menu and toolbar commands share the same slots. Save,
 * clear and OK first commit any open cell editor and copy the model into the configuration, while
 * load writes the file straight into the configuration and reloads the model. The access level
 * hides rows, locks cells, picks the reset kind and enables the four file actions only at
 * effective level 0. cfg_ is non-null only while execute() runs.
 */
#include "dialog/adc_config_dialog.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "adc/adc_config_file.h"
#include "dialog/adc_config_reset.h"
#include "dialog/adc_file_chooser.h"
#include "dialog/adc_grid_delegate.h"
#include "dialog/adc_grid_rows.h"
#include "platform/widgets/grid_view.h"

namespace vesk::dialog {
namespace {

using adc::TADCCfg;

constexpr int kCaptionWidth = 163;
constexpr int kStepWidth = 80;
constexpr int kRowHeight = 22;

const QString kResetQuestion = QStringLiteral("Сбросить текущую конфигурацию АЦП?");
const QString kHintCaption = QStringLiteral("Подсказки");

// Goes through QFile::encodeName, the local 8-bit file-name encoding, rather than UTF-8.
std::filesystem::path toPath(const QString& fileName)
{
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

// Both file choosers start in the folder of the running executable.
QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

// The grid's font, made smaller while the system's font would cut a row caption, drawn in bold
// in its column of fixed width (a cell's text keeps a margin on each side and the grid line).
QFont captionFittingFont(const QTableView& grid)
{
    // Shrinking stops once the size reaches 6 points, even if a caption still does not fit.
    constexpr double kSmallestPoints = 6.0;
    // Example: with a focus-frame margin of 2 this gives 2 * (2 + 1) + 1 = 7 pixels.
    const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) + 1;
    QFont font = grid.font();
    while (font.pointSizeF() > kSmallestPoints) {
        QFont bold = font;
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        int widest = 0;
        // Row 0 holds step numbers and is skipped; captions are measured in bold because the model
        // shows column 0 in bold.
        for (int row = 1; row < kGridRows; ++row)
            widest = std::max(widest, metrics.horizontalAdvance(rowSpec(row).caption));
        // Example: a widest caption of 158 px needs 158 + 7 = 165 > 163, so the size drops by half
        // a point and is measured again.
        if (widest + margins <= kCaptionWidth) break;
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    return font;
}

}  // namespace

AdcConfigDialog::AdcConfigDialog(QWidget* parent) : Dialog(parent)
{
    setObjectName(QStringLiteral("fADCCfgSet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The layout exists before buildMenu, which calls layout()->setMenuBar. The menu's hint lambda
    // reads hintToggle_ only when triggered, so the toolbar may be built after it.
    buildMenu();
    buildToolBar();
    buildGrid();
    layout->addWidget(toolBar_);
    layout->addWidget(grid_, 1);
    layout->addWidget(buildButtons());
    // setHintsOn needs hintToggle_ from buildToolBar, and applyAccessLevel needs model_ and grid_
    // from buildGrid, so both calls come last.
    setHintsOn(false);
    applyAccessLevel(0);
}

QAction* AdcConfigDialog::addCommand(const char* name, const QString& text, void (AdcConfigDialog::*command)())
{
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(text);
    // With a null command the action stays unconnected, so triggering it does nothing.
    if (command != nullptr) connect(action, &QAction::triggered, this, command);
    return action;
}

void AdcConfigDialog::buildMenu()
{
    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("Файл"));
    // Slots 0 and 1 hold the menu's save and load, slots 2 and 3 the toolbar's; execute() enables
    // or disables all four together.
    fileCommands_[0] = addCommand("mi3", QStringLiteral("Сохранить в файл..."), &AdcConfigDialog::saveCommand);
    fileCommands_[1] = addCommand("mi4", QStringLiteral("Загрузить из файла..."), &AdcConfigDialog::loadCommand);
    file->addAction(fileCommands_[0]);
    file->addAction(fileCommands_[1]);
    file->addSeparator();
    file->addAction(addCommand("mi2", QStringLiteral("Очистить"), &AdcConfigDialog::clearCommand));
    file->addSeparator();
    QAction* exit = addCommand("mi5", QStringLiteral("Выход"), &AdcConfigDialog::reject);
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    file->addAction(exit);

    QMenu* help = menuBar->addMenu(QStringLiteral("Помощь"));
    hintMenuItem_ = new QAction(kHintCaption, this);
    hintMenuItem_->setObjectName(QStringLiteral("mi6"));
    hintMenuItem_->setCheckable(true);
    // The menu item and the toolbar toggle mirror each other. setChecked does not emit triggered,
    // so updating the other one does not loop back.
    connect(hintMenuItem_, &QAction::triggered, this, [this](bool on) {
        hintToggle_->setChecked(on);
        setHintsOn(on);
    });
    help->addAction(hintMenuItem_);
    QAction* helpItem = addCommand("mi7", QStringLiteral("Помощь"), nullptr);
    helpItem->setShortcut(QKeySequence(Qt::Key_F10));
    helpItem->setVisible(false);
    help->addAction(helpItem);
    layout()->setMenuBar(menuBar);
}

void AdcConfigDialog::buildToolBar()
{
    toolBar_ = new QToolBar(this);
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const auto icon = [this](QStyle::StandardPixmap p) { return style()->standardIcon(p); };

    fileCommands_[2] =
        addCommand("btnSaveToFile", QStringLiteral("Сохранить в файл..."), &AdcConfigDialog::saveCommand);
    fileCommands_[2]->setIcon(icon(QStyle::SP_DialogSaveButton));
    fileCommands_[3] =
        addCommand("btnLoadFromFile", QStringLiteral("Загрузить из файла..."), &AdcConfigDialog::loadCommand);
    fileCommands_[3]->setIcon(icon(QStyle::SP_DialogOpenButton));
    toolBar_->addAction(fileCommands_[2]);
    toolBar_->addAction(fileCommands_[3]);
    toolBar_->addSeparator();

    hintToggle_ = new QAction(icon(QStyle::SP_MessageBoxQuestion), kHintCaption, this);
    hintToggle_->setObjectName(QStringLiteral("btnHint"));
    hintToggle_->setCheckable(true);
    connect(hintToggle_, &QAction::triggered, this, [this](bool on) {
        hintMenuItem_->setChecked(on);
        setHintsOn(on);
    });
    toolBar_->addAction(hintToggle_);

    QAction* clear = addCommand("btnClear", QStringLiteral("Очистить"), &AdcConfigDialog::clearCommand);
    clear->setIcon(icon(QStyle::SP_DialogResetButton));
    toolBar_->addAction(clear);
    QAction* help = addCommand("btnHelp", QStringLiteral("Помощь (F10)"), nullptr);
    help->setIcon(icon(QStyle::SP_DialogHelpButton));
    help->setVisible(false);
    toolBar_->addAction(help);
}

void AdcConfigDialog::buildGrid()
{
    model_ = new AdcConfigModel(this);
    // The palette's active and disabled text colours become the colours of editable and locked
    // step cells.
    model_->setTextColours(palette().color(QPalette::Active, QPalette::WindowText),
                           palette().color(QPalette::Disabled, QPalette::Text));
    grid_ = new platform::widgets::GridView(this);
    grid_->setObjectName(QStringLiteral("SG"));
    grid_->setModel(model_);
    grid_->setFont(captionFittingFont(*grid_));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    // Minimum and default section size are both set, so each row is kRowHeight tall; showEvent
    // relies on this to size the window.
    grid_->verticalHeader()->setMinimumSectionSize(kRowHeight);
    grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid_->setColumnWidth(0, kCaptionWidth);
    for (int c = 1; c < kGridColumns; ++c)
        grid_->setColumnWidth(c, kStepWidth);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any trigger may open an editor; the model's flags keep check cells and locked cells from
    // being edited.
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid_->setItemDelegate(new AdcGridDelegate(grid_));
    // Check rows carry no ItemIsUserCheckable flag, so the view never toggles them itself; a click
    // is handled here instead.
    connect(grid_, &QTableView::clicked, this, &AdcConfigDialog::onCellClicked);
}

QWidget* AdcConfigDialog::buildButtons()
{
    buttons_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttons_);
    row->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("Ok"), buttons_);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), buttons_);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(ok);
    row->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &AdcConfigDialog::okCommand);
    connect(cancel, &QPushButton::clicked, this, &AdcConfigDialog::reject);
    return buttons_;
}

int32_t AdcConfigDialog::execute(TADCCfg& cfg, const QString& caption, int accessLevel, bool& changed)
{
    cfg_ = &cfg;
    // The pack text taken before the run is the reference for `changed`, so a Cancel after a save,
    // load or clear still reports a change.
    const std::string snapshot = cfg.packText();
    setWindowTitle(caption);
    applyAccessLevel(accessLevel);
    // File commands need effective level 0. Any other level disables all four.
    const bool filesAllowed = effectiveAccessLevel(accessLevel) == 0;
    for (QAction* a : fileCommands_)
        a->setEnabled(filesAllowed);
    // Loading resets the model, which drops whatever an earlier run left in the working copy.
    model_->load(cfg);
    // Every close other than OK counts as Cancel, including Выход, Отмена and the window's close
    // button, since all of them reject.
    const int32_t result = exec() == QDialog::Accepted ? Ok : Cancel;
    changed = cfg.packText() != snapshot;
    // Cleared so the borrowed configuration is not referenced once the run is over.
    cfg_ = nullptr;
    return result;
}

void AdcConfigDialog::applyAccessLevel(int level)
{
    model_->setAccessLevel(level);
    // Row 0, the step numbers, is never hidden. Visibility uses the model's effective level rather
    // than the raw one.
    for (int r = 1; r < kGridRows; ++r)
        grid_->setRowHidden(r, !rowVisible(model_->accessLevel(), r));
}

QString AdcConfigDialog::cellHint(int row, int column) const
{
    return model_->hint(row, column);
}

void AdcConfigDialog::showEvent(QShowEvent* event)
{
    // Recomputed on each show, so a level that hides more rows gives a shorter window.
    int visibleRows = 0;
    for (int r = 0; r < kGridRows; ++r)
        if (!grid_->isRowHidden(r)) ++visibleRows;
    const int menuHeight = layout()->menuBar()->sizeHint().height();
    resize(kCaptionWidth + (kGridColumns - 1) * kStepWidth + 12,
           kRowHeight * visibleRows + menuHeight + toolBar_->sizeHint().height() + buttons_->sizeHint().height() + 8);
    Dialog::showEvent(event);
}

// Toolbar and menu commands take no focus, so a cell editor may still be open when they read the
// grid: its entry goes in first (if the row accepts it), so a save or a reset does not lose it.
void AdcConfigDialog::finishOpenEditor()
{
    // Every step cell is scanned, because the view does not say which cell is being edited.
    QAbstractItemDelegate* delegate = grid_->itemDelegate();
    for (int r = 1; r < kGridRows; ++r) {
        for (int c = 1; c < kGridColumns; ++c) {
            QWidget* editor = grid_->indexWidget(grid_->model()->index(r, c));
            if (editor == nullptr) continue;
            // commitData makes the view pass the editor's value to the delegate's setModelData;
            // closeEditor then removes the editor.
            emit delegate->commitData(editor);
            emit delegate->closeEditor(editor);
        }
    }
}

void AdcConfigDialog::applyToConfig()
{
    finishOpenEditor();
    *cfg_ = model_->config();
}

void AdcConfigDialog::onCellClicked(const QModelIndex& index)
{
    // Locked cells and non-check rows ignore the click. Otherwise the tick flips through setData
    // like any other edit, so the model repaints it.
    if (!model_->editable(index.row(), index.column()) || rowSpec(index.row()).kind != CellKind::Check) return;
    const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model_->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void AdcConfigDialog::setHintsOn(bool on)
{
    model_->setHintsOn(on);
    hintToggle_->setToolTip(kHintCaption + (on ? QStringLiteral(" [вкл]") : QStringLiteral(" [выкл]")));
}

void AdcConfigDialog::okCommand()
{
    applyToConfig();
    accept();
}

void AdcConfigDialog::clearCommand()
{
    // Nothing is changed unless the user confirms with OK.
    if (showCentered(QMessageBox::Question, QStringLiteral("Подтверждение"), kResetQuestion,
                     QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    // Applying first keeps pending edits in the fields a KeepWiring reset leaves alone.
    applyToConfig();
    // Effective level 0 gets the full reset, and every other level keeps the wiring; the model is
    // then reloaded to show the result.
    resetSteps(*cfg_, model_->accessLevel() == 0 ? ResetKind::Full : ResetKind::KeepWiring);
    model_->load(*cfg_);
}

void AdcConfigDialog::saveCommand()
{
    const QString fileName = adcFileChooser().chooseFileToSave(this, programFolder());
    if (fileName.isEmpty()) return;
    // The working copy becomes the configuration only once a name is chosen; a cancelled chooser
    // leaves both as they were.
    applyToConfig();
    const auto saved = adc::saveConfigFile(*cfg_, toPath(fileName));
    // `saved` tests false on failure and then carries the error text shown to the user.
    if (!saved)
        showCentered(
            QMessageBox::Critical, QStringLiteral("Ошибка"),
            QStringLiteral("Не удалось записать файл %1: %2").arg(fileName, QString::fromStdString(saved.error)),
            QMessageBox::Ok);
}

void AdcConfigDialog::loadCommand()
{
    const QString fileName = adcFileChooser().chooseFileToLoad(this, programFolder());
    if (fileName.isEmpty()) return;
    // The file is read into the configuration, not the working copy. On success the reload
    // replaces any pending grid edits; on a non-zero result the grid keeps showing the working
    // copy.
    if (adc::loadConfigFile(*cfg_, toPath(fileName)) == 0) model_->load(*cfg_);
}

int AdcConfigDialog::showCentered(QMessageBox::Icon icon, const QString& title, const QString& text,
                                  QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, this);
    // A program hosting the library may load no translation of Qt's own texts, so the box names
    // its answer itself and it stays Russian either way.
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel)) cancel->setText(QStringLiteral("Отмена"));
    box.adjustSize();
    // adjustSize runs first so box.width() and box.height() are final. The box is then centred on
    // this window, not on the screen.
    box.move(x() + width() / 2 - box.width() / 2, y() + height() / 2 - box.height() / 2);
    return box.exec();
}

}  // namespace vesk::dialog
