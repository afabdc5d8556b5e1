/*
 * Wraps the platform INI file for Qt code. Every section, key and value goes through toCp1251 on
 * the way in and fromCp1251 on the way out, so the file holds CP1251 bytes while callers work with
 * QString. Reads take defaults and single writes return success as a bool. The multi-key writers
 * turn a refused key into an OpResult that names the section, the key and the file path, and save
 * reports a write failure with the platform's error text.
 */
#include "core/text/ini_document.h"

#include "core/text/cp1251_text.h"
#include "core/text/text_helpers.h"

namespace workstation {
namespace {

OpResult unstorable(const QString& section, const QString& key, const QString& path)
{
    return OpResult::failure(QStringLiteral("ключ [%1] %2 не может быть записан в файл %3").arg(section, key, path));
}

}  // namespace

IniDocument IniDocument::open(const QString& path)
{
    // open does not report failure itself; any read error is kept and read back through loadError.
    return IniDocument(platform::ini::IniFile::open(path.toStdString()));
}

IniDocument IniDocument::parsed(const QString& path, std::string_view bytes)
{
    return IniDocument(platform::ini::IniFile::parsed(path.toStdString(), bytes));
}

QString IniDocument::path() const
{
    return QString::fromStdString(file_.path().string());
}

QString IniDocument::loadError() const
{
    return QString::fromStdString(file_.loadError());
}

QStringList IniDocument::keys(const QString& section) const
{
    QStringList result;
    for (const std::string& key : file_.sectionKeys(toCp1251(section)))
        result.append(fromCp1251(key));
    return result;
}

IniEntries IniDocument::entries(const QString& section) const
{
    IniEntries result;
    for (const auto& [key, value] : file_.sectionValues(toCp1251(section))) {
        result.append({fromCp1251(key), fromCp1251(value)});
    }
    return result;
}

bool IniDocument::hasSection(const QString& section) const
{
    return file_.hasSection(toCp1251(section));
}

bool IniDocument::hasKey(const QString& section, const QString& key) const
{
    return file_.hasKey(toCp1251(section), toCp1251(key));
}

QString IniDocument::readText(const QString& section, const QString& key, const QString& def) const
{
    // The default is converted to CP1251 and back as well, so it returns in the same form as a
    // stored value.
    return fromCp1251(file_.readString(toCp1251(section), toCp1251(key), toCp1251(def)));
}

bool IniDocument::readBool(const QString& section, const QString& key, bool def) const
{
    return file_.readBool(toCp1251(section), toCp1251(key), def);
}

int IniDocument::readInt(const QString& section, const QString& key, int def) const
{
    return file_.readInteger(toCp1251(section), toCp1251(key), def);
}

double IniDocument::readFloat(const QString& section, const QString& key, double def) const
{
    // Floats are read as text and parsed by parseStoredReal, so an unparsable or non-finite value
    // gives def.
    return parseStoredReal(readText(section, key)).value_or(def);
}

bool IniDocument::writeText(const QString& section, const QString& key, const QString& value)
{
    return file_.writeString(toCp1251(section), toCp1251(key), toCp1251(value));
}

bool IniDocument::writeBool(const QString& section, const QString& key, bool value)
{
    return file_.writeBool(toCp1251(section), toCp1251(key), value);
}

bool IniDocument::writeFloat(const QString& section, const QString& key, double value)
{
    return file_.writeFloat(toCp1251(section), toCp1251(key), value);
}

OpResult IniDocument::writeEntries(const QString& section, const IniEntries& values)
{
    // Keys are written one by one and the loop stops at the first refused key; keys written before
    // it stay written.
    for (const auto& [key, value] : values) {
        if (!writeText(section, key, value)) return unstorable(section, key, path());
    }
    return OpResult::success();
}

OpResult IniDocument::replaceSection(const QString& section, const IniEntries& values)
{
    platform::ini::KeyValues stored;
    stored.reserve(static_cast<std::size_t>(values.size()));
    for (const auto& [key, value] : values) {
        stored.emplace_back(toCp1251(key), toCp1251(value));
    }
    // The refused position counts entries of stored, which were built in the order of values, so
    // it selects the matching original key.
    if (const std::optional<std::size_t> refused = file_.replaceSection(toCp1251(section), stored)) {
        return unstorable(section, values.at(static_cast<qsizetype>(*refused)).first, path());
    }
    return OpResult::success();
}

void IniDocument::eraseSection(const QString& section)
{
    file_.eraseSection(toCp1251(section));
}

void IniDocument::deleteKey(const QString& section, const QString& key)
{
    file_.deleteKey(toCp1251(section), toCp1251(key));
}

OpResult IniDocument::save()
{
    const platform::ini::SaveResult saved = file_.save();
    if (saved) return OpResult::success();
    return OpResult::failure(
        QStringLiteral("Не удалось записать файл %1: %2").arg(path(), QString::fromStdString(saved.error)));
}

}  // namespace workstation
