/*
 * Turns chosen model elements into C# source, with one file per element or a single file named
 * after the base package. Generate resets the state of the run and passes the elements one by one
 * to GenerateElement, which checks names, finds the outer type that holds a nested one and writes
 * through FWriter. An element that fails with an exception is logged and the run goes on. In
 * single-file mode, finished lines and using directives gather in FBodyLines and FSingleFileUsings
 * until SaveSingleFile joins them. Application, target directory and base package must be set
 * first.
 */
#include "addins/csharp/codegen/code_generator.h"

#include "addins/csharp/codegen/type_naming.h"
#include "addins/csharp/messages/dellaq_messages.h"
#include "addins/kit/client/element_identity.h"
#include "addins/kit/model_builder/model_builder_exceptions.h"
#include "addins/kit/text/file_frame.h"
#include "addins/kit/text/identifiers.h"
#include "addins/kit/text/output_files.h"
#include "automation/generated/client/meta_class.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_namespace.h"
#include "automation/generated/client/uml_project.h"
#include "nls/messages/message_table.h"
#include "platform/files/atomic_file_writer.h"
#include "platform/files/file_io.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <system_error>

namespace dellaq {

namespace MC = MORVANE::Client;
namespace fs = std::filesystem;
using M = TDellaqMessage;

namespace {

constexpr const char* Profile = "CSharp";

std::string Trimmed(const std::string& text)
{
    // The cast keeps the bytes of UTF-8 text above 127 from counting as negative, and so as blank,
    // where char is signed.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    const auto begin = std::find_if_not(text.begin(), text.end(), blank);
    // The backward search stops at begin, so a text of blanks only gives an empty string and not a
    // reversed range.
    const auto end
        = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), blank).base();
    return std::string(begin, end);
}

// Joins at most the first count names: "A", "B", "C" with count 2 and "." give "A.B". A count
// above the size is cut to the size.
std::string Joined(const std::vector<std::string>& names, size_t count, const char* separator)
{
    std::string text;
    for (size_t i = 0; i < count && i < names.size(); ++i) {
        if (i > 0)
            text += separator;
        text += names[i];
    }
    return text;
}

// The kind of element as log messages name it; an element without a metaclass goes by its class
// name.
std::string MetaClassName(const MC::UMLModelElement& element)
{
    const MC::MetaClass meta = element.GetMetaClass();
    return meta ? meta.GetName() : element.GetClassName();
}

// Whether the using lines already give the alias name `directive` defines ("Item = P.Item"): one
// alias name stands for one type in a file.
bool IsAliasTaken(const std::vector<std::string>& usings, const std::string& directive)
{
    const size_t equals = directive.find(" = ");
    if (equals == std::string::npos)
        return false;
    // Takes the " = " along, so that only a whole alias matches: "Item = P.Item" is compared by
    // "Item = ", which "ItemList = P.ItemList" does not start with. A plain namespace has no " = "
    // and has left above.
    const std::string_view alias(directive.data(), equals + 3);
    return std::any_of(
        usings.begin(), usings.end(), [&](const std::string& written) { return written.starts_with(alias); });
}

kit::TFolderErrorTexts FolderErrorTexts()
{
    return { Msg(M::ERR_CANNOT_CREATE_DIRECTORY), Msg(M::ERR_FILE_IN_PLACE_OF_FOLDER) };
}

} // namespace

PCodeGenerator::PCodeGenerator()
    : FWriter(kit::TStringWriterOptions::CSharp(FolderErrorTexts()))
    , FRunFiles(std::make_unique<kit::TRunFiles>())
{
}

PCodeGenerator::~PCodeGenerator() = default;

void PCodeGenerator::SetApplication(MC::MorvaneApplication application)
{
    FApplication = std::move(application);
}

// The directory is only tested for being named, not for being there.
bool PCodeGenerator::IsInitialized() const
{
    return FApplication && !FTargetDirectory.empty() && FRootPackage;
}

void PCodeGenerator::Log(const std::string& text)
{
    if (OnLog)
        OnLog(*this, text);
}

