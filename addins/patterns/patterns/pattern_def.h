#pragma once

#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/uml_element.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sorvik {

// A pattern file that cannot be used; its message is always ERR_INVALID_FORMED_XML.
class EIllegal_XML_DOC : public std::runtime_error {
public:
    EIllegal_XML_DOC();
};

enum class TParamType : uint8_t { Integer, Boolean, String, Enumeration, Element, ElementList };
enum class TElementKind : uint8_t {
    Package,
    Model,
    Subsystem,
    Class,
    Interface,
    Attribute,
    Operation,
    Literal,
    Parameter
};

// "Class" ↔ TElementKind::Class; the meta class ("UMLClass") the selectors and the script use.
std::optional<TParamType> ParamTypeOf(std::string_view text);
std::optional<TElementKind> ElementKindOf(std::string_view text);
const char* KindWord(TElementKind kind);
const char* MetaClassOf(TElementKind kind);
// Kinds a typed name creates (package to interface); the others are only chosen.
bool IsCreatableKind(TElementKind kind);
// A 32-bit integer: optionally signed decimal digits, or hexadecimal after "$", "x" or "0x".
std::optional<int32_t> ParseInteger(std::string_view text);
// The names a script may not take for a parameter: not an identifier, a reserved word, or a
// variable the script's prelude defines.
bool IsUsableScriptIdentifier(std::string_view id);

class PPatternNode {
public:
    virtual ~PPatternNode() = default;
    std::string Name;
};

class PPatternFolder : public PPatternNode {
public:
    std::filesystem::path Path;
    std::vector<std::unique_ptr<PPatternNode>> Items;

    int GetCount() const { return static_cast<int>(Items.size()); }
    PPatternNode* GetItemAt(int index) const { return Items.at(static_cast<size_t>(index)).get(); }
    void Add(std::unique_ptr<PPatternNode> node) { Items.push_back(std::move(node)); }
    void Clear();
    ~PPatternFolder() override { Clear(); }
};

class PPatternParameter {
public:
    std::string Id;
    std::string Caption;
    std::string Description;
    TParamType ParamType = TParamType::String;
    TElementKind ElementKind = TElementKind::Class;
    std::string DefaultValue;
    std::vector<std::string> Literals;
    std::string Value;

    int GetElementCount() const { return static_cast<int>(FElements.size()); }
    const MORVANE::Client::UMLElement& GetElementAt(int index) const
    {
        return FElements.at(static_cast<size_t>(index));
    }
    void ClearElements() { FElements.clear(); }
    void AddElement(MORVANE::Client::UMLElement element) { FElements.push_back(std::move(element)); }

private:
    std::vector<MORVANE::Client::UMLElement> FElements;
};

class PPatternManager;

class PPattern : public PPatternNode {
public:
    std::string FileName;
    std::filesystem::path Folder;
    std::string HelpFile;
    std::string ScriptFile;
    std::string Description;
    bool Loaded = false;
    PPatternManager* Manager = nullptr; // the library that listed it

    int GetParameterCount() const { return static_cast<int>(FParameters.size()); }
    PPatternParameter& GetParameterAt(int index) const { return *FParameters.at(static_cast<size_t>(index)); }
    void AddParameter(std::unique_ptr<PPatternParameter> parameter)
    {
        FParameters.push_back(std::move(parameter));
    }

    // Reads the file once; a failure raises EIllegal_XML_DOC and leaves it unread.
    void EnsureLoaded();
    // Reads Folder/FileName; raises EIllegal_XML_DOC for a file that breaks a rule.
    void Load();

    // The files the pattern names, relative to its folder; "\\" separates folders as "/" does.
    std::filesystem::path HelpPath() const;
    std::filesystem::path ScriptPath() const;
    // The repository the pattern was listed from (its own folder when it was made by hand):
    // its script must lie inside it.
    std::filesystem::path RepositoryFolder() const;

private:
    std::vector<std::unique_ptr<PPatternParameter>> FParameters;
};

// The pattern library: the folders and patterns of the repository beside the add-in.
class PPatternManager {
public:
    PPatternManager();
    PPatternFolder& GetRoot() const { return *FRoot; }
    MORVANE::Client::MorvaneApplication App;

    // Lists "Pattern Repository" in `libraryFolder` again; false (and an empty tree) when the
    // folder is missing. Patterns are listed unread.
    bool Load(const std::filesystem::path& libraryFolder);

private:
    void Scan(const std::filesystem::path& path, PPatternFolder& folder, bool createFolders, int depth);
    std::unique_ptr<PPatternFolder> FRoot;
};

inline constexpr const char* kRepositoryFolder = "Pattern Repository";

} // namespace sorvik
