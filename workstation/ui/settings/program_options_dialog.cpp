/*
 * Shows the program's start-up options as four check boxes plus a project path with a browse
 * button. A ProgramOptionsForm owns the rules: each click, typed path or chosen file is passed to
 * the form, and showForm then copies the form's state back into every widget, so one change can
 * tick, untick or disable others. run loads the form from the ini before showing the dialog and
 * saves it only after "Ok".
 */
#include "program_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/project/project_commands.h"

namespace workstation::ui {

namespace {

// Pairs each option with its widget's object name and caption. The array order sets the on-screen
// order, while boxes_ is indexed by the enum value.
struct BoxText {
    OptionBox box;
    const char* name;
    QString caption;
};

const std::array<BoxText, 4> kBoxes = {{
    {OptionBox::AutoLoadLast, "cb3", QStringLiteral("Автоматическая загрузка последнего открытого проекта")},
    {OptionBox::AutoLoad, "cb1", QStringLiteral("Автоматическая загрузка проекта")},
    {OptionBox::AutoRead, "cb2", QStringLiteral("Автоматическое чтение EEPROM прибора при запуске")},
    {OptionBox::AutoNew, "cb4", QStringLiteral("Создание нового проекта при запуске")},
}};

}  // namespace

ProgramOptionsDialog::ProgramOptionsDialog(const ProgramIni& ini, FileChooser& chooser, QString programDir,
                                           QWidget* parent)
    : ProgramDialog(parent), ini_(ini), chooser_(chooser), programDir_(std::move(programDir))
{
    setObjectName(QStringLiteral("frmPrSet"));
    setWindowTitle(QStringLiteral("Настройки программы"));
    auto* layout = new QVBoxLayout(this);
    for (const BoxText& text : kBoxes) {
        auto* box = new QCheckBox(text.caption, this);
        box->setObjectName(QString::fromLatin1(text.name));
        // clicked is emitted only on user action, not by setChecked, so showForm's refresh does
        // not feed back into the form.
        connect(box, &QCheckBox::clicked, this, [this, which = text.box](bool ticked) {
            form_.click(which, ticked);
            // The form may have changed other options in response, so all widgets are refreshed,
            // not just this box.
            showForm();
        });
        // Stored by enum value so box() finds it whatever its place in kBoxes.
        boxes_.at(static_cast<size_t>(text.box)) = box;
        layout->addWidget(box);
        // The path row is placed right after the AutoLoad box, which makes project_ and
        // projectButton_ non-null by the time they are connected below.
        if (text.box == OptionBox::AutoLoad) {
            // Made under its box, so that Tab reaches it there.
            project_ = new QLineEdit(this);
            projectButton_ = new QToolButton(this);
            auto* row = new QHBoxLayout;
            project_->setObjectName(QStringLiteral("ed1"));
            projectButton_->setObjectName(QStringLiteral("ed1Button"));
            projectButton_->setText(QStringLiteral("..."));
            row->addWidget(project_, 1);
            row->addWidget(projectButton_);
            layout->addLayout(row);
        }
    }
    // textEdited fires only on typing, not on setText, so the typed path goes to the form without
    // re-entering showForm.
    connect(project_, &QLineEdit::textEdited, this, [this](const QString& path) { form_.setProject(path); });
    connect(projectButton_, &QToolButton::clicked, this, &ProgramOptionsDialog::chooseProject);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

std::optional<QString> ProgramOptionsDialog::run()
{
    // Reloaded from the ini on every run, so edits abandoned with "Отмена" do not carry over to
    // the next showing.
    form_ = ProgramOptionsForm::load(ini_);
    showForm();
    if (exec() != QDialog::Accepted) return std::nullopt;
    // The status text returned by the save is handed straight to the caller.
    return form_.save(ini_);
}

void ProgramOptionsDialog::showForm()
{
    const ProgramOptions& options = form_.options();
    box(OptionBox::AutoLoadLast)->setChecked(options.autoLoadLast);
    box(OptionBox::AutoLoad)->setChecked(options.autoLoad);
    box(OptionBox::AutoRead)->setChecked(options.autoRead);
    box(OptionBox::AutoNew)->setChecked(options.autoNew);
    // Compared first, because setText would reset the cursor and undo history of a field whose
    // text already matches.
    if (project_->text() != options.prjLoad) project_->setText(options.prjLoad);
    project_->setEnabled(form_.projectEnabled());
    // The field and its button are enabled or disabled together by the same form rule.
    projectButton_->setEnabled(form_.projectEnabled());
}

void ProgramOptionsDialog::chooseProject()
{
    const std::optional<QString> chosen = chooser_.chooseOpen(
        {options_texts::kListTitle, programDir_, project_texts::kFilter, project_texts::kSuffix, true});
    // A cancelled chooser leaves the form and the path unchanged.
    if (!chosen) return;
    form_.setProject(*chosen);
    showForm();
}

}  // namespace workstation::ui