void PCodeGenerator::Progress(const MC::UMLModelElement& element, TProgressState state, int total, int index)
{
    if (OnProgress)
        OnProgress(*this, element, state, total, index);
}

// Runs the whole generation on the calling thread's stack, with all run state reset first so that
// nothing of an earlier run gets into this one.
void PCodeGenerator::Generate()
{
    // A cancel that is already set ends the call silently, before the check that would throw for a
    // generator not set up.
    if (FCancelled)
        return;
    if (!IsInitialized())
        throw kit::ENotInitialized(Msg(M::ERR_CODE_GEN_NOT_INITIALIZED));
    FTags = std::make_unique<kit::TTagReader>(FApplication, Profile,
        [this](kit::TTagReader::TFailure failure, const std::string& profile, const std::string& tag) {
            Log(FormatMsg(failure == kit::TTagReader::TFailure::CannotRead
                    ? M::ERR_CANNOT_READ_TAG_VALUE
                    : M::ERR_TAG_DEFINITION_NOT_DEFINED,
                { profile, tag }));
        });
    FTags->SetSilent(FOptions.CreateWithNoProfile);
    const kit::TKeptTagDefaults keptTags(FTags.get());
    FWriter.Clear();
    FHeadLines.clear();
    FSingleFileUsings.clear();
    FBodyLines.clear();
    // The cached names are relative to the base package, which may have changed since the last
    // run; the type naming below is rebuilt from it for the same reason.
    FNamesId.clear();
    FNaming = std::make_unique<TTypeNaming>(FRootPackage);
    FTypeParameters.reset();
    FContext = {};
    FRunFiles->Clear();
    FRunSaved = false;
    FHoldersWritten.clear();
    FGlobalNames.reset();
    // The files are flushed to disk together when the run ends, however it ends: a flush per
    // file would cost far more than the generation. A run ended by an exception flushes
    // without the listener, which may not throw then.
    struct TRunEnd {
        PCodeGenerator& Generator;
        // Compared with the count at destruction to tell whether this run is being left by an
        // exception. Testing for zero would misjudge a run started while another exception is
        // already unwinding.
        const int Unwinding = std::uncaught_exceptions();
        // Destructors are noexcept by default, and an exception from the flush or the listener
        // would then end the program instead of reaching the caller of Generate.
        ~TRunEnd() noexcept(false)
        {
            // Nothing was saved, so there is nothing to flush, as after a run where each element
            // failed.
            if (!Generator.FRunSaved)
                return;
            std::function<void()> flushing;
            if (Generator.OnFlushing && std::uncaught_exceptions() == Unwinding)
                flushing = [this] { Generator.OnFlushing(Generator); };
            kit::FlushRunFiles(Generator.FTargetDirectory, flushing);
        }
    } runEnd { *this };

    const int total = GetElementCount();
    if (!FOptions.OneFilePerElement) {
        const std::string rootName = FRootPackage.GetName();
        if (Trimmed(rootName).empty())
            Log(FormatMsg(
                M::MSG_CODE_GEN_NONAME, { MetaClassName(FRootPackage), FRootPackage.GetPathname() }));
        else if (kit::IsUnsafePathName(rootName))
            Log(FormatMsg(M::ERR_UNSAFE_FILE_NAME, { kit::VisibleText(rootName) }));
        // The base package's name becomes the file's name here, so without a usable one no element
        // can be written. Each is reported as failed, so that a listener counting elements still
        // hears of all of them.
        if (Trimmed(rootName).empty() || kit::IsUnsafePathName(rootName)) {
            for (int index = 1; index <= total; ++index)
                Progress(FElements.GetElements()[static_cast<size_t>(index - 1)], TProgressState::Failed,
                    total, index);
            return;
        }
        WriteHeaderComment(FRootPackage);
        // The comment is set aside because the using directives that follow it in the file are
        // known only after the last element. Clearing the writer keeps it out of the first
        // element's lines.
        FHeadLines = FWriter.GetLines();
        FWriter.Clear();
    }

    for (int index = 1; index <= total; ++index) {
        // A cancel takes effect between elements: the one being written is finished, and files
        // already saved stay.
        if (FCancelled)
            return;
        GenerateElement(FElements.GetElements()[static_cast<size_t>(index - 1)], total, index);
    }

    if (!FOptions.OneFilePerElement) {
        // A cancel during the last element comes after the loop's own test; it is caught here, so
        // that a cancelled run leaves no single file.
        if (FCancelled)
            return;
        SaveSingleFile();
    }
    Log(Msg(M::MSG_CODE_GEN_FINISH));
}

