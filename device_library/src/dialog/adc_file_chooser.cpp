/*
 * Supplies the file-name chooser the ADC dialog uses: the one installed through setAdcFileChooser
 * when set, else a built-in one that runs a Qt file dialog filtered to .adc files.
 */
#include "dialog/adc_file_chooser.h"

#include <QFileDialog>

namespace vesk::dialog {
namespace {

const QString kFilter = QStringLiteral("Конфигурация АЦП (*.adc);;Все файлы (*.*)");
const QString kSuffix = QStringLiteral("adc");

QString runFileDialog(QWidget* parent, const QString& startFolder, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, QString(), startFolder, kFilter);
    dialog.setAcceptMode(mode);
    // Opening needs an existing file, while saving accepts any name; both add the .adc suffix when
    // none is typed.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(kSuffix);
    // A cancel, or an accept with nothing selected, yields an empty name.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

class StandardFileChooser final : public AdcFileChooser {
public:
    QString chooseFileToLoad(QWidget* parent, const QString& startFolder) override
    {
        return runFileDialog(parent, startFolder, QFileDialog::AcceptOpen);
    }
    QString chooseFileToSave(QWidget* parent, const QString& startFolder) override
    {
        return runFileDialog(parent, startFolder, QFileDialog::AcceptSave);
    }
};

AdcFileChooser* installed = nullptr;

}  // namespace

AdcFileChooser& adcFileChooser()
{
    // Built on first use and kept for the rest of the program.
    static StandardFileChooser standard;
    return installed != nullptr ? *installed : standard;
}

void setAdcFileChooser(AdcFileChooser* chooser)
{
    installed = chooser;
}

}  // namespace vesk::dialog
