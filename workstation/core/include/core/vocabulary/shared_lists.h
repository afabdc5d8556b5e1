#pragma once
// The twelve lists every grid, combo box and conversion of the program uses.
#include <QStringList>

namespace workstation {

class SharedLists {
public:
    // The ten fixed lists filled, ChanTypeList with the sensor type names only, cable lists empty.
    SharedLists();

    // ChanTypeList := the sensor type names, then these names (the ticked thermometers in list order).
    void rebuildChanTypeList(const QStringList& tickedThermometerNames);

    // Both cable lists from the keys of the cable section, sorted by the locale's case-insensitive order.
    void loadCableLists(const QStringList& cableKeys);

    // Text looked up ignoring letter case, as every look-up of the program does; -1 when absent.
    static int indexOf(const QStringList& list, const QString& text);

    QStringList ChanTypeList;
    QStringList RTDNSHList;
    QStringList TCNSHList;
    QStringList CurrentNSHList;
    QStringList VoltageNSHList;
    QStringList RTDClassList;
    QStringList TCClassList;
    QStringList CurrentClassList;
    QStringList RefResistorList;
    QStringList MeasCurrentList;
    QStringList CableShortList;
    QStringList CableLongList;
};

}  // namespace workstation