namespace {

// A type whose body holds the types nested in it: a class, a struct or an interface (a delegate
// has no body).
bool WritesNestedTypes(const MC::UMLModelElement& element)
{
    // The test for an empty element comes first because TextHolder passes in an owner that may not
    // exist.
    if (element && element.IsKindOf("UMLInterface"))
        return true;
    return element && element.IsKindOf("UMLClass") && element.GetStereotypeName() != "CSharpDelegate";
}

// The types that can be nested in another one's text. A delegate is a UMLClass and counts here,
// though WritesNestedTypes refuses it: it may lie inside a class, but nothing lies inside it.
bool IsWrittenType(const MC::UMLModelElement& element)
{
    return element.IsKindOf("UMLClass") || element.IsKindOf("UMLInterface")
        || element.IsKindOf("UMLEnumeration");
}

} // namespace

// Climbs from a type to the outermost type around it. For Inner in class Outer in class Top in
// package P it goes through Outer to Top and stops at P, giving Top. A type directly in a package,
// and a package itself, are their own holders.
MC::UMLModelElement PCodeGenerator::TextHolder(const MC::UMLModelElement& element)
{
    MC::UMLModelElement holder = element;
    // Namespaces form a tree; the bound only guards against a model that says otherwise.
    for (int depth = 0; depth < 1000 && IsWrittenType(holder); ++depth) {
        const MC::UMLNamespace owner = holder.GetNamespace();
        if (!WritesNestedTypes(owner))
            break;
        holder = owner;
    }
    return holder;
}

