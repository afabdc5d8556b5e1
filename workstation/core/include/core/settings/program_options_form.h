#pragma once
// The rules of the program options dialog over section "Program": what it shows on opening, how
// its boxes exclude each other, and what "Ok" writes.
#include <QString>

#include "core/program/program_ini.h"
#include "core/runtime/op_result.h"

namespace workstation {

namespace options_texts {
extern const QString kSaved;  // "Настройки программы сохранены"
extern const QString kSaveFailed;  // "Ошибка, не удалось сохранить настройки программы"
extern const QString kListTitle;  // "Список проектов"
}  // namespace options_texts

enum class OptionBox { AutoLoadLast, AutoLoad, AutoRead, AutoNew };

class ProgramOptionsForm {
public:
    // The keys of the file; a project to load that no longer exists gives an empty, disabled
    // field and AutoLoad unticked; a file that cannot be read unticks every box.
    static ProgramOptionsForm load(const ProgramIni& ini);

    const ProgramOptions& options() const { return options_; }
    // The project field can be edited only while AutoLoad is ticked.
    bool projectEnabled() const { return options_.autoLoad; }

    // The operator's click, leaving the box in the state ticked. The two automatic loads
    // exclude each other.
    void click(OptionBox box, bool ticked);
    void setProject(const QString& path) { options_.prjLoad = path; }

    // "Ok": the five keys written, the section's other keys kept; the status text says how it went.
    QString save(const ProgramIni& ini) const;

private:
    ProgramOptions options_;
};

}  // namespace workstation
