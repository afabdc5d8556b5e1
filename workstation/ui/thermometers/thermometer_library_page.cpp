/*
 * Shows the thermometer library as a checkable list beside a ThermometerEditor and keeps the two
 * in step. editorPosition_ records which library entry the editor is bound to, while the list's
 * current row is the operator's selection. Changes the code makes to the list are wrapped in
 * signal blockers, and the editor is then rebound explicitly, so each path (selection, add,
 * delete, rename) decides when the editor changes thermometer. A modified thermometer is saved
 * when the selection leaves it or through saveIfModified. The ticks set which thermometers are
 * enabled and feed the rebuild of channel types.
 */
#include "thermometers/thermometer_library_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/channels/channel_table.h"
#include "core/program/workstation.h"
#include "core/services/prompter.h"
#include "thermometers/thermometer_editor.h"
#include "thermometers/thermometer_rename_dialog.h"

namespace workstation::ui {

namespace {
constexpr int kListWidth = 180;
}

ThermometerLibraryPage::ThermometerLibraryPage(ThermometerPageContext context, QWidget* parent)
    : QWidget(parent),
      context_(std::move(context)),
      list_(new QListWidget(this)),
      editor_(new ThermometerEditor(context_.workstation.lists(), this)),
      renameDialog_(new ThermometerRenameDialog(context_.prompter, this)),
      popup_(new QMenu(this))
{
    setObjectName(QStringLiteral("thermometerLibraryPage"));
    list_->setObjectName(QStringLiteral("clbTerm"));
    // The list keeps a fixed width; the layout gives the rest of the page to the editor.
    list_->setFixedWidth(kListWidth);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->installEventFilter(this);
    connect(list_, &QListWidget::currentRowChanged, this, &ThermometerLibraryPage::selectionChanged);
    connect(list_, &QListWidget::itemChanged, this, &ThermometerLibraryPage::tickChanged);
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) { openPopup(pos); });
    // Both actions stay in the popup; openPopup enables deletion only over an entry.
    addAction_ = popup_->addAction(QStringLiteral("Добавить термометр"), this, &ThermometerLibraryPage::addThermometer);
    deleteAction_ =
        popup_->addAction(QStringLiteral("Удалить термометр"), this, &ThermometerLibraryPage::deleteThermometer);

    connect(editor_, &ThermometerEditor::edited, this, &ThermometerLibraryPage::markShownModified);
    // Measuring and kind changes also redraw the channels hosting the shown thermometer, after it
    // is marked modified.
    connect(editor_, &ThermometerEditor::measuringEdited, this, [this] {
        markShownModified();
        redrawHosts();
    });
    connect(editor_, &ThermometerEditor::kindEdited, this, [this] {
        markShownModified();
        redrawHosts();
    });
    connect(editor_, &ThermometerEditor::textRefused, this, [this](const QString& reason) {
        context_.prompter.ask({kAttentionTitle, reason, Button::Ok, Button::Ok, PromptIcon::Warning});
    });
    connect(editor_, &ThermometerEditor::renameRequested, this, &ThermometerLibraryPage::renameThermometer);
    connect(editor_, &ThermometerEditor::adcRequested, this, &ThermometerLibraryPage::showAdcDialog);

    auto* group = new QGroupBox(QStringLiteral(" Список термометров "), this);
    (new QVBoxLayout(group))->addWidget(list_);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(editor_, 1);
}

QListWidgetItem* ThermometerLibraryPage::makeItem(int position) const
{
    // at() needs a valid position; every caller passes a row that exists in the library.
    const Thermometer& t = context_.workstation.thermometers().at(position);
    auto* item = new QListWidgetItem(t.name);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The check box mirrors the stored tick.
    item->setCheckState(t.ticked ? Qt::Checked : Qt::Unchecked);
    return item;
}

void ThermometerLibraryPage::showLibrary()
{
    {
        // Blocked so that clearing and refilling fire neither selectionChanged nor tickChanged for
        // each item.
        const QSignalBlocker quiet(list_);
        list_->clear();
        for (int i = 0; i < context_.workstation.thermometers().count(); ++i)
            list_->addItem(makeItem(i));
    }
    select(context_.workstation.thermometers().isEmpty() ? -1 : 0);
    // The editor is bound explicitly because select blocks the list's signals; with an empty
    // library it is bound to nothing (-1) and hidden.
    editThermometer(list_->currentRow());
    editor_->setVisible(!context_.workstation.thermometers().isEmpty());
}

void ThermometerLibraryPage::select(int position)
{
    // A selection made by code never runs selectionChanged; callers rebind the editor themselves.
    const QSignalBlocker quiet(list_);
    list_->setCurrentRow(position);
}