// Writes one chosen element and reports its way: Taken, Producing, Produced, Finished. Names that
// fail the first checks give Failed without Taken, and an element of a kind not written here gives
// Taken and Finished only. Progress is reported for the chosen element even when the text written
// is that of its outer type.
void PCodeGenerator::GenerateElement(const MC::UMLModelElement& chosen, int total, int index)
{
    std::string name;
    // A type nested in a class is written inside it: chosen alone, it brings that class's text,
    // once, unless the class comes with the run anyway.
    MC::UMLModelElement element = chosen;
    bool heldElsewhere = false;
    try {
        name = chosen.GetName();
        if (Trimmed(name).empty()) {
            Log(FormatMsg(M::MSG_CODE_GEN_NONAME, { MetaClassName(chosen), chosen.GetPathname() }));
            Progress(chosen, TProgressState::Failed, total, index);
            return;
        }
        element = TextHolder(chosen);
        // With two types nested in a class that was not chosen, the first writes the class and
        // enters it in FHoldersWritten; the second finds it there and writes nothing. A chosen
        // class is left to its own turn, whether that came before or is still to come.
        if (!element.IsSameObject(chosen))
            heldElsewhere = FElements.Contains(element) || FHoldersWritten.contains(kit::IdentityOf(element));
        const bool classifier = element.IsKindOf("UMLClassifier");
        const bool package = element.IsKindOf("UMLPackage");
        if (classifier || package) {
            const std::vector<std::string> names = RelativeNames(element);
            // Checks the names above the element, leaving out the last, which is the element's
            // own. An unnamed package between would give a namespace like "A..B".
            for (size_t i = 0; i + 1 < names.size(); ++i)
                if (Trimmed(names[i]).empty()) {
                    Log(FormatMsg(
                        M::MSG_CODE_GEN_NAMESPACE_NONAME, { MetaClassName(chosen), chosen.GetPathname() }));
                    Progress(chosen, TProgressState::Failed, total, index);
                    return;
                }
            // Names become folders and files for packages, and for classifiers in their own files.
            if (package || FOptions.OneFilePerElement)
                for (const std::string& part : names)
                    if (kit::IsUnsafePathName(part)) {
                        Log(FormatMsg(M::ERR_UNSAFE_FILE_NAME, { kit::VisibleText(part) }));
                        Progress(chosen, TProgressState::Failed, total, index);
                        return;
                    }
        }
    } catch (const std::exception& error) {
        Log(FormatMsg(M::ERR_CODE_GEN_ERROR, { name, error.what() }));
        Progress(chosen, TProgressState::Failed, total, index);
        return;
    }

    Progress(chosen, TProgressState::Taken, total, index);
    // Remembers how many directives there were before this element. New ones are only appended, so
    // cutting back to this size removes just its own: with 3 before and 2 added, a failure leaves
    // the first 3.
    const size_t usings = FSingleFileUsings.size();
    try {
        const bool ownFile = FOptions.OneFilePerElement;
        bool produced = true;
        if (!heldElsewhere) {
            // Names are checked before the first line is written, and refusals are collected so
            // that one call raises them together. A type held elsewhere skips this, as its text is
            // not written in this turn.
            kit::TNameRefusals refusals;
            CheckNames(element, refusals);
            refusals.RaiseAny();
        }
        if (heldElsewhere) {
            // Its text is its outer class's.
            Progress(chosen, TProgressState::Producing, total, index);
        } else if (const auto interface = element.As<MC::UMLInterface>()) {
            Progress(chosen, TProgressState::Producing, total, index);
            if (ownFile)
                WriteHeaderComment(element);
            WriteInterface(interface, false);
        } else if (const auto cls = element.As<MC::UMLClass>()) {
            Progress(chosen, TProgressState::Producing, total, index);
            if (ownFile)
                WriteHeaderComment(element);
            WriteClass(cls, false);
        } else if (const auto enumeration = element.As<MC::UMLEnumeration>()) {
            Progress(chosen, TProgressState::Producing, total, index);
            if (ownFile)
                WriteHeaderComment(element);
            WriteEnumeration(enumeration, false);
        } else if (element.As<MC::UMLPackage>()) {
            Progress(chosen, TProgressState::Producing, total, index);
            // A package makes a folder and no text, in single-file mode too, which is why its
            // names are checked as path names in both modes.
            MakePackageFolder(element);
        } else {
            produced = false;
        }
        // Entered only after the writing went through: if the outer class failed, the next type
        // nested in it tries again.
        if (!element.IsSameObject(chosen))
            FHoldersWritten.insert(kit::IdentityOf(element));
        if (!ownFile) {
            // The lines join the body only when the element is complete, so a failure before this
            // point has nothing to take out of FBodyLines.
            std::vector<std::string> lines = FWriter.GetLines();
            FBodyLines.insert(FBodyLines.end(), std::make_move_iterator(lines.begin()),
                std::make_move_iterator(lines.end()));
            FWriter.Clear();
        }
        if (produced)
            Progress(chosen, TProgressState::Produced, total, index);
        Progress(chosen, TProgressState::Finished, total, index);
    } catch (const std::exception& error) {
        // What the element wrote so far goes with it: no half type in a file.
        FWriter.Clear();
        FSingleFileUsings.resize(usings);
        Log(FormatMsg(M::ERR_CODE_GEN_ERROR, { name, error.what() }));
        Progress(chosen, TProgressState::Failed, total, index);
    }
}

// The names from just below the base package down to the element itself. With base package P, a
// class Item in P.Sub gives "Sub", "Item"; the base package itself gives an empty list, which
// callers have to expect.
std::vector<std::string> PCodeGenerator::RelativeNames(const MC::UMLModelElement& element)
{
    // The last result is kept by GUID, since one element's names are asked for several times in a
    // row. An element without a GUID is worked out each time, as an empty id would match the
    // cleared cache.
    const std::string id = element.GetGuid();
    if (!id.empty() && id == FNamesId)
        return FNames;
    std::vector<std::string> names;
    MC::UMLModelElement current = element;
    while (current && !current.IsSameObject(FRootPackage)) {
        names.push_back(current.GetName());
        current = current.GetNamespace();
    }
    // Not below the base package: named from below the project down.
    if (!current && !names.empty())
        names.pop_back();
    std::reverse(names.begin(), names.end());
    FNamesId = id;
    FNames = names;
    return names;
}

