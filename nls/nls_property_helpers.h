#pragma once

#include <string>
#include <string_view>

class QFont;
class QObject;
class TNLSValues;

// The reads and writes every control localiser is made of. The key is the
// component's Name, "." and the property key; the current value is the default, so
// a missing key leaves the property as it was.

int ReadIntegerProperty(
    TNLSValues& values, const QObject* component, std::string_view propertyKey, int current);
bool ReadBooleanProperty(
    TNLSValues& values, const QObject* component, std::string_view propertyKey, bool current);
// result := the unescaped text (also when the default is taken).
void ReadTextProperty(TNLSValues& values, const QObject* component, std::string_view propertyKey,
    std::string& result, std::string_view current);
// ".Font.Name" (raw, never unescaped), ".Font.Size", ".Font.Charset", each assigned
// right after its own lookup.
void ReadFontProperties(TNLSValues& values, const QObject* component, QFont& font, int& charset);

void WriteIntegerProperty(
    TNLSValues& values, const QObject* component, std::string_view propertyKey, int value);
void WriteBooleanProperty(
    TNLSValues& values, const QObject* component, std::string_view propertyKey, bool value);
void WriteTextProperty(
    TNLSValues& values, const QObject* component, std::string_view propertyKey, std::string_view value);
void WriteFontProperties(TNLSValues& values, const QObject* component, const QFont& font, int charset);
