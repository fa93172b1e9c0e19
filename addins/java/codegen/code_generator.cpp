/*
 * Runs the Java generation: Generate walks a copy of the chosen elements and writes one source
 * file for each class, interface or enumeration that passes Refusal. For each of these the type's
 * text is built first, then the header comment, package line and imports, and the two are joined
 * and saved under a path made from the namespaces below the base package. A failure costs one
 * element, which is logged and reported, and the loop goes on. FRun holds what the run shares,
 * such as tag values, header stamps and the files taken, and exists only while Generate runs; the
 * written files are flushed as it ends.
 */
#include "addins/java/codegen/code_generator.h"

#include "addins/java/codegen/comment_text.h"
#include "addins/java/codegen/generator_run_cache.h"
#include "addins/java/messages/wendrel_messages.h"
#include "addins/kit/client/element_identity.h"
#include "addins/kit/text/file_frame.h"
#include "addins/kit/text/output_files.h"
#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/meta_class.h"
#include "automation/generated/client/profile.h"
#include "automation/generated/client/project_manager.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_namespace.h"
#include "automation/generated/client/uml_project.h"
#include "platform/files/atomic_file_writer.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <exception>

namespace wendrel {

namespace MC = MORVANE::Client;

namespace {

// JavaName drops a leading separator by erasing two characters, so a separator of another length
// needs a change there too.
constexpr std::string_view Separator = "::";

// Strips control characters as well as spaces, being every byte up to ' '. The cast to unsigned
// char keeps the bytes of non-ASCII UTF-8 letters, which may be negative as plain char, from
// counting as blanks.
std::string Trimmed(std::string_view text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return std::string(text.substr(begin, end - begin));
}

// The search resumes behind the inserted text, so a replacement that holds `from` is not replaced
// again. `from` must not be empty: it would match everywhere and the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string MetaClassName(const MC::Element& element)
{
    return element.GetMetaClass().GetName();
}

// A valid import name: not empty or blank, no "..", not ".", no "." at either end.
bool IsValidImportName(const std::string& name)
{
    // The blank test has to stay first, since front() and back() are undefined on an empty string.
    // The dots tell of unnamed elements: "::util::" becomes "util.", "::::List" becomes ".List"
    // and "::a::::b" becomes "a..b", and all three are turned down.
    const std::string trimmed = Trimmed(name);
    return !trimmed.empty() && trimmed != "." && name.find("..") == std::string::npos && name.front() != '.'
        && name.back() != '.';
}

} // namespace

// Constructor and destructor are defined here because the header only declares TGeneratorRunCache,
// and the unique_ptr holding it needs the complete type to delete it.
PCodeGenerator::PCodeGenerator() = default;

PCodeGenerator::~PCodeGenerator() = default;

void PCodeGenerator::SetApplication(MC::MorvaneApplication application)
{
    FApplication = std::move(application);
}

// Counts from 0, unlike the index given to OnGenerating and OnGenerated, which starts at 1.
const MC::UMLModelElement& PCodeGenerator::GetElement(int index) const
{
    if (index < 0 || index >= GetElementCount())
        RaiseListIndexError(index);
    return FElements.GetElements()[static_cast<size_t>(index)];
}

bool PCodeGenerator::IsInitialized() const
{
    return FApplication && FRootPackage && !FTargetDirectory.empty();
}

// The indentation settings are handed over when the writer is made; changing them on the generator
// later does not reach a writer already in use.
kit::PStringWriter PCodeGenerator::CreateWriter(int level) const
{
    kit::PStringWriter writer(
        kit::TStringWriterOptions::Java({ Msg(TWendrelMessage::ERR_CANNOT_CREATE_DIRECTORY),
            Msg(TWendrelMessage::ERR_FILE_IN_PLACE_OF_FOLDER) }));
    writer.SetUseTabs(FUseTabs);
    writer.SetIndentWidth(FIndentWidth);
    writer.SetLevel(level);
    return writer;
}

void PCodeGenerator::Log(const std::string& text) const
{
    if (OnLog)
        OnLog(text);
}

void PCodeGenerator::Generate()
{
    // Checked before FRun is made, so a generator that is not set up leaves no cache behind and
    // flushes nothing.
    if (!IsInitialized())
        throw Exception("Code generator is not initialized");
    Log(FormatMsg(TWendrelMessage::MSG_CODE_GEN_BEGIN, { GetElementCount() }));
    // What the run reads again and again is kept until it ends.
    FRun = std::make_unique<TGeneratorRunCache>(TagReader("Java"));
    FRun->JavaTags.SetKeepDefaults(true);
    // A run ended by an exception flushes without the listener, which may not throw then.
    struct TRunEnd {
        PCodeGenerator& Generator;
        // The number of exceptions in flight when the run starts. The destructor compares with it
        // rather than with zero, so a run started while another exception is unwinding still
        // counts as ended normally when the number is the same.
        const int Unwinding = std::uncaught_exceptions();
        // Destructors are noexcept by default; without noexcept(false) an exception from the flush
        // or from its listener would end the program instead of reaching Generate's caller.
        ~TRunEnd() noexcept(false)
        {
            // The cache goes however the flush ends.
            const std::unique_ptr<TGeneratorRunCache> run = std::move(Generator.FRun);
            // Written is set by SaveFile after a successful save, so a run in which each element
            // failed or wrote nothing skips the flush.
            if (!run || !run->Written)
                return;
            std::function<void()> flushing;
            if (Generator.OnFlushing && std::uncaught_exceptions() == Unwinding)
                flushing = Generator.OnFlushing;
            kit::FlushRunFiles(Generator.FTargetDirectory, flushing);
        }
    } runEnd { *this };
    // A copy: a listener may not change the list under the run.
    const std::vector<MC::UMLModelElement> elements = FElements.GetElements();
    const int total = static_cast<int>(elements.size());
    for (int index = 1; index <= total; ++index) {
        const MC::UMLModelElement& element = elements[static_cast<size_t>(index - 1)];
        if (OnGenerating)
            OnGenerating(element, total, index);
        // Declared outside the try so that the handler and OnGenerated can use them. The name is
        // still empty in the log line if GetName itself throws.
        bool succeeded = false;
        std::string name;
        // Only the work on the element is guarded. OnGenerating and OnGenerated are called outside
        // this try, so an exception from either of them ends the run.
        try {
            name = element.GetName();
            if (const std::optional<std::string> refusal = Refusal(element)) {
                Log(*refusal);
            } else {
                GenerateElement(element);
                // Also reached for kinds that have no file: a named package that passes Refusal is
                // reported as succeeded though nothing is written.
                succeeded = true;
            }
        } catch (const std::exception& error) {
            Log(FormatMsg(TWendrelMessage::ERR_CODE_GEN_ERROR, { name, error.what() }));
        }
        if (OnGenerated)
            OnGenerated(element, succeeded, total, index);
    }
    // Logged before the flush: runEnd's destructor runs on leaving the function, so OnFlushing is
    // called after this line.
    Log(Msg(TWendrelMessage::MSG_CODE_GEN_FINISH));
}

// The tests go from general to particular and the first that applies gives the message. A blank
// name refuses an element of any kind; the path tests concern classifiers only, since FilePath
// takes no other kind.
std::optional<std::string> PCodeGenerator::Refusal(const MC::UMLModelElement& element) const
{
    const std::string name = element.GetName();
    auto refused = [&](TWendrelMessage key) {
        return FormatMsg(key, { MetaClassName(element), kit::VisibleText(element.GetPathname()) });
    };
    if (Trimmed(name).empty())
        return refused(TWendrelMessage::MSG_CODE_GEN_NONAME);
    if (!element.IsKindOf("UMLClassifier"))
        return std::nullopt;
    const std::optional<std::vector<std::string>> folders = PackageFolders(element);
    if (!folders)
        return refused(TWendrelMessage::MSG_CODE_GEN_INVALID_PATH_NAME);
    // Asked before the path test so that an unnamed namespace gets its own message instead of the
    // one for an invalid path.
    if (std::any_of(folders->begin(), folders->end(), [](const std::string& f) { return f.empty(); }))
        return refused(TWendrelMessage::MSG_CODE_GEN_NAMESPACE_NONAME);
    if (kit::IsUnsafePathName(name) || std::any_of(folders->begin(), folders->end(), kit::IsUnsafePathName))
        return refused(TWendrelMessage::MSG_CODE_GEN_INVALID_PATH_NAME);
    return std::nullopt;
}

void PCodeGenerator::GenerateElement(const MC::UMLModelElement& element)
{
    // Classes, interfaces and enumerations have files; other kinds write nothing.
    const MC::UMLClass javaClass = element.As<MC::UMLClass>();
    const MC::UMLInterface javaInterface = element.As<MC::UMLInterface>();
    const MC::UMLEnumeration enumeration = element.As<MC::UMLEnumeration>();
    if (!javaClass && !javaInterface && !enumeration)
        return;
    // The type first: the names it writes may need imports of their own.
    struct TSiteEnd {
        // Clears the file's site however the element ends. It is set up before BeginFile, so an
        // exception there or in the writing leaves no site for the next element to resolve its
        // names in.
        TGeneratorRunCache* Run;
        ~TSiteEnd()
        {
            if (Run)
                Run->Site.reset();
        }
    } siteEnd { FRun.get() };
    // An element that ended with an exception may have left refused names behind, which would
    // otherwise fail this one.
    FNameRefusals.Clear();
    if (FRun)
        BeginFile(element);
    // Two writers because the order of writing is not the order in the file: `type` is filled
    // first and appended to `writer` once the prologue stands there.
    kit::PStringWriter type = CreateWriter(0);
    kit::PStringWriter writer = CreateWriter(0);
    FNameRefusals.Gather([&] {
        if (javaClass)
            WriteClass(type, javaClass);
        else if (javaInterface)
            WriteInterface(type, javaInterface);
        else
            WriteEnumeration(type, enumeration);
        WriteHeaderComment(writer, element);
        WritePackage(writer, element);
        WriteImports(writer, element);
    });
    // Every name refused fails the element, all of them told.
    FNameRefusals.RaiseAny();
    if (type.HasText()) {
        if (writer.HasText())
            writer.NewLine();
        writer.WriteLines(type);
    }
    // Comes after RaiseAny, so an element with a refused name writes no file and claims no path.
    SaveFile(writer, FilePath(element.As<MC::UMLClassifier>()), element);
}

kit::TTagReader PCodeGenerator::TagReader(std::string_view profile) const
{
    // The callback keeps `this`, so a reader must not outlive the generator. The one stored in
    // FRun goes at the end of the run.
    return kit::TTagReader(FApplication, std::string(profile),
        [this](
            kit::TTagReader::TFailure failure, const std::string& profileName, const std::string& tagName) {
            Log(FormatMsg(failure == kit::TTagReader::TFailure::CannotRead
                    ? TWendrelMessage::ERR_CANNOT_READ_TAG_VALUE
                    : TWendrelMessage::ERR_TAG_DEFINITION_NOT_DEFINED,
                { profileName, tagName }));
        });
}

template <class Read> auto PCodeGenerator::ReadTag(std::string_view profile, Read read) const
{
    // The run's reader keeps what elements without tagged values read, the same for all.
    if (FRun && profile == FRun->JavaTags.GetProfile())
        return read(FRun->JavaTags);
    // Another profile, or a read outside a run, gets a reader made for this one call, and nothing
    // it read is kept.
    return read(TagReader(profile));
}

// The path is claimed only after the save, so a failed save leaves it free for a later element.
// With a class List and an interface List in one package, the second is refused and the first
// one's file stays as written.
void PCodeGenerator::SaveFile(const kit::PStringWriter& writer, const std::filesystem::path& path,
    const MC::UMLModelElement& element) const
{
    // The whole path as the system reads it; and a file the run wrote for another element
    // stays that element's.
    if (kit::HasControlCharacter(path.native()))
        throw Exception(FormatMsg(TWendrelMessage::MSG_CODE_GEN_INVALID_PATH_NAME,
            { MetaClassName(element), kit::VisibleText(path.native()) }));
    if (FRun)
        if (const std::optional<std::string> owner = FRun->Files.OwnerOf(path))
            throw Exception(FormatMsg(TWendrelMessage::ERR_FILE_NAME_CLASH, { path.string(), *owner }));
    // The flush is put off to the end of the run, where FlushRunFiles is called for the same
    // target folder.
    writer.SaveToFile(path, true, kit::TSaveFlush::AtRunEnd, FTargetDirectory);
    if (FRun) {
        FRun->Written = true;
        FRun->Files.Claim(path, element.GetPathname());
    }
}

std::string PCodeGenerator::ReadTagString(const MC::ExtensibleModel& element, std::string_view profile,
    std::string_view set, std::string_view tag) const
{
    return ReadTag(
        profile, [&](const kit::TTagReader& reader) { return reader.ReadString(element, set, tag); });
}

bool PCodeGenerator::ReadTagBoolean(const MC::ExtensibleModel& element, std::string_view profile,
    std::string_view set, std::string_view tag) const
{
    return ReadTag(
        profile, [&](const kit::TTagReader& reader) { return reader.ReadBoolean(element, set, tag); });
}

int32_t PCodeGenerator::ReadTagInteger(const MC::ExtensibleModel& element, std::string_view profile,
    std::string_view set, std::string_view tag) const
{
    return ReadTag(
        profile, [&](const kit::TTagReader& reader) { return reader.ReadInteger(element, set, tag); });
}

std::string PCodeGenerator::RelativePath(const MC::UMLModelElement& element) const
{
    // By the chain of owners rather than by cutting the path name: exact even for names that
    // hold the separator, and never a part of another element's path.
    std::vector<std::string> names;
    bool belowRoot = false;
    // The base package is looked for before a name is taken, so its own name never enters the path
    // and the base package itself gives an empty one. For List in util below the base package the
    // names gathered are List, util, and are joined backwards to "::util::List".
    for (MC::UMLModelElement current = element; current;) {
        if (FRootPackage && current.IsSameObject(FRootPackage)) {
            belowRoot = true;
            break;
        }
        MC::UMLNamespace owner = current.GetNamespace();
        if (!owner)
            break; // the project, whose name is no part of a Java name
        names.push_back(current.GetName());
        current = owner;
    }
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        // The leading separator marks a path below the base package; one from outside starts with
        // its first name, as in "Other::List".
        if (belowRoot || name != names.rbegin())
            path += Separator;
        path += *name;
    }
    return path;
}