std::string PCodeGenerator::NamespaceName(const MC::UMLModelElement& element)
{
    const std::vector<std::string> names = RelativeNames(element);
    return Joined(names, names.size(), ".");
}

// The namespace a type is declared in, its own name left off: "A", "B", "Item" give "A.B". A type
// directly below the base package gets an empty text, which means no namespace block. The test for
// an empty list keeps size() - 1 from wrapping round.
std::string PCodeGenerator::TypeNamespace(const MC::UMLModelElement& element)
{
    const std::vector<std::string> names = RelativeNames(element);
    return names.empty() ? std::string() : Joined(names, names.size() - 1, ".");
}

// Throws at the first name that may not be a folder or file name, so callers run it before they
// build a path from the names.
void PCodeGenerator::CheckPathNames(const std::vector<std::string>& names) const
{
    for (const std::string& name : names)
        if (kit::IsUnsafePathName(name))
            throw Exception(FormatMsg(M::ERR_UNSAFE_FILE_NAME, { kit::VisibleText(name) }));
}

// Maps the names to folders and a file: "A", "B", "Item" give A/B/Item below the target directory,
// with FFileExtension added. For the base package itself the list is empty and its own name is
// used.
fs::path PCodeGenerator::FilePath(const MC::UMLModelElement& classifier)
{
    const std::vector<std::string> names = RelativeNames(classifier);
    CheckPathNames(names);
    fs::path path(FTargetDirectory);
    for (size_t i = 0; i + 1 < names.size(); ++i)
        path /= names[i];
    path /= (names.empty() ? classifier.GetName() : names.back()) + FFileExtension;
    // The whole path as the system reads it.
    if (kit::HasControlCharacter(path.native()))
        throw Exception(FormatMsg(M::ERR_UNSAFE_FILE_NAME, { kit::VisibleText(path.native()) }));
    return path;
}

// Builds the folder path from the package's names; the base package has none and so stands for the
// target directory. The link test must come before MakeFolder, which would otherwise already have
// created folders behind the link.
void PCodeGenerator::MakePackageFolder(const MC::UMLModelElement& package)
{
    const std::vector<std::string> names = RelativeNames(package);
    CheckPathNames(names);
    fs::path folder(FTargetDirectory);
    for (const std::string& name : names)
        folder /= name;
    // A package's folder reached through a link that leads out of the target folder would take
    // the run's files wherever the link points.
    if (const fs::path link = LinkLeadingOutside(folder, FTargetDirectory); !link.empty())
        throw Exception(FormatMessageText(TMessageKey::ERR_LINK_LEADS_OUTSIDE_FOLDER, { link.string() }));
    kit::MakeFolder(folder, FolderErrorTexts());
}

std::string PCodeGenerator::ReadTagString(
    const MC::ExtensibleModel& element, const char* set, const char* tag)
{
    // The tag reader exists only once Generate has created it. Before that, this and the two
    // readers below give empty, false and 0.
    return FTags ? FTags->ReadString(element, set, tag) : std::string();
}

bool PCodeGenerator::ReadTagBoolean(const MC::ExtensibleModel& element, const char* set, const char* tag)
{
    return FTags && FTags->ReadBoolean(element, set, tag);
}

int PCodeGenerator::ReadTagInteger(const MC::ExtensibleModel& element, const char* set, const char* tag)
{
    return FTags ? FTags->ReadInteger(element, set, tag) : 0;
}

std::string PCodeGenerator::Stamped(const std::string& fileName, const std::string& elementName)
{
    // The project is passed as a function, so the application is asked for it only if the stamping
    // calls for it.
    return kit::StampFileHeader(
        FOptions.HeaderComment, [this] { return FApplication.GetProject(); }, FDateText, fileName,
        elementName);
}

