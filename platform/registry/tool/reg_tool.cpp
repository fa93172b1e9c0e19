/*
 * Carries out one registry command per call: Tool matches the words to a handler, which writes
 * results to one stream and messages to the other and returns the exit status. The handlers for
 * list, get, set, delete and export work through a TRegistry and its current key, while import
 * edits one RegView per root inside a RegSession and saves the views at the end. KEY arguments go
 * through ParseKeyArg, and data travels as RegValue between the typed TRegistry calls and the text
 * form. An Exception raised on the way becomes status 1 in RunRegistryTool.
 */
#include "platform/registry/tool/reg_tool.h"

#include "platform/files/file_io.h"
#include "platform/registry/reg_store.h"
#include "platform/registry/reg_text.h"
#include "platform/registry/registry.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/strings.h"

#include <cstdint>
#include <map>
#include <ostream>

namespace {

const char kUsage[]
    = "usage: morvane-reg COMMAND ...\n"
      "  list KEY                      subkeys (ending in \"\\\") and values of KEY\n"
      "  get KEY NAME                  the value's data\n"
      "  set [-t TYPE] KEY NAME DATA   TYPE: string (default), expand, dword, binary (\"01,ff\")\n"
      "  delete KEY [NAME]             a value, or the key with everything below it\n"
      "  import FILE                   applies a registry file (\"-\" removes keys and values)\n"
      "  export KEY [FILE]             KEY and everything below it as a registry file\n"
      "KEY is ROOT\\path, ROOT one of HKEY_LOCAL_MACHINE (HKLM), HKEY_CURRENT_USER (HKCU),\n"
      "HKEY_CLASSES_ROOT (HKCR); NAME \"@\" is the default value.\n";

// Both statuses must stay nonzero: callers of OpenForReading test its result as a condition and go
// on only with 0.
const int kFailed = 1;
const int kUsageError = 2;

struct KeyArg {
    HKEY Root = HKEY_CURRENT_USER;
    std::string Path; // with a leading "\"
};

// Splits KEY at its first backslash: "hklm\Software\X" gives HKEY_LOCAL_MACHINE and "\Software\X".
// Text without a backslash is taken whole as the root name and the path becomes "\", the root
// itself. The name is upper-cased first because the short names are compared exactly. Use `key`
// only after a true result.
bool ParseKeyArg(const std::string& text, KeyArg& key)
{
    static const std::pair<const char*, HKEY> kShortNames[]
        = { { "HKLM", HKEY_LOCAL_MACHINE }, { "HKCU", HKEY_CURRENT_USER }, { "HKCR", HKEY_CLASSES_ROOT } };
    size_t sep = text.find('\\');
    std::string rootName = UpperCase(text.substr(0, sep));
    if (!RegRootKeyFromName(rootName, key.Root)) {
        bool found = false;
        for (const auto& [name, root] : kShortNames) {
            if (rootName == name) {
                key.Root = root;
                found = true;
            }
        }
        if (!found)
            return false;
    }
    key.Path = "\\" + (sep == std::string::npos ? std::string() : text.substr(sep + 1));
    return true;
}

// The default value has the empty name in the registry; List turns it back into "@" when printing.
std::string ValueName(const std::string& arg)
{
    return arg == "@" ? std::string() : arg;
}

// Reads a value of the key now open in `reg`. The type is asked first because each type has its
// own read call. A dword passes from int to uint32_t with its bits unchanged, so -1 becomes
// 0xFFFFFFFF. An unknown type gives a default RegValue.
RegValue ReadTyped(TRegistry& reg, const std::string& name)
{
    switch (TRegDataType type = reg.GetDataType(name)) {
    case rdString:
    case rdExpandString:
        return { type, reg.ReadString(name), 0 };
    case rdInteger:
        return RegValue::Integer(static_cast<uint32_t>(reg.ReadInteger(name)));
    case rdBinary:
        return RegValue::Binary(reg.ReadBinaryData(name));
    case rdUnknown:
        break;
    }
    return {};
}

// The counterpart of ReadTyped, for the key now open in `reg`. A value of unknown type is dropped
// without a message, and a dword of 0xFFFFFFFF is handed over as -1.
void WriteTyped(TRegistry& reg, const std::string& name, const RegValue& value)
{
    switch (value.Type) {
    case rdString:
        reg.WriteString(name, value.Data);
        break;
    case rdExpandString:
        reg.WriteExpandString(name, value.Data);
        break;
    case rdInteger:
        reg.WriteInteger(name, static_cast<int>(value.Dword));
        break;
    case rdBinary:
        reg.WriteBinaryData(name, value.Data);
        break;
    case rdUnknown:
        break;
    }
}

// Gives the same form as KeyArg::Path: {"Software", "X"} becomes "\Software\X", and an empty list
// becomes "\", the root.
std::string JoinKeyPath(const std::vector<std::string>& path)
{
    std::string text;
    for (const std::string& name : path)
        text += "\\" + name;
    return text.empty() ? "\\" : text;
}

// Holds only references to the caller's streams, so both must outlive it. A registry object or
// session lives no longer than the command that opened it.
class Tool {
public:
    Tool(std::ostream& out, std::ostream& err)
        : FOut(out)
        , FErr(err)
    {
    }