std::string PCodeGenerator::JavaName(std::string_view path)
{
    std::string name(path);
    // A bare "::", the path of an unnamed element directly below the base package, is left whole
    // and becomes ".", which IsValidImportName turns down.
    if (name.size() > 2 && name.starts_with(Separator))
        name.erase(0, 2);
    ReplaceAll(name, Separator, ".");
    return name;
}

std::optional<std::vector<std::string>> PCodeGenerator::PackageFolders(
    const MC::UMLModelElement& element) const
{
    // Starts at the owner, so the element's own name is not included, but enclosing classifiers
    // are: a type inside class Outer gets a folder Outer. An element directly in the base package
    // gives an empty list, which is not the same as nothing, the answer for one outside it.
    std::vector<std::string> folders;
    for (MC::UMLNamespace owner = element.GetNamespace(); owner; owner = owner.GetNamespace()) {
        if (owner.IsSameObject(FRootPackage)) {
            std::reverse(folders.begin(), folders.end());
            return folders;
        }
        folders.push_back(owner.GetName());
    }
    return std::nullopt;
}

std::filesystem::path PCodeGenerator::FilePath(const MC::UMLClassifier& classifier) const
{
    std::filesystem::path path(FTargetDirectory);
    // Expects names that passed Refusal: appending an absolute path with /= would discard the
    // target folder. Refusal also turns away classifiers outside the base package, for which the
    // fallback here gives a file directly in the target folder. List in util gives util/List.java
    // below it.
    for (const std::string& folder : PackageFolders(classifier).value_or(std::vector<std::string>()))
        path /= folder;
    path /= classifier.GetName() + ".java";
    return path;
}

