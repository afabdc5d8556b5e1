#pragma once
// An ini file in memory with the program's texts: QString names and values, Windows-1251 in the
// file. Change any number of keys, then save() writes the whole file once, atomically.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "core/runtime/op_result.h"
#include "platform/ini/ini_file.h"

namespace workstation {

using IniEntries = QList<QPair<QString, QString>>;

class IniDocument {
public:
    // A missing file gives an empty document that save() creates; an unreadable one gives an
    // empty document with loadError() set, which save() refuses to write over.
    static IniDocument open(const QString& path);
    // The document at path as bytes already read from it give it.
    static IniDocument parsed(const QString& path, std::string_view bytes);

    QString path() const;
    QString loadError() const;

    QStringList keys(const QString& section) const;    // file order
    IniEntries entries(const QString& section) const;  // file order
    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;

    // A missing or unconvertible value gives def. Booleans: any whole number other than 0 is true.
    QString readText(const QString& section, const QString& key, const QString& def = {}) const;
    bool readBool(const QString& section, const QString& key, bool def) const;
    int readInt(const QString& section, const QString& key, int def) const;
    double readFloat(const QString& section, const QString& key, double def) const;

    // False, changing nothing, for a name or value a profile file cannot hold (line breaks, "="
    // in a key, "]" in a section, an empty name).
    [[nodiscard]] bool writeText(const QString& section, const QString& key, const QString& value);
    [[nodiscard]] bool writeBool(const QString& section, const QString& key, bool value);
    [[nodiscard]] bool writeFloat(const QString& section, const QString& key, double value);
    // Stops at the first entry that cannot be stored and names it; the caller then does not save.
    OpResult writeEntries(const QString& section, const IniEntries& values);
    // Erases every section of that name and writes it anew at the end, in one pass over the
    // values. An entry that cannot be stored changes nothing and is named.
    OpResult replaceSection(const QString& section, const IniEntries& values);

    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

    // The failure says which file and why; the old file is then untouched.
    OpResult save();

private:
    explicit IniDocument(platform::ini::IniFile file) : file_(std::move(file)) {}
    platform::ini::IniFile file_;
};

}  // namespace workstation
