#pragma once
// How the ADC dialog asks for a configuration file name. Tests install their own chooser so
// that no person has to answer a file dialog.
#include <QString>

class QWidget;

namespace vesk::dialog {

class AdcFileChooser {
public:
    virtual ~AdcFileChooser() = default;
    // The chosen file name, or an empty text when the choice was cancelled.
    virtual QString chooseFileToLoad(QWidget* parent, const QString& startFolder) = 0;
    virtual QString chooseFileToSave(QWidget* parent, const QString& startFolder) = 0;
};

// The chooser in use: the installed one, else the one with the standard file dialogs.
AdcFileChooser& adcFileChooser();
// Installs a chooser (not owned); nullptr restores the standard one.
void setAdcFileChooser(AdcFileChooser* chooser);

}  // namespace vesk::dialog
