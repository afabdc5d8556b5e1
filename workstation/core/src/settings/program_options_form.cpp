/*
 * Holds the program-wide options while a form edits them: load reads them from the program INI and
 * normalises them, click applies one tick box, and save writes them back and returns the message
 * for the operator. Auto-load and auto-load-last are kept mutually exclusive by both load and
 * click.
 */
#include "core/settings/program_options_form.h"

#include <QFileInfo>

namespace workstation {

namespace options_texts {
const QString kSaved = QStringLiteral("Настройки программы сохранены");
const QString kSaveFailed = QStringLiteral("Ошибка, не удалось сохранить настройки программы");
const QString kListTitle = QStringLiteral("Список проектов");
}  // namespace options_texts

ProgramOptionsForm ProgramOptionsForm::load(const ProgramIni& ini)
{
    ProgramOptionsForm form;
    // A load error leaves every box unticked and no project path.
    if (!ini.open().loadError().isEmpty()) {
        form.options_ = {false, false, false, false, QString()};
        return form;
    }
    ProgramOptions& options = form.options_;
    options = ini.readProgramOptions();
    // A stored project path that is not an existing file is dropped, and auto-load with it.
    if (!QFileInfo(options.prjLoad).isFile()) {
        options.prjLoad.clear();
        options.autoLoad = false;
    }
    // If both flags were stored ticked, loading the last project wins.
    if (options.autoLoadLast) options.autoLoad = false;
    return form;
}

void ProgramOptionsForm::click(OptionBox box, bool ticked)
{
    switch (box) {
    case OptionBox::AutoLoadLast:
        options_.autoLoadLast = ticked;
        if (ticked) options_.autoLoad = false;
        break;
    case OptionBox::AutoLoad:
        options_.autoLoad = ticked;
        if (ticked) options_.autoLoadLast = false;
        break;
    case OptionBox::AutoRead: options_.autoRead = ticked; break;
    case OptionBox::AutoNew: options_.autoNew = ticked; break;
    }
}

QString ProgramOptionsForm::save(const ProgramIni& ini) const
{
    return ini.writeProgramOptions(options_) ? options_texts::kSaved : options_texts::kSaveFailed;
}

}  // namespace workstation