    // A command counts only with a fitting number of words; otherwise control falls through to the
    // usage text and status 2. The handlers rely on this and index their arguments without
    // checking again.
    int Run(const std::vector<std::string>& args)
    {
        if (args.empty())
            return Usage();
        const std::string& command = args[0];
        std::vector<std::string> rest(args.begin() + 1, args.end());
        if (command == "list" && rest.size() == 1)
            return List(rest[0]);
        if (command == "get" && rest.size() == 2)
            return Get(rest[0], ValueName(rest[1]));
        // Passed on with any number of words, because the optional -t makes the count vary; Set
        // checks it.
        if (command == "set")
            return Set(rest);
        if (command == "delete" && (rest.size() == 1 || rest.size() == 2))
            return Delete(rest);
        if (command == "import" && rest.size() == 1)
            return Import(rest[0]);
        // A missing FILE is passed as an empty name, which Export takes to mean the output stream.
        if (command == "export" && (rest.size() == 1 || rest.size() == 2))
            return Export(rest[0], rest.size() == 2 ? rest[1] : std::string());
        return Usage();
    }

private:
    int Usage()
    {
        FErr << kUsage;
        return kUsageError;
    }

    int Fail(const std::string& message)
    {
        FErr << "morvane-reg: " << message << "\n";
        return kFailed;
    }

    // kUsageError for a KEY that names no root, kFailed for a missing key, 0 when open.
    int OpenForReading(TRegistry& reg, const std::string& keyText)
    {
        KeyArg key;
        if (!ParseKeyArg(keyText, key))
            return Usage();
        reg.SetRootKey(key.Root);
        return reg.OpenKeyReadOnly(key.Path) ? 0 : Fail("no key " + keyText);
    }

    int List(const std::string& keyText)
    {
        TRegistry reg;
        // A nonzero status has already been reported by OpenForReading and is just handed on.
        if (int status = OpenForReading(reg, keyText))
            return status;
        // The trailing backslash tells subkeys from values, which follow as name=data.
        for (const std::string& name : reg.GetKeyNames())
            FOut << name << "\\\n";
        for (const std::string& name : reg.GetValueNames()) {
            FOut << (name.empty() ? std::string("@") : QuoteRegText(name)) << "="
                 << FormatRegValueData(ReadTyped(reg, name)) << "\n";
        }
        return 0;
    }