MC::UMLPackage PCodeGenerator::EnclosingPackage(const MC::UMLModelElement& element)
{
    for (MC::UMLNamespace owner = element.GetNamespace(); owner; owner = owner.GetNamespace()) {
        // Packages are classifiers too: asked first.
        if (MC::UMLPackage package = owner.As<MC::UMLPackage>())
            return package;
        if (!owner.IsKindOf("UMLClassifier"))
            return {};
    }
    return {};
}

void PCodeGenerator::WriteHeaderComment(kit::PStringWriter& writer, const MC::UMLModelElement& element) const
{
    if (FHeaderComment.empty())
        return;
    // The project's texts and the date, the same in every file of a run.
    std::optional<THeaderStamps> stamps;
    // During a run the stamps are stored in FRun for the files that follow; outside one they last
    // for this call, in the local variable.
    std::optional<THeaderStamps>& run = FRun ? FRun->Stamps : stamps;
    const auto value = [&](kit::THeaderStamp stamp) -> std::string {
        // The file and element names differ from file to file, so they are answered before the
        // stored stamps are looked at.
        if (stamp == kit::THeaderStamp::FileName) {
            const MC::UMLClassifier classifier = element.As<MC::UMLClassifier>();
            return classifier ? FilePath(classifier).string() : std::string("Unexpected element");
        }
        if (stamp == kit::THeaderStamp::ElementName)
            return element.GetName();
        // Read when the template first asks for one of these texts, then all together. They are
        // gathered in `read` first, so an exception halfway leaves nothing stored and the next
        // file tries again. Without an open project the texts stay empty and only the date is set.
        if (!run) {
            THeaderStamps read;
            if (const MC::UMLProject project = FApplication.GetProjectManager().GetProject()) {
                read.Title = project.GetTitle();
                read.Company = project.GetCompany();
                read.Author = project.GetAuthor();
                read.Copyright = project.GetCopyright();
            }
            read.Date = kit::TodayShortDate();
            run = std::move(read);
        }
        switch (stamp) {
        case kit::THeaderStamp::ProjectTitle:
            return run->Title;
        case kit::THeaderStamp::Date:
            return run->Date;
        case kit::THeaderStamp::Company:
            return run->Company;
        case kit::THeaderStamp::Author:
            return run->Author;
        default:
            return run->Copyright;
        }
    };
    kit::WriteHeaderComment(writer, HeaderCommentText(kit::StampHeaderComment(FHeaderComment, value)));
}

