#pragma once

#include "nls/nls_component_class.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QMetaObject;
class QObject;
class TIniFile;

// What one localisation call works in: the language file and the section.
class TNLSValues {
public:
    TNLSValues(TIniFile* iniFile, std::string section)
        : FIniFile(iniFile)
        , FSection(std::move(section))
    {
    }

    TIniFile* IniFile() const { return FIniFile; }
    const std::string& Section() const { return FSection; }

private:
    TIniFile* FIniFile; // borrowed from the manager; may be null
    std::string FSection;
};

// Reads a component's values from the language file and applies them / writes its
// current values. The component is an instance of the entry's class.
using TNLSReadProc = void (*)(TNLSValues& values, QObject* component);
using TNLSWriteProc = void (*)(TNLSValues& values, QObject* component);

using TNLSClassList = std::vector<const QMetaObject*>;

class TNLSComponentEntry {
public:
    TNLSComponentEntry(
        TNLSComponentClass componentClass, bool recurse, TNLSReadProc reader, TNLSWriteProc writer)
        : FComponentClass(std::move(componentClass))
        , FRecurse(recurse)
        , FReader(reader)
        , FWriter(writer)
    {
    }

    const TNLSComponentClass& ComponentClass() const { return FComponentClass; }
    bool Recurse() const { return FRecurse; }
    TNLSReadProc Reader() const { return FReader; }
    TNLSWriteProc Writer() const { return FWriter; }

private:
    TNLSComponentClass FComponentClass;
    bool FRecurse;
    TNLSReadProc FReader;
    TNLSWriteProc FWriter;
};

// Translates forms and controls from language files (section = the root's Name, key =
// component Name + "." + property) and answers texts by section and key. Which
// properties of which classes are read is up to the registered entries.
class TNLSManager {
public:
    TNLSManager();
    ~TNLSManager();
    TNLSManager(const TNLSManager&) = delete;
    TNLSManager& operator=(const TNLSManager&) = delete;

    const std::filesystem::path& FileName() const { return FFileName; }
    // The file object over FileName; null until the first SetLanguageFile.
    TIniFile* IniFile() const { return FIniFile.get(); }
    bool WriteMode() const { return FWriteMode; }

    // Never fails: a missing file shows only as lookups that give their defaults.
    void SetLanguageFile(const std::filesystem::path& fileName);
    void ResetWriteMode() { FWriteMode = false; }
    // Export mode: the walks and TranslateString write current values into the file
    // (a template for translators) instead of applying it.
    void SetWriteMode() { FWriteMode = true; }

    void RegisterComponentClass(
        const TNLSComponentClass& componentClass, bool recurse, TNLSReadProc reader, TNLSWriteProc writer);
    int GetEntryCount() const { return static_cast<int>(FEntries.size()); }
    const TNLSComponentEntry& GetEntryAt(int index) const;

    // True only when the class is one of the list itself; a derived class is not excluded.
    static bool IsExcludedClass(const QMetaObject* cls, const TNLSClassList& exclusions);

    // Applies (in export mode writes) the values of `root` and of every component it
    // owns, in the section named by the root's Name. A failure ends the walk silently.
    void LocalizeComponent(QObject* root, const TNLSClassList& exclusions = {});
    // Runs the readers that match the bar manager itself; failures reach the caller.
    void LocalizeBarManager(std::string_view section, QObject* barManager);
    // value := the key's text, or the default (export mode: writes the default).
    void TranslateString(
        std::string_view section, std::string_view key, std::string& value, std::string_view defaultValue);

    void ReadComponentTree(TNLSValues& values, QObject* component, const TNLSClassList& exclusions);
    void WriteComponentTree(TNLSValues& values, QObject* component, const TNLSClassList& exclusions);

    static void ReadValue(const TIniFile& iniFile, std::string_view section, std::string_view key,
        std::string& value, std::string_view defaultValue);
    static void WriteValue(
        TIniFile& iniFile, std::string_view section, std::string_view key, std::string_view value);

private:
    void Walk(TNLSValues& values, QObject* component, const TNLSClassList& exclusions, bool write);

    std::filesystem::path FFileName;
    bool FWriteMode = false;
    std::vector<std::unique_ptr<TNLSComponentEntry>> FEntries;
    std::unique_ptr<TIniFile> FIniFile;
};

// The one language manager of the process; made empty on first use. The program's
// start-up registers its classes (see nls_startup.h).
TNLSManager& NLSManager();