void ThermometerLibraryPage::editThermometer(int position)
{
    ThermometerLibrary& library = context_.workstation.thermometers();
    editorPosition_ = position;
    // An invalid position, such as -1, unbinds the editor so that it lets go of the library's
    // storage.
    editor_->edit(library.valid(position) ? &library.at(position) : nullptr);
    // Whenever the editor is bound, the shown thermometer's enabled flag follows its tick.
    takeTick();
}

void ThermometerLibraryPage::takeTick()
{
    ThermometerLibrary& library = context_.workstation.thermometers();
    const int p = editorPosition_;
    if (library.valid(p)) library.at(p).enabled = library.at(p).ticked;
}

void ThermometerLibraryPage::selectionChanged()
{
    const int selected = list_->currentRow();
    const int previous = editorPosition_;
    // When the selection already matches the bound entry, nothing is rebound or saved.
    if (selected == previous) return;
    editThermometer(selected);
    // The previous thermometer is saved only after the editor has moved on, and only if it was
    // marked modified.
    if (context_.workstation.thermometers().valid(previous) &&
        context_.workstation.thermometers().at(previous).modified)
        saveThermometers();
}

void ThermometerLibraryPage::markShownModified()
{
    if (context_.workstation.thermometers().valid(editorPosition_))
        context_.workstation.thermometers().at(editorPosition_).modified = true;
}

void ThermometerLibraryPage::redrawHosts()
{
    const int p = editorPosition_;
    // Only a bound, valid entry redraws the channel table's hosts.
    if (context_.workstation.thermometers().valid(p)) context_.table.thermometerChanged(p);
}

void ThermometerLibraryPage::refreshShownThermometer()
{
    const int p = editorPosition_;
    // Rebinds the same thermometer so that the editor shows fields changed elsewhere.
    if (context_.workstation.thermometers().valid(p)) editor_->edit(&context_.workstation.thermometers().at(p));
}

void ThermometerLibraryPage::reloadCables()
{
    editor_->reloadCables();
}

bool ThermometerLibraryPage::saveThermometers()
{
    const OpResult saved = context_.saveLibrary();
    // A failed save is shown to the operator as an error prompt, and the result is still returned.
    if (!saved) context_.prompter.ask({kAttentionTitle, saved.error, Button::Ok, Button::Ok, PromptIcon::Error});
    return saved.ok;
}

void ThermometerLibraryPage::saveIfModified()
{
    const int p = editorPosition_;
    if (context_.workstation.thermometers().valid(p) && context_.workstation.thermometers().at(p).modified)
        saveThermometers();
}

void ThermometerLibraryPage::setEditEnabled(bool enabled)
{
    editor_->setEditEnabled(enabled);
    // While editing is off, the tabs can still be viewed but no set can be marked.
    editor_->setMarkingAllowed(enabled);
}

void ThermometerLibraryPage::setAdcControlsVisible(bool visible)
{
    editor_->setAdcControlsVisible(visible);
}

void ThermometerLibraryPage::clearTicks()
{
    ThermometerLibrary& library = context_.workstation.thermometers();
    for (int i = 0; i < library.count(); ++i)
        library.at(i).ticked = false;
    // showTicks updates the check boxes with signals blocked, so tickChanged does not run for each
    // entry.
    showTicks();
    rebuildChannelTypes();
}

void ThermometerLibraryPage::showTicks()
{
    const ThermometerLibrary& library = context_.workstation.thermometers();
    const QSignalBlocker quiet(list_);
    for (int i = 0; i < library.count(); ++i)
        list_->item(i)->setCheckState(library.at(i).ticked ? Qt::Checked : Qt::Unchecked);
    // Of all the entries, only the shown thermometer has its enabled flag refreshed here.
    takeTick();
}

void ThermometerLibraryPage::rebuildChannelTypes()
{
    context_.workstation.rebuildChannelTypes();
}

void ThermometerLibraryPage::tickChanged(QListWidgetItem* item)
{
    // The entry whose tick changed, which need not be the selected one.
    const int p = list_->row(item);
    ThermometerLibrary& library = context_.workstation.thermometers();
    if (!library.valid(p)) return;
    const bool ticked = item->checkState() == Qt::Checked;
    // itemChanged also reports text changes, such as a rename. The tick is unchanged then, so
    // nothing happens.
    if (ticked == library.at(p).ticked) return;
    // With no project, or during a run, the check box is put back. The list is blocked so this
    // handler does not run again.
    if (context_.workstation.projectState() == ProjectState::NoProject || context_.run.running()) {
        const QSignalBlocker quiet(list_);
        item->setCheckState(library.at(p).ticked ? Qt::Checked : Qt::Unchecked);
        return;
    }
    library.at(p).ticked = ticked;
    takeTick();
    if (!ticked) {
        // Unticking frees the channels hosting this thermometer by name, then selects the first
        // ticked entry, if there is one.
        context_.table.resetHostsOf(library.at(p).name);
        selectFirstTicked();
    }
    rebuildChannelTypes();
    // A tick is project data, so the project is marked modified rather than the thermometer.
    context_.markModified();
}