    int Get(const std::string& keyText, const std::string& name)
    {
        TRegistry reg;
        if (int status = OpenForReading(reg, keyText))
            return status;
        // Reported as a failure, so that a script can tell a missing value from an empty string.
        if (!reg.ValueExists(name))
            return Fail("no value \"" + name + "\" in " + keyText);
        RegValue value = ReadTyped(reg, name);
        // Dwords print signed, so 0xFFFFFFFF shows as -1, which Set accepts again. For binary data
        // the first four characters are cut, the length of the "hex:" that Set puts in front of
        // its DATA.
        if (value.Type == rdInteger)
            FOut << static_cast<int>(value.Dword) << "\n";
        else if (value.Type == rdBinary)
            FOut << FormatRegValueData(value).substr(4) << "\n";
        else
            FOut << value.Data << "\n";
        return 0;
    }

    // Takes a copy of the words because it removes "-t TYPE" from the front, leaving KEY NAME DATA
    // in both forms. The option is seen only when exactly five words are given.
    int Set(std::vector<std::string> args)
    {
        std::string type = "string";
        if (args.size() == 5 && args[0] == "-t") {
            type = args[1];
            args.erase(args.begin(), args.begin() + 2);
        }
        KeyArg key;
        // The count is tested first, as args[0] may not exist.
        if (args.size() != 3 || !ParseKeyArg(args[0], key))
            return Usage();
        RegValue value;
        if (type == "string" || type == "expand") {
            value = { type == "string" ? rdString : rdExpandString, args[2], 0 };
        } else if (type == "dword") {
            int64_t number = 0;
            // Parsed as 64 bits so that signed and unsigned spellings both fit: -1 and 4294967295
            // are stored as the same 0xFFFFFFFF, while 4294967296 is refused.
            if (!TryStrToInt64(args[2], number) || number < INT32_MIN || number > UINT32_MAX)
                return Fail("not a dword: " + args[2]);
            value = RegValue::Integer(static_cast<uint32_t>(number));
        } else if (type == "binary") {
            std::string error;
            // Reuses the parser for registry file data: DATA "01,ff" is read as "hex:01,ff", and
            // its error text becomes the message.
            if (!ParseRegValueData("hex:" + args[2], value, error))
                return Fail(error);
        } else {
            return Usage();
        }
        // Reached only when every argument has been accepted, so a wrong type or number leaves no
        // new key behind.
        TRegistry reg(key.Root);
        if (!reg.OpenKey(key.Path, true))
            return Fail("cannot create " + args[0]);
        WriteTyped(reg, ValueName(args[1]), value);
        reg.CloseKey();
        return 0;
    }

    int Delete(const std::vector<std::string>& args)
    {
        KeyArg key;
        if (!ParseKeyArg(args[0], key))
            return Usage();
        TRegistry reg(key.Root);
        if (args.size() == 1) {
            if (!reg.DeleteKey(key.Path))
                return Fail("no key " + args[0]);
        } else {
            // The key is opened without creating it, and DeleteValue runs only if that worked. A
            // missing key and a missing value share one message.
            if (!reg.OpenKey(key.Path, false) || !reg.DeleteValue(ValueName(args[1])))
                return Fail("no value \"" + args[1] + "\" in " + args[0]);
        }
        reg.CloseKey();
        return 0;
    }

