#pragma once
// The project file as an ini file whose sections belong to the pages that own their values.
#include <QList>
#include <QString>

#include <functional>
#include <vector>

#include "core/project/project_store.h"
#include "core/text/ini_document.h"

namespace workstation {

// One section (or a group of sections) of the project file, written and read by its owner.
class ProjectSection {
public:
    virtual ~ProjectSection() = default;
    // Erases its sections and writes them; a value the file cannot hold is a failure.
    virtual OpResult save(IniDocument& file) const = 0;
    // Reads with the defaults of its owner for whatever is missing; a value it cannot take fails
    // the whole load, and the message names the file, section and key.
    virtual OpResult load(const IniDocument& file) = 0;
};

namespace project_sections {
extern const QString kCommon;                 // "Common"
extern const QString kChannels;               // "Channels"
extern const QString kGraph;                  // "Graph"
extern const QString kExemplaryThermometers;  // "Exemplary Thermometers"
extern const QString kMeasuring;              // "Measuring"
extern const QString kMeasureChannelsState;   // "Measure Channels State"
extern const QString kMeasureResults;         // "Measure Results"
// The program's sections in the order in which they are written and read.
extern const QStringList kOrder;
}  // namespace project_sections

class IniProjectStore : public ProjectStore {
public:
    static constexpr int kPageCount = 6;
    static const QString kActivePageKey;  // "ActivePage" of section "Common"

    IniProjectStore();

    // The owner of one of the program's sections; the slot, not the call order, decides where it
    // is written and when it is read. The store does not own it.
    void addSection(const QString& name, ProjectSection& section);
    // An owner's operation that the loader runs once the named section has been read (whether it
    // has an owner or not), before the next one.
    void addLoadStep(const QString& afterSection, std::function<void()> step);

    // A section without an owner is written back as it was read from the last loaded file, also
    // under another name. Other sections of an existing file are kept; the file is written once,
    // atomically.
    OpResult save(const QString& path) override;
    // A project is text in the program's encoding (Windows-1251 without NUL, no byte-order mark,
    // lines ended by LF or CR LF) that holds at least one of the program's sections.
    OpResult check(const QString& path) const override;
    // A section that refuses its values fails the load; nothing of the file is then kept.
    OpResult load(const QString& path) override;
    // "ActivePage" of section "Common"; a page the window does not have gives page 0.
    int activePage() const override { return activePage_; }
    void forget() override;

private:
    struct Slot {
        QString name;
        ProjectSection* owner = nullptr;
        IniEntries kept;  // as read, for a section without an owner
        std::vector<std::function<void()>> afterLoad;
    };
    Slot& slot(const QString& name);
    OpResult readSlots(const IniDocument& file);

    QList<Slot> slots_;
    int activePage_ = 0;
};

}  // namespace workstation