void ThermometerLibraryPage::selectFirstTicked()
{
    const ThermometerLibrary& library = context_.workstation.thermometers();
    // If nothing is ticked, the selection stays where it was.
    for (int i = 0; i < library.count(); ++i) {
        if (library.at(i).ticked) {
            // Not blocked: the editor follows the selection as it does after a click.
            list_->setCurrentRow(i);
            return;
        }
    }
}

void ThermometerLibraryPage::addThermometer()
{
    if (context_.run.running()) return;
    // The library's storage moves: the editor lets go of its thermometer first.
    editThermometer(-1);
    // Inserts after the selected row, or at 0 when the list is empty or has no selection. For
    // example, selected row 2 gives insert(3). The returned position is then used for the item and
    // the selection.
    const int p = context_.workstation.thermometers().insert(list_->count() == 0 ? 0 : list_->currentRow() + 1);
    {
        const QSignalBlocker quiet(list_);
        list_->insertItem(p, makeItem(p));
    }
    select(p);
    editThermometer(p);
    // Shown again in case the library was empty before.
    editor_->setVisible(true);
}

void ThermometerLibraryPage::deleteThermometer()
{
    ThermometerLibrary& library = context_.workstation.thermometers();
    int p = list_->currentRow();
    // Deletion needs no run in progress and a selected entry.
    if (context_.run.running() || !library.valid(p)) return;
    // Hosts are reset by name while the thermometer still exists.
    context_.table.resetHostsOf(library.at(p).name);
    editThermometer(-1);
    library.remove(p);
    {
        const QSignalBlocker quiet(list_);
        delete list_->takeItem(p);
    }
    // Selects the entry that moved into the same row, or the last one. For example, deleting row 2
    // of 3 gives min(2, 1) = 1. Deleting the only entry gives -1, which hides the editor.
    p = std::min(p, library.count() - 1);
    select(p);
    editor_->setVisible(p >= 0);
    editThermometer(p);
    rebuildChannelTypes();
}

void ThermometerLibraryPage::renameThermometer()
{
    ThermometerLibrary& library = context_.workstation.thermometers();
    const int p = editorPosition_;
    if (!library.valid(p)) return;
    const QString old = library.at(p).name;
    const std::optional<QString> name =
        renameDialog_->askName(old, [&library, p](const QString& typed) { return library.checkRename(p, typed); });
    if (!name) return;
    // Channels hosting exactly the old name are reset before the library renames it.
    context_.table.resetHostsExactly(old);
    library.rename(p, *name);
    library.at(p).modified = true;
    // This is not blocked: itemChanged reaches tickChanged, which finds the tick unchanged and
    // returns.
    list_->item(p)->setText(*name);
    // Rebinds the editor so its read-only name field shows the new name.
    editor_->edit(&library.at(p));
    rebuildChannelTypes();
}

void ThermometerLibraryPage::showAdcDialog()
{
    ThermometerLibrary& library = context_.workstation.thermometers();
    const int p = editorPosition_;
    if (!library.valid(p) || context_.workstation.device() == nullptr) return;
    const Thermometer& t = library.at(p);
    // The dialog follows the check box as shown, choosing either the device's preset for the
    // thermometer or the thermometer's own ADC configuration.
    const bool shared = editor_->adcDefaultBox()->isChecked();
    const AdcConfigRef config = shared ? context_.workstation.device()->preset(t.referencePreset())
                                       : context_.workstation.device()->adcConfig(t.adcCfg);
    // The preset caption, or the thermometer's name followed by its kind in brackets.
    const QString caption = shared ? kAdcPresetCaptions.value(t.referencePreset())
                                   : t.name + QStringLiteral(" (") + kTermKindNames.value(t.kind) + QLatin1Char(')');
    config.showDialog(caption, context_.workstation.accessLevel());
}

void ThermometerLibraryPage::openPopup(const QPoint& at)
{
    if (context_.run.running()) return;
    const int row = list_->row(list_->itemAt(at));
    // A right click on an entry selects it first, unblocked, so the editor follows before the menu
    // acts on the current row.
    if (row >= 0) list_->setCurrentRow(row);
    // Over empty space, only adding is offered.
    deleteAction_->setEnabled(row >= 0);
    // The position arrives in viewport coordinates, so the viewport maps it to the screen.
    popup_->popup(list_->viewport()->mapToGlobal(at));
}

bool ThermometerLibraryPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Insert and Delete act like the popup's entries, and the key press is consumed either
        // way.
        if (key == Qt::Key_Insert) {
            addThermometer();
            return true;
        }
        if (key == Qt::Key_Delete) {
            deleteThermometer();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace workstation::ui