void PCodeGenerator::EnsureWriter()
{
    // The writer thinks in tabs and the option in spaces, hence the negation. Changed options
    // reach FWriter only when this method runs.
    FWriter.SetUseTabs(!FOptions.UseSpaces);
    FWriter.SetIndentWidth(FOptions.IndentWidth);
}

void PCodeGenerator::WriteHeaderComment(const MC::UMLModelElement& element)
{
    const std::string name = element.GetName();
    // In single-file mode the base package's comment must name the file SaveSingleFile will write,
    // which is its name with the extension. Otherwise the name comes from FilePath, which throws
    // for names that cannot be a path.
    const std::string fileName = element.IsSameObject(FRootPackage) && !FOptions.OneFilePerElement
        ? name + FFileExtension
        : FilePath(element).filename().string();
    kit::WriteHeaderComment(FWriter, Stamped(fileName, name));
}

// Gathers directives from the "import" dependencies of the owning package first, then of the
// element. The owner's aliases therefore win when both define the same alias name.
void PCodeGenerator::CollectUsings(const MC::UMLModelElement& element, std::vector<std::string>& usings)
{
    const MC::UMLNamespace owner = element.GetNamespace();
    const auto consider = [&](const MC::UMLDependency& dependency) {
        if (dependency.GetStereotypeName() != "import")
            return;
        const MC::UMLModelElement supplier = dependency.GetSupplier();
        if (!supplier || !(supplier.IsKindOf("UMLClassifier") || supplier.IsKindOf("UMLPackage")))
            return;
        const std::string name = NamespaceName(supplier);
        const std::string trimmed = Trimmed(name);
        // Rejects a name with an empty part: "A..B" has one in the middle, ".B" and "A." at the
        // ends. The empty test stands before front() and back(), which need at least one
        // character.
        const bool valid = name.find("..") == std::string::npos && !trimmed.empty() && trimmed != "."
            && name.front() != '.' && name.back() != '.';
        if (!valid)
            Log(FormatMsg(M::MSG_CODE_GEN_IMPORT_NONAME,
                { owner ? MetaClassName(owner) : MetaClassName(element), supplier.GetPathname() }));
        else if (supplier.IsKindOf("UMLPackage"))
            usings.push_back(CSharpDottedName(name));
        else {
            // C# imports a single type only under an alias, which may not be a name the global
            // namespace declares nor a generic type without its type arguments; the code names
            // the type in full anyway.
            const std::string aliasName = CSharpIdentifier(supplier.GetName());
            // For a type Item in P this gives "Item = P.Item". It is dropped without a log line
            // when the alias is taken, clashes with a global name or stands for a generic type.
            std::string alias = aliasName + " = " + CSharpDottedName(name);
            if (!IsAliasTaken(usings, alias) && !GlobalNames().contains(aliasName)
                && TypeParametersOf(supplier.As<MC::UMLClassifier>()).Names.empty())
                usings.push_back(std::move(alias));
        }
    };
    if (owner && owner.IsKindOf("UMLPackage"))
        for (const MC::UMLDependency& dependency : owner.ClientDependencies())
            consider(dependency);
    for (const MC::UMLDependency& dependency : element.ClientDependencies())
        consider(dependency);
}

// The names declared directly in the base package, which are the global ones in the generated
// code. They are collected at the first call and kept for the run; Generate clears them, since
// package and model may differ next time.
const std::unordered_set<std::string>& PCodeGenerator::GlobalNames()
{
    if (!FGlobalNames) {
        std::unordered_set<std::string> names;
        for (const MC::UMLModelElement& owned : FRootPackage.As<MC::UMLNamespace>().OwnedElements()) {
            if (owned.IsKindOf("UMLPackage")) {
                // A dotted package name declares its first part.
                const std::string name = owned.GetName();
                // Package "A.B" declares A. Without a dot, find returns npos and substr keeps the
                // whole name.
                names.insert(CSharpIdentifier(name.substr(0, name.find('.'))));
            } else if (const auto type = owned.As<MC::UMLClassifier>(); type && IsWrittenType(type)) {
                names.insert(DeclaredName(type));
            }
        }
        FGlobalNames = std::move(names);
    }
    return *FGlobalNames;
}

