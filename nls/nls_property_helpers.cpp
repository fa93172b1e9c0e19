/*
 * Reads and writes single component properties in the section that a TNLSValues carries. Each
 * function forms its key with KeyOf, then calls the language file directly for numbers, flags and
 * font names, or goes through TNLSManager for texts, which are escaped in the file. Without a
 * file, reads give back the current value and writes do nothing.
 */
#include "nls/nls_property_helpers.h"

#include "nls/control_properties.h"
#include "nls/nls_escape.h"
#include "nls/nls_manager.h"
#include "platform/ini/ini_file.h"

#include <QFont>
#include <QObject>

namespace {

// A component named "OkButton" with the property key "Font.Size" gives "OkButton.Font.Size". The
// name is not checked, so an empty one gives a key that starts with the dot.
std::string KeyOf(const QObject* component, std::string_view propertyKey)
{
    return component->objectName().toStdString() + "." + std::string(propertyKey);
}

} // namespace

int ReadIntegerProperty(
    TNLSValues& values, const QObject* component, std::string_view propertyKey, int current)
{
    const TIniFile* ini = values.IniFile();
    return ini ? ini->ReadInteger(values.Section(), KeyOf(component, propertyKey), current) : current;
}

bool ReadBooleanProperty(
    TNLSValues& values, const QObject* component, std::string_view propertyKey, bool current)
{
    const TIniFile* ini = values.IniFile();
    return ini ? ini->ReadBool(values.Section(), KeyOf(component, propertyKey), current) : current;
}

void ReadTextProperty(TNLSValues& values, const QObject* component, std::string_view propertyKey,
    std::string& result, std::string_view current)
{
    if (const TIniFile* ini = values.IniFile()) {
        TNLSManager::ReadValue(*ini, values.Section(), KeyOf(component, propertyKey), result, current);
    } else {
        // The caller's result is assigned on this path too, so it never keeps an older text.
        result = current;
    }
}

void ReadFontProperties(TNLSValues& values, const QObject* component, QFont& font, int& charset)
{
    const TIniFile* ini = values.IniFile();
    if (!ini) {
        return;
    }
    // Each value is stored before the next lookup, so if a later one throws, the earlier changes
    // to the font remain.
    font.setFamily(QString::fromStdString(
        ini->ReadString(values.Section(), KeyOf(component, "Font.Name"), font.family().toStdString())));
    // The default is the size FontFileSize gives for this same font, the measure
    // WriteFontProperties stores.
    SetFontFileSize(
        font, ini->ReadInteger(values.Section(), KeyOf(component, "Font.Size"), FontFileSize(font)));
    charset = ini->ReadInteger(values.Section(), KeyOf(component, "Font.Charset"), charset);
}

void WriteIntegerProperty(
    TNLSValues& values, const QObject* component, std::string_view propertyKey, int value)
{
    if (TIniFile* ini = values.IniFile()) {
        ini->WriteInteger(values.Section(), KeyOf(component, propertyKey), value);
    }
}

void WriteBooleanProperty(
    TNLSValues& values, const QObject* component, std::string_view propertyKey, bool value)
{
    if (TIniFile* ini = values.IniFile()) {
        ini->WriteBool(values.Section(), KeyOf(component, propertyKey), value);
    }
}

void WriteTextProperty(
    TNLSValues& values, const QObject* component, std::string_view propertyKey, std::string_view value)
{
    if (TIniFile* ini = values.IniFile()) {
        // Goes through WriteValue so that line breaks and backslashes are escaped, matching the
        // unescaping in ReadTextProperty.
        TNLSManager::WriteValue(*ini, values.Section(), KeyOf(component, propertyKey), value);
    }
}

void WriteFontProperties(TNLSValues& values, const QObject* component, const QFont& font, int charset)
{
    if (TIniFile* ini = values.IniFile()) {
        // Written without escaping because ReadFontProperties takes the name raw.
        ini->WriteString(values.Section(), KeyOf(component, "Font.Name"), font.family().toStdString());
        ini->WriteInteger(values.Section(), KeyOf(component, "Font.Size"), FontFileSize(font));
        ini->WriteInteger(values.Section(), KeyOf(component, "Font.Charset"), charset);
    }
}