void PCodeGenerator::WritePackage(kit::PStringWriter& writer, const MC::UMLModelElement& element) const
{
    // Looks at the direct owner only: an element inside a classifier gets no package line, nor
    // does one directly in the base package, which belongs to Java's unnamed package. For io
    // inside util the line is "package util.io;".
    const MC::UMLNamespace owner = element.GetNamespace();
    const MC::UMLPackage package = owner ? owner.As<MC::UMLPackage>() : MC::UMLPackage();
    if (!package || package.IsSameObject(FRootPackage))
        return;
    const std::string name = JavaName(RelativePath(package));
    CheckJavaName(name, package, TJavaName::Dotted);
    if (writer.HasText())
        writer.NewLine();
    writer.WriteLineFmt("package %s;", name);
}

void PCodeGenerator::WriteImports(kit::PStringWriter& writer, const MC::UMLModelElement& element) const
{
    if (writer.HasText())
        writer.NewLine();
    const auto importsOf = [&](const MC::UMLModelElement& client) {
        for (const MC::UMLModelElement& supplier : ImportedElements(client)) {
            const bool isPackage = static_cast<bool>(supplier.As<MC::UMLPackage>());
            const std::string name = JavaName(RelativePath(supplier));
            // An import without a usable name is logged and left out while the element goes on; a
            // name refused by CheckJavaName below fails the whole element.
            if (!IsValidImportName(name)) {
                Log(FormatMsg(TWendrelMessage::MSG_CODE_GEN_IMPORT_NONAME,
                    { MetaClassName(supplier), supplier.GetPathname() }));
                continue;
            }
            CheckJavaName(name, supplier, TJavaName::Dotted);
            writer.WriteLineFmt(isPackage ? "import %s.*;" : "import %s;", name);
        }
    };
    // The imports drawn on the owning package are written into the file of each type directly in
    // it, ahead of the type's own.
    const MC::UMLNamespace owner = element.GetNamespace();
    if (owner && owner.As<MC::UMLPackage>())
        importsOf(owner);
    importsOf(element);
    // The imports of the source the model holds no dependency for, then the types the file's
    // names reach only through an import.
    if (FRun && FRun->Site && FRun->Site->ElementId == kit::IdentityOf(element)) {
        // Only for the element the current file was begun for; for another element the model's
        // dependencies are all that is written. AddedImports has to be complete by now, which is
        // why GenerateElement writes the type before the imports.
        for (const std::string& line : FRun->Site->KeptImports)
            writer.WriteLineFmt("import %s;", line);
        for (const std::string& name : FRun->Site->AddedImports)
            writer.WriteLineFmt("import %s;", name);
    }
}

} // namespace wendrel