// Writes what stands before a type: directives, documentation and the opening of its namespace. In
// single-file mode the directives are only gathered, because C# wants them ahead of all namespaces
// in the file, and elements still to come may add more.
void PCodeGenerator::WriteFileHead(const MC::UMLModelElement& element)
{
    std::vector<std::string> usings;
    CollectUsings(element, usings);
    if (FOptions.OneFilePerElement) {
        for (const std::string& name : usings)
            FWriter.WriteLine("using " + name + ";");
        if (!usings.empty())
            FWriter.NewLine();
    } else {
        // Namespaces are compared as whole text and aliases by alias name, so the first alias of a
        // name stays and a later one for another type is left out.
        for (std::string& name : usings)
            if (std::find(FSingleFileUsings.begin(), FSingleFileUsings.end(), name) == FSingleFileUsings.end()
                && !IsAliasTaken(FSingleFileUsings, name))
                FSingleFileUsings.push_back(std::move(name));
    }
    if (const MC::UMLNamespace owner = element.GetNamespace())
        WriteDocumentation(owner);
    const std::string space = TypeNamespace(element);
    // WriteFileEnd closes the brace under the same condition, so the two tests have to change
    // together or the braces no longer match.
    if (!space.empty()) {
        FWriter.Write("namespace " + CSharpDottedName(space));
        OpenBrace();
    }
    WriteDocumentation(element);
}

void PCodeGenerator::WriteFileEnd(const MC::UMLModelElement& element)
{
    if (!TypeNamespace(element).empty())
        CloseBrace();
}

// Closes an element's text: in its own file it is saved and the writer emptied for the next; in
// the single file a blank line sets it apart.
void PCodeGenerator::FinishElement(const MC::UMLModelElement& element)
{
    if (FOptions.OneFilePerElement) {
        // A file the run wrote for another element stays that element's.
        const fs::path path = FilePath(element);
        // Two elements can map to one path, such as two classes Item in the same package. The test
        // comes before saving, so the later one fails and the first one's file is not overwritten.
        if (const std::optional<std::string> owner = FRunFiles->OwnerOf(path))
            throw Exception(FormatMsg(M::ERR_FILE_NAME_CLASH, { path.string(), *owner }));
        FWriter.SaveToFile(path, true, kit::TSaveFlush::AtRunEnd, FTargetDirectory);
        // Tells the end of Generate that there is something to flush, since SaveToFile was asked
        // to leave that to the end of the run.
        FRunSaved = true;
        // Claimed only after the save succeeded, so a failed save does not block the path for
        // another element.
        FRunFiles->Claim(path, element.GetPathname());
        FWriter.Clear();
    } else {
        FWriter.NewLine();
    }
}

// Puts the file together in the order C# needs: header comment, using directives, then the types.
// It runs after the last element, when the list of directives is complete, and uses a writer of
// its own.
void PCodeGenerator::SaveSingleFile()
{
    kit::PStringWriter file(kit::TStringWriterOptions::CSharp(FolderErrorTexts()));
    for (const std::string& line : FHeadLines)
        file.WriteLine(line);
    for (const std::string& name : FSingleFileUsings)
        file.WriteLine("using " + name + ";");
    if (!FSingleFileUsings.empty())
        file.NewLine();
    for (const std::string& line : FBodyLines)
        file.WriteLine(line);
    // The same name that WriteHeaderComment put into the stamped comment; Generate has already
    // refused a blank or unusable one before any element was written.
    file.SaveToFile(fs::path(FTargetDirectory) / (FRootPackage.GetName() + FFileExtension), true,
        kit::TSaveFlush::AtRunEnd, FTargetDirectory);
    FRunSaved = true;
    FBodyLines.clear();
}

} // namespace dellaq
