/*
 * Holds the choice lists shown for channels. They start as copies of the vocabulary constants, and
 * the sensor-type and cable lists are rebuilt when their sources change.
 */
#include "core/vocabulary/shared_lists.h"

#include <QCollator>

#include <algorithm>

#include "core/vocabulary/cable_entry.h"
#include "core/vocabulary/vocabulary.h"

namespace workstation {

SharedLists::SharedLists()
    : ChanTypeList(kSensorTypeNames),
      RTDNSHList(kRtdCharacteristics),
      TCNSHList(kTcCharacteristics),
      CurrentNSHList(kCurrentRanges),
      VoltageNSHList(kVoltageRanges),
      RTDClassList(kRtdClasses),
      TCClassList(kTcClasses),
      CurrentClassList(kCurrentClasses),
      RefResistorList(kReferenceResistors),
      MeasCurrentList(kMeasuringCurrents)
{
}

void SharedLists::rebuildChanTypeList(const QStringList& tickedThermometerNames)
{
    // Fixed sensor types come first, then the ticked thermometer names in the given order; a
    // repeated call replaces the earlier names.
    ChanTypeList = kSensorTypeNames;
    ChanTypeList.append(tickedThermometerNames);
}

void SharedLists::loadCableLists(const QStringList& cableKeys)
{
    CableShortList.clear();
    CableLongList.clear();
    for (const QString& key : cableKeys) {
        CableShortList.append(cable_entry::shortText(key));
        CableLongList.append(cable_entry::longText(key));
    }
    // Both lists are sorted with a case-insensitive, locale-aware collator rather than kept in key
    // order.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(CableShortList.begin(), CableShortList.end(), collator);
    std::sort(CableLongList.begin(), CableLongList.end(), collator);
}

int SharedLists::indexOf(const QStringList& list, const QString& text)
{
    // Case-insensitive linear search that returns -1 when the text is absent, which the settings
    // load treats as not found.
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].compare(text, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

}  // namespace workstation
