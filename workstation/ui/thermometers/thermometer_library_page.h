#pragma once
// Page "Обр. терм-ры": the list of reference thermometers with their ticks for the open project,
// its popup and keys, and the editor of the selected thermometer.
#include <QWidget>

#include <functional>

#include "core/measurement/run_record.h"
#include "core/runtime/op_result.h"

class QListWidget;
class QListWidgetItem;
class QMenu;

namespace workstation {
class ChannelTable;
class Prompter;
class Workstation;
}  // namespace workstation

namespace workstation::ui {

class ThermometerEditor;
class ThermometerRenameDialog;

struct ThermometerPageContext {
    // The library, the lists, the project, the access level and the device.
    Workstation& workstation;
    ChannelTable& table;
    const RunRecord& run;  // no change to a thermometer a run reads
    Prompter& prompter;
    std::function<void()> markModified;
    std::function<OpResult()> saveLibrary;  // the library into vesk.ini
};

class ThermometerLibraryPage : public QWidget {
    Q_OBJECT
public:
    explicit ThermometerLibraryPage(ThermometerPageContext context, QWidget* parent = nullptr);

    // The list from the library; the first thermometer selected and shown (start-up).
    void showLibrary();

    // The rows that host the thermometer in the editor show it anew.
    void redrawHosts();
    // The editor's cable list again from vesk.ini's cables.
    void reloadCables();
    // The editor shows the selected thermometer as the library holds it.
    void refreshShownThermometer();
    // The thermometer the editor belongs to; -1 for none.
    int editorPosition() const { return editorPosition_; }
    // Writes the library into vesk.ini; a failure is shown.
    bool saveThermometers();
    // The library saved when the thermometer in the editor was modified (page changes).
    void saveIfModified();

    void setEditEnabled(bool enabled);
    void setAdcControlsVisible(bool visible);
    // Without a project no thermometer takes part.
    void clearTicks();
    // The ticks as the library holds them (after a project was read).
    void showTicks();

    void addThermometer();
    void deleteThermometer();
    void renameThermometer();
    void showAdcDialog();
    // A right click at a point of the list: the entry there is selected and the popup opens.
    void openPopup(const QPoint& at);

    QListWidget* list() const { return list_; }
    ThermometerEditor* editor() const { return editor_; }
    ThermometerRenameDialog& renameDialog() const { return *renameDialog_; }
    QMenu* popup() const { return popup_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectionChanged();
    void markShownModified();
    void tickChanged(QListWidgetItem* item);
    // After an untick the first ticked entry, if any, is selected.
    void selectFirstTicked();
    // The editor edits the thermometer at position from now on (nothing for none).
    void editThermometer(int position);
    // The thermometer in the editor keeps its tick as the library file stores it.
    void takeTick();
    void select(int position);
    void rebuildChannelTypes();
    QListWidgetItem* makeItem(int position) const;

    ThermometerPageContext context_;
    QListWidget* list_;
    ThermometerEditor* editor_;
    ThermometerRenameDialog* renameDialog_;
    QMenu* popup_;
    QAction* addAction_;
    QAction* deleteAction_;
    int editorPosition_ = -1;
};

}  // namespace workstation::ui