    int Import(const std::string& file)
    {
        // Problems in the text don't stop the import: they are printed, the entries that were read
        // are still applied, and the status is 1. A failed import may therefore have changed the
        // registry.
        RegTextDocument doc = ParseRegText(ReadFileBytes(file), file);
        for (const std::string& problem : doc.Problems)
            FErr << problem << "\n";
        int status = doc.Problems.empty() ? 0 : kFailed;
        // One session for the whole file, so that each registry file is written once
        // rather than once for every key imported.
        RegSession session;
        // One view per root, made at the first entry that needs it, so all edits of a root gather
        // in the same view. Declared after the session, the views are destroyed before it.
        std::map<HKEY, RegView> views;
        for (const RegTextEntry& entry : doc.Entries) {
            auto it = views.find(entry.Root);
            if (it == views.end())
                it = views.emplace(entry.Root, session.View(entry.Root, true)).first;
            RegView& view = it->second;
            // An unusable view stays in the map, so later entries of that root come here too. Only
            // key entries are reported; the values under them are skipped silently to give one
            // message per key.
            if (!view.Valid()) {
                if (entry.EntryKind == RegTextEntry::Key || entry.EntryKind == RegTextEntry::DeletedKey) {
                    FErr << file << ":" << entry.Line << ": cannot create the key "
                         << RegRootKeyName(entry.Root) << JoinKeyPath(entry.Path) << "\n";
                    status = kFailed;
                }
                continue;
            }
            // Handled before the creation step below, which would otherwise create a missing key
            // just to delete it.
            if (entry.EntryKind == RegTextEntry::DeletedKey) {
                view.DeleteKey(entry.Path);
                continue;
            }
            // Value entries pass here as well, so a key that an earlier entry removed is created
            // again before its value is set.
            if (!view.KeyExists(entry.Path))
                view.CreateKey(entry.Path);
            if (entry.EntryKind == RegTextEntry::Value)
                view.SetValue(entry.Path, entry.Name, entry.Data);
            else if (entry.EntryKind == RegTextEntry::DeletedValue)
                view.DeleteValue(entry.Path, entry.Name);
        }
        // Saving waits until the last entry has been applied; an exception in the loop skips it.
        for (const auto& [root, view] : views)
            session.Save(view);
        return status;
    }

    int Export(const std::string& keyText, const std::string& file)
    {
        TRegistry reg;
        if (int status = OpenForReading(reg, keyText))
            return status;
        // The keys as stored, whatever letter case the command line used.
        std::vector<std::string> path;
        // Walks down from the root: each round opens the part of the path found so far, then picks
        // the subkey that equals the next name in any letter case. A path typed as "software" is
        // thus exported as "Software" if stored so. The path is split once, before reopening `reg`
        // inside the loop changes its current key.
        for (const std::string& name : SplitString(reg.CurrentPath(), '\\')) {
            // The leading backslash yields an empty piece, which names no key.
            if (name.empty() || !reg.OpenKeyReadOnly(JoinKeyPath(path)))
                continue;
            for (const std::string& stored : reg.GetKeyNames()) {
                if (SameText(stored, name))
                    path.push_back(stored);
            }
        }
        RegTextWriter writer;
        ExportKey(reg, path, writer);
        // The whole text is built before the file is touched, so an exception while reading the
        // registry leaves an existing file as it was.
        if (file.empty())
            FOut << writer.Text();
        else
            WriteFileAtomic(file, writer.Text());
        return 0;
    }

    // Writes a key, its values, then each subkey in the same way, depth first. `path` names the
    // current key on entry and is restored on return, since every push is matched by a pop.
    void ExportKey(TRegistry& reg, std::vector<std::string>& path, RegTextWriter& writer)
    {
        if (!reg.OpenKeyReadOnly(JoinKeyPath(path)))
            return; // deleted meanwhile
        writer.Key(reg.RootKey(), path);
        // Values must be read before the recursion, which moves `reg` to other keys. For the same
        // reason each call opens its key by the full path from the root.
        for (const std::string& name : reg.GetValueNames())
            writer.Value(name, ReadTyped(reg, name));
        for (const std::string& name : reg.GetKeyNames()) {
            path.push_back(name);
            ExportKey(reg, path, writer);
            path.pop_back();
        }
    }

    std::ostream& FOut;
    std::ostream& FErr;
};

} // namespace

int RunRegistryTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // The handler captures `err` by reference, so it must not stay installed after this call; the
    // previous one is put back below.
    TRegistryProblemHandler previous
        = SetRegistryProblemHandler([&err](const std::string& problem) { err << problem << "\n"; });
    int status;
    // Turning an Exception into a status here also lets control reach the restoring call.
    try {
        status = Tool(out, err).Run(args);
    } catch (const Exception& e) {
        err << "morvane-reg: " << e.Message() << "\n";
        status = kFailed;
    }
    SetRegistryProblemHandler(std::move(previous));
    return status;
}
