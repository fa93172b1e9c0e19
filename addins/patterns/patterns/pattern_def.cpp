/*
 * Finds pattern files below the repository folder and reads them when they are needed.
 * PPatternManager::Load builds the folder tree with names and paths only; PPattern::EnsureLoaded
 * later parses one file and keeps the result. The parser validates strictly, and whatever goes
 * wrong reaches the caller as EIllegal_XML_DOC. The small functions between them translate the
 * file's words for types and element kinds, parse integers and decide which identifiers a script
 * may use.
 */
#include "addins/patterns/patterns/pattern_def.h"

#include "addins/patterns/messages/sorvik_messages.h"
#include "platform/rtl/strings.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_element.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <system_error>

namespace sorvik {

namespace {

// The order must follow TParamType, because ParamTypeOf casts the index found here to that
// enumeration.
constexpr std::array<const char*, 6> kTypeTexts { "Integer", "Boolean", "String", "Enumeration", "Element",
    "ElementList" };
// This table and kMetaClasses are both indexed by TElementKind, so a new kind needs an entry at
// the same place in each. "Literal" and "UMLEnumerationLiteral" share index 7.
constexpr std::array<const char*, 9> kKindTexts { "Package", "Model", "Subsystem", "Class", "Interface",
    "Attribute", "Operation", "Literal", "Parameter" };
constexpr std::array<const char*, 9> kMetaClasses { "UMLPackage", "UMLModel", "UMLSubsystem", "UMLClass",
    "UMLInterface", "UMLAttribute", "UMLOperation", "UMLEnumerationLiteral", "UMLParameter" };
// Folders below a first-level folder are flattened into it; deeper than this is not looked at.
constexpr int kMaxScanDepth = 16;

// Blanks and control characters at both ends removed, as the pattern files were written for.
std::string Upper(std::string text)
{
    // Changes ASCII letters only and ignores the locale, so the bytes of UTF-8 names pass through
    // untouched.
    std::transform(text.begin(), text.end(), text.begin(),
        [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

// Never returning lets callers use a value right after the check that it exists.
[[noreturn]] void Invalid()
{
    throw EIllegal_XML_DOC();
}

std::string RequiredAttribute(const XmlElement& element, std::string_view name)
{
    // Only a missing attribute is refused here. An empty one is returned as it is, and callers
    // that need text check for that themselves.
    const std::optional<std::string> value = element.Attribute(name);
    if (!value)
        Invalid();
    return *value;
}

// An element of plain text: nothing, or text only (no element, comment or instruction in it).
std::string PlainText(const XmlElement& element)
{
    if (!element.HoldsOnlyText())
        Invalid();
    return element.Text().value_or("");
}

// An element list may start empty, and so may a single element of a kind that IsCreatableKind
// refuses, such as Attribute. Parameters of other types must bring a default value.
bool DefaultMayBeEmpty(const PPatternParameter& parameter)
{
    return parameter.ParamType == TParamType::ElementList
        || (parameter.ParamType == TParamType::Element && !IsCreatableKind(parameter.ElementKind));
}

// The order of reading matters: the type decides whether elementKind is required, and both must be
// stored before DefaultMayBeEmpty can judge the default value. Errors leave through Invalid(), so
// the caller gets a complete parameter or none.
std::unique_ptr<PPatternParameter> ReadParameter(const XmlElement& node)
{
    auto parameter = std::make_unique<PPatternParameter>();
    parameter->Id = Trim(RequiredAttribute(node, "id"));
    if (parameter->Id.empty() || !IsUsableScriptIdentifier(parameter->Id))
        Invalid();
    parameter->Caption = Trim(RequiredAttribute(node, "caption"));
    if (parameter->Caption.empty())
        Invalid();
    const std::optional<TParamType> type = ParamTypeOf(Trim(RequiredAttribute(node, "type")));
    if (!type)
        Invalid();
    parameter->ParamType = *type;
    if (*type == TParamType::Element || *type == TParamType::ElementList) {
        const std::optional<TElementKind> kind = ElementKindOf(Trim(RequiredAttribute(node, "elementKind")));
        if (!kind)
            Invalid();
        parameter->ElementKind = *kind;
    }
    if (const XmlElement description = node.FindChild("DESCRIPTION"))
        parameter->Description = PlainText(description);

    if (const XmlElement defaultValue = node.FindChild("DEFAULTVALUE")) {
        // Trimmed before the test, so a default of blanks alone counts as empty.
        parameter->DefaultValue = Trim(PlainText(defaultValue));
        if (parameter->DefaultValue.empty() && !DefaultMayBeEmpty(*parameter))
            Invalid();
    } else if (!DefaultMayBeEmpty(*parameter)) {
        Invalid();
    }
    if (!parameter->DefaultValue.empty()) {
        if (*type == TParamType::Integer && !ParseInteger(parameter->DefaultValue))
            Invalid();
        if (*type == TParamType::Boolean) {
            // Compared in upper case, so "True" passes, while DefaultValue keeps the spelling of
            // the file.
            const std::string lower = Upper(parameter->DefaultValue);
            if (lower != "TRUE" && lower != "FALSE")
                Invalid();
        }
    }

    parameter->Literals.clear();
    if (*type == TParamType::Enumeration) {
        const XmlElement literals = node.FindChild("LITERALS");
        if (!literals)
            Invalid();
        // Children with other names are skipped, not refused.
        for (const XmlElement& literal : literals.Children())
            if (literal.LocalName() == "LITERAL")
                parameter->Literals.push_back(Trim(PlainText(literal)));
        // The default must equal one of the trimmed literals exactly, letter case included.
        if (parameter->Literals.empty()
            || std::find(parameter->Literals.begin(), parameter->Literals.end(), parameter->DefaultValue)
                == parameter->Literals.end())
            Invalid();
    }
    return parameter;
}

} // namespace

EIllegal_XML_DOC::EIllegal_XML_DOC()
    : std::runtime_error(Msg(TSorvikMessage::ERR_INVALID_FORMED_XML))
{
}

// The match is exact: "integer" finds nothing, while "Integer" gives index 0 and so the first
// type.
std::optional<TParamType> ParamTypeOf(std::string_view text)
{
    for (size_t i = 0; i < kTypeTexts.size(); ++i)
        if (text == kTypeTexts[i])
            return static_cast<TParamType>(i);
    return std::nullopt;
}

std::optional<TElementKind> ElementKindOf(std::string_view text)
{
    for (size_t i = 0; i < kKindTexts.size(); ++i)
        if (text == kKindTexts[i])
            return static_cast<TElementKind>(i);
    return std::nullopt;
}

const char* KindWord(TElementKind kind)
{
    // The index is not checked, so the kind must be one of the nine named values.
    return kKindTexts[static_cast<size_t>(kind)];
}

const char* MetaClassOf(TElementKind kind)
{
    return kMetaClasses[static_cast<size_t>(kind)];
}

bool IsCreatableKind(TElementKind kind)
{
    // Relies on the enumeration's order: Package, Model, Subsystem, Class and Interface come
    // first, and the kinds after them are members of other elements.
    return kind <= TElementKind::Interface;
}

// Accepts an optional sign, then decimal digits or a hexadecimal number marked by "$", "x" or
// "0x", and gives nothing unless the whole text is a number that fits 32 bits. Blanks are not
// skipped, so callers trim first.
std::optional<int32_t> ParseInteger(std::string_view text)
{
    int base = 10;
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.starts_with("$") || text.starts_with("x") || text.starts_with("X")) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    // Catches a sign or prefix with no digits after it, such as "-" or "0x".
    if (text.empty())
        return std::nullopt;
    uint64_t magnitude = 0;
    // Reading into an unsigned type makes from_chars refuse a second sign, as in "--5". The end
    // must be reached too, or "12abc" would pass as 12.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (base == 16 && !negative) {
        // Hexadecimal takes the 32 bits as written: $FFFFFFFF is -1.
        if (magnitude > 0xFFFFFFFFULL)
            return std::nullopt;
        return static_cast<int32_t>(static_cast<uint32_t>(magnitude));
    }
    const int64_t value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    // Without a sign 2147483648 is above INT32_MAX and refused; with a minus it is INT32_MIN and
    // accepted. Signed hexadecimal also comes here: "-$10" gives -16.
    if (magnitude > 0x80000000ULL || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// Takes ASCII-style names that start with a letter, "_" or "$", and refuses the words in both
// lists. The comparison respects letter case, so "app" is refused and "App" is not.
bool IsUsableScriptIdentifier(std::string_view id)
{
    static constexpr std::array<std::string_view, 5> kPrelude { "app", "factory", "metaModel", "dgm",
        "owner" };
    static constexpr std::array<std::string_view, 45> kReserved { "break", "case", "catch", "class", "const",
        "continue", "debugger", "default", "delete", "do", "else", "enum", "export", "extends", "false",
        "finally", "for", "function", "if", "import", "in", "instanceof", "new", "null", "return", "super",
        "switch", "this", "throw", "true", "try", "typeof", "var", "void", "while", "with", "implements",
        "interface", "let", "package", "private", "protected", "public", "static", "yield" };
    if (id.empty())
        return false;
    for (size_t i = 0; i < id.size(); ++i) {
        // The unsigned cast is needed because isalpha and isdigit are undefined for negative char
        // values.
        const unsigned char c = static_cast<unsigned char>(id[i]);
        const bool start = std::isalpha(c) || c == '_' || c == '$';
        if (!(start || (i > 0 && std::isdigit(c))))
            return false;
    }
    if (std::find(kPrelude.begin(), kPrelude.end(), id) != kPrelude.end())
        return false;
    return std::find(kReserved.begin(), kReserved.end(), id) == kReserved.end();
}

void PPatternFolder::Clear()
{
    while (!Items.empty())
        Items.pop_back(); // the last one first
}

namespace {

std::filesystem::path Relative(const std::filesystem::path& folder, std::string name)
{
    // Pattern files may write paths with backslashes, which are ordinary characters in POSIX
    // names: "help\a.htm" becomes "help/a.htm".
    std::replace(name.begin(), name.end(), '\\', '/');
    return folder / name;
}

} // namespace

std::filesystem::path PPattern::HelpPath() const
{
    return Relative(Folder, HelpFile);
}

std::filesystem::path PPattern::ScriptPath() const
{
    return Relative(Folder, ScriptFile);
}

std::filesystem::path PPattern::RepositoryFolder() const
{
    // A pattern without a manager, or whose manager has found no repository yet, falls back to its
    // own folder.
    return Manager && !Manager->GetRoot().Path.empty() ? Manager->GetRoot().Path : Folder;
}

// Parses at most once with success. Loaded is set only after Load() returns, so a failed file is
// tried again on the next call. A missing file, an XML error and a rule broken in the parser all
// become the same exception.
void PPattern::EnsureLoaded()
{
    if (Loaded)
        return;
    try {
        Load();
    } catch (const std::exception&) {
        throw EIllegal_XML_DOC();
    }
    Loaded = true;
}

// Collects everything in local variables and moves it into the members at the end, so a file that
// fails halfway leaves the pattern's previous contents in place.
void PPattern::Load()
{
    XmlDocument document = XmlDocument::LoadFromFile(Folder / FileName);
    const XmlElement root = document.DocumentElement();
    if (!root || root.LocalName() != "PATTERN" || !root.Prefix().empty())
        Invalid();
    std::string help = RequiredAttribute(root, "help");
    std::string scriptFile = RequiredAttribute(root, "script");
    std::string description;
    if (const XmlElement element = root.FindChild("DESCRIPTION"))
        description = PlainText(element);

    std::vector<std::unique_ptr<PPatternParameter>> parameters;
    if (const XmlElement list = root.FindChild("PARAMETERS")) {
        // Every node in the list is a parameter: a comment or instruction there breaks the file.
        const std::vector<XmlElement> children = list.Children();
        if (list.LeadingChildElements().size() != children.size()
            || (list.Text() && !Trim(*list.Text()).empty()))
            Invalid();
        for (const XmlElement& node : children)
            parameters.push_back(ReadParameter(node));
    }
    HelpFile = std::move(help);
    ScriptFile = std::move(scriptFile);
    Description = std::move(description);
    FParameters = std::move(parameters);
}

PPatternManager::PPatternManager()
    : FRoot(std::make_unique<PPatternFolder>())
{
}

bool PPatternManager::Load(const std::filesystem::path& libraryFolder)
{
    // Discards the earlier tree even when the repository turns out to be missing, so pointers to
    // its patterns must not be kept across a call.
    FRoot->Clear();
    const std::filesystem::path repository = libraryFolder / kRepositoryFolder;
    std::error_code error;
    if (!std::filesystem::is_directory(repository, error))
        return false;
    FRoot->Path = repository;
    FRoot->Name = kRepositoryFolder;
    Scan(repository, *FRoot, true, 0);
    return true;
}

// Only the call for the repository itself has createFolders set, so its direct subfolders become
// tree folders and all deeper levels add to them. A file A/B/x.pat appears in folder A, while its
// pattern's Folder is still the path of A/B.
void PPatternManager::Scan(
    const std::filesystem::path& path, PPatternFolder& folder, bool createFolders, int depth)
{
    if (depth > kMaxScanDepth)
        return;
    std::vector<std::filesystem::directory_entry> entries;
    std::error_code error;
    // The overloads with an error code do not throw: an unreadable directory ends the loop, and
    // the entries gathered so far are used.
    for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    // A stable order whatever the file system's: by name, letter case ignored.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        const std::string x = Upper(a.path().filename().string());
        const std::string y = Upper(b.path().filename().string());
        // Names that differ only in letter case fall back to the exact comparison; otherwise
        // "a.pat" and "A.pat" could come in either order.
        return x != y ? x < y : a.path().filename() < b.path().filename();
    });
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.')
            continue; // hidden
        std::error_code statusError;
        // Looks at the entry itself and not at a link's target. Symbolic links are therefore
        // neither directory nor regular file and are skipped, which also keeps a link to a parent
        // folder from causing a loop.
        const std::filesystem::file_status status = entry.symlink_status(statusError);
        if (statusError)
            continue;
        if (std::filesystem::is_directory(status)) {
            if (createFolders) {
                auto child = std::make_unique<PPatternFolder>();
                child->Name = name;
                child->Path = entry.path();
                // The child is filled before it is added, and it is added even if no pattern was
                // found in it.
                Scan(entry.path(), *child, false, depth + 1);
                folder.Add(std::move(child));
            } else {
                Scan(entry.path(), folder, false, depth + 1);
            }
        } else if (std::filesystem::is_regular_file(status)
            && Upper(entry.path().extension().string()) == ".PAT") {
            // Records where the file is without opening it, so a malformed pattern is still listed
            // and fails only in EnsureLoaded().
            auto pattern = std::make_unique<PPattern>();
            pattern->Folder = path;
            pattern->FileName = name;
            pattern->Name = entry.path().stem().string();
            // A plain pointer back to the manager that owns the tree; it is valid only while that
            // manager stays at the same address.
            pattern->Manager = this;
            folder.Add(std::move(pattern));
        }
    }
}

} // namespace sorvik
