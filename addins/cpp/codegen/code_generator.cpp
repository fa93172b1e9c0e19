/*
 * Turns classifiers of a UML model into C++ header and body files. Generate goes through the
 * chosen elements, and GenerateElement settles the paths of both files before it writes either. A
 * file's declarations or definitions are written before its frame, because writing them is what
 * collects the includes and forward declarations that the frame must put above them. Facts read
 * from the model are kept per element in a cache that lasts for one run, and much of the code
 * holds plain pointers into it. StartFile resets the state of the single file being written, so
 * two files can never be written interleaved.
 */
#include "addins/cpp/codegen/code_generator.h"

#include "addins/cpp/codegen/code_generator_internal.h"
#include "addins/cpp/messages/kestrum_messages.h"
#include "addins/kit/client/element_identity.h"
#include "addins/kit/model_builder/model_builder_exceptions.h"
#include "addins/kit/text/file_frame.h"
#include "addins/kit/text/output_files.h"
#include "automation/generated/client/meta_class.h"
#include "automation/generated/client/project_manager.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_namespace.h"
#include "automation/generated/client/uml_project.h"
#include "automation/generated/client/uml_template_parameter.h"
#include "platform/files/atomic_file_writer.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace kestrum {

namespace MC = MORVANE::Client;
using M = TKestrumMessage;

// ---------------------------------------------------------------------------------------------
// Shared helpers

namespace codegen {

// Whatever else the model holds becomes public, since C++ has sections for these three only.
int EffectiveVisibility(int visibility)
{
    return visibility == MORVANE::vkProtected || visibility == MORVANE::vkPrivate ? visibility
                                                                                  : MORVANE::vkPublic;
}

const char* VisibilityKeyword(int effectiveVisibility)
{
    switch (effectiveVisibility) {
    case MORVANE::vkProtected:
        return "protected";
    case MORVANE::vkPrivate:
        return "private";
    default:
        return "public";
    }
}

// Both orders name the three effective visibilities once, so a walk over the result misses no
// member whose visibility went through EffectiveVisibility.
std::vector<int> SectionOrder(TMemberOrder order)
{
    if (order == TMemberOrder::PrivateFirst)
        return { MORVANE::vkPrivate, MORVANE::vkProtected, MORVANE::vkPublic };
    return { MORVANE::vkPublic, MORVANE::vkProtected, MORVANE::vkPrivate };
}

// Compares the exact class name, so an element of a derived metaclass does not match. An empty
// reference gives false and is not asked for its name.
bool IsKind(const MC::Element& element, std::string_view className)
{
    return element && element.GetClassName() == className;
}

std::string Stereotype(const MC::ExtensibleModel& element)
{
    return element.GetStereotypeName();
}

// Joins the names with a double underscore and turns what cannot stand in an identifier into "_".
// The names "Core" and "my-List" give "_CORE__MY_LIST_H".
std::string IncludeGuard(const std::vector<std::string>& names)
{
    std::string guard = "_";
    for (size_t n = 0; n < names.size(); ++n) {
        if (n > 0)
            guard += "__";
        for (const char c : names[n]) {
            // The functions of cctype are undefined for negative values, which a plain char beyond
            // ASCII may have.
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x80 || std::isdigit(byte) || c == '_')
                guard += c; // a letter beyond ASCII is one in the class's name as well
            else if (std::isalpha(byte))
                guard += static_cast<char>(std::toupper(byte));
            else
                guard += '_';
        }
    }
    return guard + "_H";
}

std::string TemplateParameterKind(const std::string& type)
{
    if (type == "Integer")
        return "int";
    if (type == "Boolean")
        return "bool";
    if (type == "Real")
        return "float";
    if (type == "String")
        return "char*";
    if (type == "Package" || type == "Class" || type == "Interface")
        return "class";
    if (type == "Type")
        return "typename";
    // No kind at all would leave a bare name in the template head.
    if (type.empty())
        return "class";
    // Other text is taken as C++ already and passes unchanged: "unsigned" stays "unsigned".
    return type;
}

// CR LF, a lone CR and a lone LF each end one line. The text after the last break is a line too,
// even when empty: "a", CR LF, "b", LF gives "a", "b" and "", and an empty text gives one empty
// line.
std::vector<std::string> TextLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            // A string that was moved from has no specified content, so it is emptied before the
            // next line is gathered.
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    lines.push_back(std::move(line));
    return lines;
}

} // namespace codegen

using namespace codegen;

// The result type is left out, as in C++, where it does not tell two functions apart. A const
// function and its non-const twin are two different operations.
bool PCodeGenerator::TSignature::SameAs(const TSignature& other) const
{
    return Name == other.Name && Const == other.Const && Parameters == other.Parameters;
}

PCodeGenerator::TSignature PCodeGenerator::SignatureOf(const MC::UMLOperation& operation, bool fromInterface)
{
    TSignature signature;
    signature.Operation = operation;
    const std::string stereotype = Stereotype(operation);
    signature.Name = stereotype == "CppOperator" ? OperatorName(operation.GetName()) : operation.GetName();
    signature.FromInterface = fromInterface;
    signature.Structor = stereotype == "create" || stereotype == "destroy";
    signature.Destructor = stereotype == "destroy";
    signature.Const = TagFlag(operation, "CppConst", "CppConst");
    // The return parameter is no part of the signature. The others keep the model's order, because
    // SameAs compares the lists position by position.
    for (const MC::UMLParameter& parameter : operation.Parameters())
        if (parameter.GetDirectionKind() != MORVANE::pdkReturn)
            signature.Parameters.push_back(ParameterForm(parameter).WithoutOwnQualifiers().Key());
    return signature;
}

TTypeForm PCodeGenerator::ParameterForm(const MC::UMLParameter& parameter)
{
    // As the parameter list writes it: its const, the type, "&" or the pointer text.
    const auto direction = parameter.GetDirectionKind();
    // An inout or out parameter is always passed by "&"; its pointer text is then not read at all.
    const bool reference = direction == MORVANE::pdkInout || direction == MORVANE::pdkOut;
    const std::string declarators
        = reference ? std::string("&") : TagText(parameter, "CppPointer", "CppPointer");
    const std::string constant = TagFlag(parameter, "CppConst", "CppConst") ? "const " : "";
    // A classifier linked in the model wins over the type expression. Its const and declarators go
    // along as one text: a const parameter with pointer text "*" hands over "const *".
    if (const MC::UMLClassifier type = parameter.GetType_())
        return ClassifierForm(type, constant + declarators);
    std::string expression = parameter.GetTypeExpression();
    // Without this, a parameter with no type would be read from its qualifiers and declarators
    // alone.
    if (expression.empty())
        expression = "int";
    return TTypeForm::Read(constant + expression + " " + declarators, FTypeScope);
}

// The first return parameter decides and any further one is ignored; an operation without one
// gives void.
TTypeForm PCodeGenerator::ResultForm(const MC::UMLOperation& operation)
{
    for (const MC::UMLParameter& parameter : operation.Parameters())
        if (parameter.GetDirectionKind() == MORVANE::pdkReturn) {
            const std::string pointer = TagText(parameter, "CppPointer", "CppPointer");
            if (const MC::UMLClassifier type = parameter.GetType_())
                return ClassifierForm(type, pointer);
            return TTypeForm::Read(parameter.GetTypeExpression() + " " + pointer, FTypeScope);
        }
    return TTypeForm::Read("void", FTypeScope);
}

// Makes the same choice as ResultForm but gives text to be written: the classifier's bare name
// with the pointer text directly behind it, as in "Node*".
std::string PCodeGenerator::ResultText(const MC::UMLOperation& operation)
{
    for (const MC::UMLParameter& parameter : operation.Parameters())
        if (parameter.GetDirectionKind() == MORVANE::pdkReturn) {
            const MC::UMLClassifier type = parameter.GetType_();
            return (type ? FactsOf(type).Name : parameter.GetTypeExpression())
                + TagText(parameter, "CppPointer", "CppPointer");
        }
    return "void";
}

TTypeForm PCodeGenerator::ClassifierForm(const MC::UMLClassifier& type, const std::string& declarators)
{
    // A typedef may stand for any type; a union or an enumeration is no class a result may
    // narrow.
    TElementFacts& facts = FactsOf(type);
    const bool cls = facts.ClassName == "UMLClass";
    // Only a UMLClass is asked for its stereotype. The conditional makes a temporary copy, which
    // the reference keeps alive to the end of the function.
    const std::string& stereotype = cls ? StereotypeOf(facts) : std::string();
    const bool alias = cls && stereotype == "CppTypedef";
    const bool isClass = facts.ClassName == "UMLInterface" || (cls && !alias && stereotype != "CppUnion");
    return TTypeForm::OfClassifier(facts.Id, alias, isClass, declarators, FTypeScope);
}

// ---------------------------------------------------------------------------------------------
// Set-up

PCodeGenerator::PCodeGenerator()
    : FRunCache(std::make_unique<TRunCache>())
    , FRunFiles(std::make_unique<kit::TRunFiles>())
{
}

// Defined here because the unique_ptr members can only be destroyed where the types they point to
// are complete.
PCodeGenerator::~PCodeGenerator() = default;

// The old tag reader goes before a new one is made, as it belongs to the former application. With
// an empty application there is no reader, and the tag functions below answer with their empty
// values.
void PCodeGenerator::SetApplication(MC::MorvaneApplication application)
{
    FApplication = std::move(application);
    FTags.reset();
    if (FApplication)
        FTags = std::make_unique<kit::TTagReader>(FApplication, Profile,
            [this](kit::TTagReader::TFailure failure, const std::string& profile, const std::string& tag) {
                // The failure goes through Log, so one met while a header is drafted is held back
                // with that draft's other messages.
                Log(FormatMsg(failure == kit::TTagReader::TFailure::CannotRead
                        ? M::ERR_CANNOT_READ_TAG_VALUE
                        : M::ERR_TAG_DEFINITION_NOT_DEFINED,
                    { profile, tag }));
            });
}

// Generate refuses to start until all three are set; the root package is needed to tell which part
// of a path name becomes folders.
bool PCodeGenerator::IsInitialized() const
{
    return FApplication && !FTargetDirectory.empty() && FRootPackage;
}

// While a header is drafted, messages go to the draft's own list. A header may be drafted early,
// only to learn its includes, and its messages must not appear under another element.
void PCodeGenerator::Log(const std::string& text)
{
    if (FHeldLogs)
        FHeldLogs->push_back(text);
    else if (OnLog)
        OnLog(*this, text);
}

// Sends the texts through Log again, so it may only be called once FHeldLogs is reset; otherwise
// they would just be held a second time.
void PCodeGenerator::ReplayLogs(const std::vector<std::string>& logs)
{
    for (const std::string& text : logs)
        Log(text);
}

kit::PStringWriter PCodeGenerator::CreateWriter(int level) const
{
    kit::TStringWriterOptions options = kit::TStringWriterOptions::Cpp(
        { Msg(M::ERR_CANNOT_CREATE_DIRECTORY), Msg(M::ERR_FILE_IN_PLACE_OF_FOLDER) });
    options.UseTabs = FOptions.UseTabs;
    options.IndentWidth = FOptions.IndentWidth;
    kit::PStringWriter writer(options);
    writer.SetLevel(level);
    return writer;
}

// Without a tag reader a tag reads as empty text; TagFlag and TagNumber answer false and 0 in the
// same way.
std::string PCodeGenerator::TagText(
    const MC::ExtensibleModel& element, const char* set, const char* tag) const
{
    return FTags ? FTags->ReadString(element, set, tag) : std::string();
}

bool PCodeGenerator::TagFlag(const MC::ExtensibleModel& element, const char* set, const char* tag) const
{
    return FTags && FTags->ReadBoolean(element, set, tag);
}

int PCodeGenerator::TagNumber(const MC::ExtensibleModel& element, const char* set, const char* tag) const
{
    return FTags ? FTags->ReadInteger(element, set, tag) : 0;
}

// ---------------------------------------------------------------------------------------------
// File names and folders

std::string PCodeGenerator::ApplyFileNameCase(const std::string& name) const
{
    // Changes ASCII letters only, whatever the locale, so the bytes of other characters stay as
    // they are. "My List" becomes "MY LIST", "my list" or "my_list"; blanks turn into underscores
    // only under LowerWithUnderscore.
    std::string result = name;
    for (char& c : result) {
        const bool upper = c >= 'A' && c <= 'Z';
        const bool lower = c >= 'a' && c <= 'z';
        switch (FOptions.FileNameCase) {
        case TFileNameCase::AsInModel:
            break;
        case TFileNameCase::UpperCase:
            if (lower)
                c = static_cast<char>(c - 'a' + 'A');
            break;
        case TFileNameCase::LowerCase:
        case TFileNameCase::LowerWithUnderscore:
            if (upper)
                c = static_cast<char>(c - 'A' + 'a');
            if (c == ' ' && FOptions.FileNameCase == TFileNameCase::LowerWithUnderscore)
                c = '_';
            break;
        }
    }
    return result;
}

namespace {

// A file or folder name from the model must stay one name inside the target folder.
void CheckNameSegment(const std::string& segment)
{
    if (kit::IsUnsafePathName(segment))
        throw Exception(FormatMsg(M::ERR_UNSAFE_FILE_NAME, { kit::VisibleText(segment) }));
}

// A sub-folder option as folder names; "\" separates as "/" does.
std::vector<std::string> SubDirectoryNames(const std::string& text)
{
    std::vector<std::string> names;
    std::string name;
    // The added "/" closes the last name, so it needs no step of its own after the loop. Empty
    // names are dropped: "/src//gen" gives "src" and "gen", which also keeps a leading separator
    // from making the path absolute.
    for (const char c : text + "/") {
        if (c == '/' || c == '\\') {
            if (!name.empty())
                names.push_back(name);
            name.clear();
        } else {
            name += c;
        }
    }
    return names;
}

} // namespace

// The extension is added after the change of case and so stays exactly as the option spells it.
std::string PCodeGenerator::HeaderFileName(const std::string& name) const
{
    return ApplyFileNameCase(name) + FOptions.HeaderFileExt;
}

std::string PCodeGenerator::BodyFileName(const std::string& name) const
{
    return ApplyFileNameCase(name) + FOptions.BodyFileExt;
}

// Gives the names between the root package and the element, outermost first. With the root
// "Model", the path "Model::Core::List" gives just "Core": the search starts behind "Model::", and
// the last name, having no "::" after it, is left out.
std::vector<std::string> PCodeGenerator::PackageNames(const MC::UMLModelElement& element) const
{
    const std::string path = element.GetPathname();
    const std::string root = FRootPackage ? FRootPackage.GetPathname() : std::string();
    // The "::" right behind the root is checked as well, or "Model2::List" would pass for an
    // element of "Model". The root package itself is refused too, since nothing follows its name.
    if (path.size() < root.size() || path.compare(0, root.size(), root) != 0
        || path.compare(root.size(), 2, "::") != 0)
        throw Exception(FormatMsg(M::ERR_UNSAFE_FILE_NAME, { path }));
    std::vector<std::string> names;
    size_t at = root.size() + 2;
    while (true) {
        const size_t next = path.find("::", at);
        if (next == std::string::npos)
            break; // the element's own name
        names.push_back(path.substr(at, next - at));
        at = next + 2;
    }
    return names;
}

std::filesystem::path PCodeGenerator::FilePath(
    const MC::UMLModelElement& element, const std::string& subDirectory, const std::string& fileName) const
{
    std::filesystem::path path(FTargetDirectory);
    for (const std::string& name : SubDirectoryNames(subDirectory)) {
        // A ".." would lead up out of the folder the sub-directory is meant to lie in. The refusal
        // shows the whole option, not only the part at fault.
        if (name == "..")
            throw Exception(FormatMsg(M::ERR_UNSAFE_FILE_NAME, { subDirectory }));
        path /= name;
    }
    if (FOptions.NamespaceAsSubDirectory)
        for (const std::string& package : PackageNames(element)) {
            const std::string folder = ApplyFileNameCase(package);
            // The check comes after the change of case, because the changed name is the one that
            // becomes a folder.
            CheckNameSegment(folder);
            path /= folder;
        }
    CheckNameSegment(fileName);
    path /= fileName;
    // What the system is given, options included, not only the model's names.
    if (kit::HasControlCharacter(path.native()))
        throw Exception(FormatMsg(M::ERR_UNSAFE_FILE_NAME, { kit::VisibleText(path.native()) }));
    return path;
}

std::filesystem::path PCodeGenerator::HeaderPath(const MC::UMLModelElement& element) const
{
    // The name itself, before its extension makes "." or "" look like a name.
    const std::string name = element.GetName();
    CheckNameSegment(ApplyFileNameCase(name));
    return FilePath(element, FOptions.HeaderSubDirectory, HeaderFileName(name));
}

std::filesystem::path PCodeGenerator::BodyPath(const MC::UMLModelElement& element) const
{
    const std::string name = element.GetName();
    CheckNameSegment(ApplyFileNameCase(name));
    return FilePath(element, FOptions.BodySubDirectory, BodyFileName(name));
}

// ---------------------------------------------------------------------------------------------
// File frame

std::string PCodeGenerator::StampedComment(const std::string& fileName, const std::string& elementName) const
{
    return kit::StampFileHeader(
        FOptions.HeaderComment, [this] { return FApplication.GetProjectManager().GetProject(); }, FDateText,
        fileName, elementName);
}

void PCodeGenerator::WriteMultiLine(kit::PStringWriter& file, const std::string& text) const
{
    // Each line of its own, so that every line of the file ends with CR LF.
    for (const std::string& line : TextLines(text))
        file.WriteLine(line);
}

// Opens the "#if" that HeaderFile closes behind the content. The default include stands before the
// gathered ones, so those headers can already use what it declares.
void PCodeGenerator::WriteHeaderFrame(kit::PStringWriter& file, const MC::UMLModelElement& element,
    const std::string& guard, const std::vector<TElementFacts*>& includes)
{
    const std::string name = element.GetName();
    kit::WriteHeaderComment(file, StampedComment(HeaderFileName(name), name));
    file.WriteLine("#if !defined(" + guard + ")");
    file.WriteLine("#define " + guard);
    file.NewLine();
    if (!FOptions.DefaultHeaderInclude.empty())
        WriteMultiLine(file, FOptions.DefaultHeaderInclude);
    WriteIncludes(file, includes, HeaderFolder(element));
    if (FOptions.ManagedCpp)
        file.WriteLine("#using <mscorlib.dll>");
    file.NewLine();
}

// Must run after the definitions have been written, because only then does FIncludes hold what
// they need.
void PCodeGenerator::WriteBodyFrame(kit::PStringWriter& file, const MC::UMLModelElement& element)
{
    const std::string name = element.GetName();
    kit::WriteHeaderComment(file, StampedComment(BodyFileName(name), name));
    if (!FOptions.DefaultBodyInclude.empty())
        WriteMultiLine(file, FOptions.DefaultBodyInclude);
    // The class's own header comes first, ahead of the headers its definitions asked for.
    std::vector<TElementFacts*> includes { &FactsOf(element) };
    includes.insert(includes.end(), FIncludes.begin(), FIncludes.end());
    WriteIncludes(file, includes,
        FOptions.NamespaceAsSubDirectory ? BodyPath(element).parent_path() : std::filesystem::path());
    if (FOptions.ManagedCpp)
        file.WriteLine("#using <mscorlib.dll>");
    file.NewLine();
}

void PCodeGenerator::WriteIncludes(kit::PStringWriter& file, const std::vector<TElementFacts*>& includes,
    const std::filesystem::path& folder)
{
    // Two classifiers of one file name in one folder have one header: it is named once.
    std::vector<std::string> written;
    for (TElementFacts* top : includes) {
        std::string include = IncludeText(*top, folder);
        if (std::find(written.begin(), written.end(), include) != written.end())
            continue;
        file.WriteLine("#include \"" + include + "\"");
        written.push_back(std::move(include));
    }
}

std::filesystem::path PCodeGenerator::HeaderFolder(const MC::UMLModelElement& element) const
{
    // Only folders of packages make the headers' folders differ.
    return FOptions.NamespaceAsSubDirectory ? HeaderPath(element).parent_path() : std::filesystem::path();
}

std::string PCodeGenerator::IncludeText(TElementFacts& top, const std::filesystem::path& folder)
{
    // In one folder of headers the bare name finds the file. Among folders of packages it is
    // the way from the including file's folder, which no -I option and no header of the same
    // name in another folder can turn elsewhere.
    if (!FOptions.NamespaceAsSubDirectory)
        return HeaderFileName(top.Name);
    // The place relative to the target folder is worked out once per run; only the way from the
    // including folder differs from file to file.
    if (!top.HeaderLocation) {
        try {
            top.HeaderLocation
                = HeaderPath(top.Element).lexically_relative(FTargetDirectory).generic_string();
        } catch (const Exception&) {
            // Its own element fails for its name; the others name it as they can.
            top.HeaderLocation = HeaderFileName(top.Name);
        }
    }
    // A header "Core/List.h" included from a file in "Ui" gives "../Core/List.h". The generic form
    // writes "/" on every platform.
    return (std::filesystem::path(FTargetDirectory) / *top.HeaderLocation)
        .lexically_relative(folder)
        .generic_string();
}

// Records what the current file needs in order to name a type. That is nothing if the type lies in
// the same top classifier, and so in the same header; a forward declaration if a header needs only
// its name; otherwise an include. Pass complete as true where the compiler must see the whole
// definition, as for a base class.
void PCodeGenerator::AddInclude(
    const MC::UMLModelElement& referenced, const MC::UMLModelElement& context, bool complete)
{
    TElementFacts& facts = FactsOf(referenced);
    TElementFacts& top = TopOf(facts);
    // The context is nearly always the file's own classifier, whose top is known.
    const bool fileContext = FFileTopFacts && context && kit::IdentityOf(context) == FFileId;
    // Comparing addresses is enough, since the cache holds one set of facts per element.
    if (&top == (fileContext ? FFileTopFacts : &TopOf(FactsOf(context))))
        return;
    // A header that includes another only for a name would include it back as often: the
    // first of the two a file includes would then miss the second's declaration.
    if (!complete && !FBodyFile && ForwardDeclarable(facts)) {
        if (std::find(FForwardTypes.begin(), FForwardTypes.end(), &facts) != FForwardTypes.end())
            return;
        const auto classifier = referenced.As<MC::UMLClassifier>();
        // Declared with the keywords of its head that say what kind of class it is.
        std::string key;
        // The managed keywords exclude each other here, and the first tag that is set wins: a
        // class marked both gc and nogc is declared with "__gc".
        if (FOptions.ManagedCpp) {
            if (TagFlag(classifier, "VCppGc", "Cpp__Gc"))
                key = "__gc ";
            else if (TagFlag(classifier, "VCppGc", "Cpp__Nogc"))
                key = "__nogc ";
            else if (facts.ClassName == "UMLClass" && TagFlag(classifier, "VCppValue", "Cpp__Value"))
                key = "__value ";
        }
        key += ClassKey(classifier);
        // FForwards and FForwardTypes grow together, so one index means the same type in both.
        // WriteHeaderDraft relies on this when it drops declarations.
        FForwards.push_back(ForwardDeclaration(classifier, key));
        FForwardTypes.push_back(&facts);
        return;
    }
    // The top classifier is recorded, not the type, because a nested type is declared in its top's
    // header. Several nested types of one class thus lead to a single include.
    if (std::find(FIncludes.begin(), FIncludes.end(), &top) == FIncludes.end())
        FIncludes.push_back(&top);
}

bool PCodeGenerator::ForwardDeclarable(TElementFacts& type)
{
    // A nested class is declared only in its class; an enumeration has no declaration without
    // its literals; a typedef or a managed delegate is no class.
    if (type.ClassName != "UMLClass" && type.ClassName != "UMLInterface")
        return false;
    const TElementFacts* owner = NamespaceOf(type);
    if (!owner || !owner->Package)
        return false;
    if (type.ClassName == "UMLClass"
        && (StereotypeOf(type) == "CppTypedef"
            || (FOptions.ManagedCpp && StereotypeOf(type) == "CppDelegate")))
        return false;
    // A template would need its head; its header says it once.
    return type.ClassName != "UMLClass" || TemplateOf(type).first.empty();
}

// The first text is the parameter list for a template head, the second the bare names for its use.
// A parameter T of type "Type" and N of type "Integer" give "typename T, int N" and "T, N". Both
// are empty for anything that is not a template.
const std::pair<std::string, std::string>& PCodeGenerator::TemplateOf(TElementFacts& classifier)
{
    if (!classifier.Template) {
        std::string parameters;
        std::string arguments;
        if (const auto cls = classifier.Element.As<MC::UMLClass>())
            for (const MC::UMLTemplateParameter& parameter : cls.TemplateParameters()) {
                const std::string kind = TemplateParameterKind(parameter.GetParameterType());
                parameters += (parameters.empty() ? "" : ", ") + kind + " " + parameter.GetName();
                arguments += (arguments.empty() ? "" : ", ") + parameter.GetName();
            }
        classifier.Template.emplace(std::move(parameters), std::move(arguments));
    }
    return *classifier.Template;
}

// ---------------------------------------------------------------------------------------------
// What the run reads of elements

void PCodeGenerator::StartRunCache()
{
    *FRunCache = TRunCache();
    // The cached lists and the file's pointers refer to elements of the cache just dropped and
    // must not outlive it.
    FInheritedCache.clear();
    FFileId = nullptr;
    FFileTopFacts = nullptr;
    // Has to be set before the first call of FactsOf, which marks the root package by comparing
    // with it.
    FRootId = kit::IdentityOf(FRootPackage);
    FCycleOrder = 0;
    // Read anew with each run, so a changed default include also changes how type texts are read.
    FTypeScope = TTypeScope::Of(FOptions.DefaultHeaderInclude);
    FCovariantResults.clear();
}

// Reads the plain facts at once and leaves the costlier ones, such as the namespace or the
// inheritance, to the functions that first need them. Callers keep pointers to the result while
// further elements are added, so the cache must never move an entry.
PCodeGenerator::TElementFacts& PCodeGenerator::FactsOf(const MC::UMLModelElement& element)
{
    if (!element)
        element.GetNamespace(); // raises, as the walk of an empty reference did
    const void* id = kit::IdentityOf(element);
    if (TElementFacts* known = FRunCache->Find(id))
        return *known;
    TElementFacts facts;
    facts.Element = element;
    facts.Id = id;
    facts.Name = element.GetName();
    facts.ClassName = element.GetClassName();
    facts.Package = element.IsKindOf("UMLPackage");
    facts.Classifier = element.IsKindOf("UMLClassifier");
    facts.Root = FRootId && id == FRootId;
    return FRunCache->Add(id, std::move(facts));
}

PCodeGenerator::TElementFacts* PCodeGenerator::NamespaceOf(TElementFacts& element)
{
    // A flag of its own is needed because a null namespace is a valid answer and could not be told
    // from one not yet read.
    if (!element.NamespaceRead) {
        const MC::UMLNamespace owner = element.Element.GetNamespace();
        element.Namespace = owner ? &FactsOf(owner) : nullptr;
        element.NamespaceRead = true;
    }
    return element.Namespace;
}

// Climbs to the outermost classifier around the element, the one whose file it is written in. An
// Item nested in Inner, nested in Outer, in a package, gives Outer; a classifier directly in a
// package is its own top.
PCodeGenerator::TElementFacts& PCodeGenerator::TopOf(TElementFacts& element)
{
    if (!element.Top) {
        TElementFacts* current = &element;
        // Namespaces form a tree; the bound only guards against a model that says otherwise.
        for (int depth = 0; depth < 1000; ++depth) {
            TElementFacts* owner = NamespaceOf(*current);
            // A package ends the climb even if it counts as a classifier as well.
            if (!owner || !owner->Classifier || owner->Package)
                break;
            current = owner;
        }
        element.Top = current;
    }
    return *element.Top;
}

const std::string& PCodeGenerator::StereotypeOf(TElementFacts& element)
{
    if (!element.Stereotype)
        element.Stereotype = Stereotype(element.Element.As<MC::ExtensibleModel>());
    return *element.Stereotype;
}

// ---------------------------------------------------------------------------------------------
// Inherited operations

PCodeGenerator::TClassifierFacts& PCodeGenerator::Inheritance(TElementFacts& classifier)
{
    // Reads the classifier's own operations and its direct bases once per run. Parents are looked
    // up with FactsOf only and not asked for their own bases, so a cycle of generalizations cannot
    // recurse here.
    if (classifier.Inheritance)
        return *classifier.Inheritance;
    auto facts = std::make_unique<TClassifierFacts>();
    const auto element = classifier.Element.As<MC::UMLClassifier>();
    const bool interface = classifier.ClassName == "UMLInterface";
    // OperationList and Abstract are filled in step, and Signatures keeps the same order, so one
    // index serves all three. InheritedOperations depends on that.
    for (const MC::UMLOperation& operation : element.Operations()) {
        facts->OperationList.push_back(operation);
        facts->Abstract.push_back(operation.GetIsAbstract());
    }
    // An interface takes only interfaces as parents and a class only classes; a generalization
    // that mixes the two is passed over.
    for (const MC::UMLGeneralization& generalization : element.Generalizations()) {
        const MC::UMLGeneralizableElement parent = generalization.GetParent();
        if (interface) {
            if (const auto parentInterface = parent.As<MC::UMLInterface>())
                facts->ParentInterfaces.push_back(&FactsOf(parentInterface));
        } else if (const auto parentClass = parent.As<MC::UMLClass>()) {
            facts->ParentClasses.push_back(&FactsOf(parentClass));
        }
    }
    // A class is the client of its realizations, which are found among its other dependencies. The
    // interfaces of an interface are its parents and have been read above.
    if (!interface)
        for (const MC::UMLDependency& dependency : element.ClientDependencies())
            if (dependency.IsKindOf("UMLRealization"))
                if (const auto supplier = dependency.GetSupplier().As<MC::UMLInterface>())
                    facts->Realized.push_back(&FactsOf(supplier));
    classifier.Inheritance = std::move(facts);
    return *classifier.Inheritance;
}

// Signatures read tags and types for each operation, so they are built only when a walk needs
// them. The list then stays in place for the run, and InheritedOperations keeps pointers into it.
// The interface flag has an effect on the first call only.
const std::vector<PCodeGenerator::TSignature>& PCodeGenerator::Signatures(
    TClassifierFacts& facts, bool interface)
{
    if (!facts.Operations) {
        std::vector<TSignature> signatures;
        for (const MC::UMLOperation& operation : facts.OperationList)
            signatures.push_back(SignatureOf(operation, interface));
        facts.Operations = std::move(signatures);
    }
    return *facts.Operations;
}

// Tells whether the classifier or anything above it has an abstract operation or is an interface
// with operations. It looks only at the Abstract flags and so spares most classes the building of
// signatures for their bases.
bool PCodeGenerator::Demands(TElementFacts& classifier)
{
    using TDemand = TClassifierFacts::TDemand;
    // Depth first with a stack of its own: a long chain of bases must not exhaust the call
    // stack. A classifier met again while it is being asked (a cycle) counts as demanding,
    // which only costs the full walk.
    struct TFrame {
        TElementFacts* Classifier;
        size_t Next;
        bool Demand;
    };
    const auto children = [this](TElementFacts& facts) {
        const TClassifierFacts& inheritance = Inheritance(facts);
        std::vector<TElementFacts*> all = inheritance.ParentClasses;
        all.insert(all.end(), inheritance.ParentInterfaces.begin(), inheritance.ParentInterfaces.end());
        all.insert(all.end(), inheritance.Realized.begin(), inheritance.Realized.end());
        return all;
    };
    // An interface's operations demand an implementation whether or not the model marks them
    // abstract.
    const auto own = [this](TElementFacts& facts) {
        const TClassifierFacts& inheritance = Inheritance(facts);
        return (facts.ClassName == "UMLInterface" && !inheritance.OperationList.empty())
            || std::find(inheritance.Abstract.begin(), inheritance.Abstract.end(), true)
            != inheritance.Abstract.end();
    };
    if (Inheritance(classifier).Demand == TDemand::Unknown) {
        // The two stacks grow and shrink together: the last entry of bases always belongs to the
        // last frame.
        std::vector<TFrame> stack { { &classifier, 0, own(classifier) } };
        std::vector<std::vector<TElementFacts*>> bases { children(classifier) };
        Inheritance(classifier).Demand = TDemand::Asking;
        while (!stack.empty()) {
            TFrame& frame = stack.back();
            if (frame.Next < bases.back().size()) {
                TElementFacts* base = bases.back()[frame.Next++];
                TClassifierFacts& facts = Inheritance(*base);
                if (facts.Demand == TDemand::Unknown) {
                    facts.Demand = TDemand::Asking;
                    const bool demand = own(*base);
                    std::vector<TElementFacts*> next = children(*base);
                    // This may move the frames and leave the reference frame dangling. Nothing
                    // touches it afterwards; the next round fetches it anew.
                    stack.push_back({ base, 0, demand });
                    bases.push_back(std::move(next));
                } else if (facts.Demand != TDemand::No) {
                    // Reached for a base already known to demand, and for one still being asked
                    // further down the stack.
                    frame.Demand = true;
                }
                continue;
            }
            // Copied because the frame goes away with the pop below.
            const bool demand = frame.Demand;
            Inheritance(*frame.Classifier).Demand = demand ? TDemand::Yes : TDemand::No;
            stack.pop_back();
            bases.pop_back();
            // A demand passes down one step at a time: if C derives from B and B from A, an
            // abstract operation in A marks A, then B, then C.
            if (!stack.empty() && demand)
                stack.back().Demand = true;
        }
    }
    return Inheritance(classifier).Demand == TDemand::Yes;
}

// Gives the operations that the class's bases ask for and that neither a base nor the class itself
// supplies. The result lives in FInheritedCache, which is emptied for each element of a run, so it
// must not be kept beyond that.
const std::vector<PCodeGenerator::TSignature>& PCodeGenerator::InheritedOperations(
    const MC::UMLClass& element)
{
    TElementFacts& elementFacts = FactsOf(element);
    const void* id = elementFacts.Id;
    for (const auto& [key, operations] : FInheritedCache)
        if (key == id)
            return operations;

    std::vector<TSignature> result;
    TClassifierFacts& own = Inheritance(elementFacts);
    // Nothing to implement unless a base has an abstract operation or is an interface with some.
    const auto demanding = [this](const std::vector<TElementFacts*>& bases) {
        return std::any_of(
            bases.begin(), bases.end(), [this](TElementFacts* base) { return Demands(*base); });
    };
    if (demanding(own.ParentClasses) || demanding(own.ParentInterfaces) || demanding(own.Realized)) {
        // Both lists point into the signatures kept with each base's facts, which stay in place
        // during the walk.
        std::vector<const TSignature*> pending;
        std::vector<const TSignature*> implemented;
        auto contains = [](const std::vector<const TSignature*>& list, const TSignature& signature) {
            return std::any_of(
                list.begin(), list.end(), [&](const TSignature* held) { return held->SameAs(signature); });
        };
        // Depth first as the recursion it replaces (a class's own operations, its base classes
        // each in full, then the interfaces it realizes), but with a stack of its own so that
        // a long chain of bases cannot overflow the call stack; each classifier is visited
        // once, so a cycle of generalizations ends.
        std::unordered_set<const TElementFacts*> visited { &elementFacts };
        std::vector<TElementFacts*> stack;
        auto pushBases = [&](const TClassifierFacts& facts) {
            // Pushed back to front, so that the first base class is popped first and the realized
            // interfaces last. For base classes P and Q, P comes off first and its own bases land
            // above Q, so P is finished before Q begins.
            for (auto it = facts.Realized.rbegin(); it != facts.Realized.rend(); ++it)
                stack.push_back(*it);
            for (auto it = facts.ParentInterfaces.rbegin(); it != facts.ParentInterfaces.rend(); ++it)
                stack.push_back(*it);
            for (auto it = facts.ParentClasses.rbegin(); it != facts.ParentClasses.rend(); ++it)
                stack.push_back(*it);
        };
        pushBases(own);
        while (!stack.empty()) {
            TElementFacts* classifier = stack.back();
            stack.pop_back();
            // A base reached by two ways, as in a diamond, counts where it is met first.
            if (!visited.insert(classifier).second)
                continue;
            TClassifierFacts& facts = Inheritance(*classifier);
            const bool interface = classifier->ClassName == "UMLInterface";
            const std::vector<TSignature>& signatures = Signatures(facts, interface);
            for (size_t i = 0; i < signatures.size(); ++i) {
                const TSignature& signature = signatures[i];
                if (interface || facts.Abstract[i]) {
                    // A class makes and ends its objects with its own constructors and
                    // destructor, never with what a base asks for.
                    if (signature.Structor)
                        continue;
                    // Two bases asking for one signature ask for one operation.
                    if (!contains(implemented, signature) && !contains(pending, signature))
                        pending.push_back(&signature);
                } else {
                    const auto found = std::find_if(pending.begin(), pending.end(),
                        [&](const TSignature* held) { return held->SameAs(signature); });
                    // An implementation satisfies a demand met earlier in the walk, as when one
                    // base class asks for an operation and a later one supplies it.
                    if (found != pending.end())
                        pending.erase(found);
                    // Remembered even when nothing was pending. If a base class implements Draw
                    // and its interface, visited later, asks for Draw, the demand is already met
                    // and is not added.
                    implemented.push_back(&signature);
                }
            }
            pushBases(facts);
        }
        // What the class declares itself it does not declare a second time.
        const std::vector<TSignature>& declared = Signatures(own, elementFacts.ClassName == "UMLInterface");
        for (const TSignature* signature : pending)
            if (std::none_of(declared.begin(), declared.end(),
                    [&](const TSignature& held) { return held.SameAs(*signature); }))
                result.push_back(*signature);
    }
    FInheritedCache.emplace_back(id, std::move(result));
    return FInheritedCache.back().second;
}

// Gives everything above the classifier once, in the order it is found, which is not strictly by
// distance. The classifier itself is marked as visited at the start, so a cycle does not return
// it.
std::vector<PCodeGenerator::TElementFacts*> PCodeGenerator::Ancestors(TElementFacts& classifier)
{
    std::vector<TElementFacts*> found;
    std::unordered_set<const TElementFacts*> visited { &classifier };
    std::vector<TElementFacts*> stack { &classifier };
    while (!stack.empty()) {
        // The reference is to the facts and not to the slot in the stack, so it outlasts the pop.
        TClassifierFacts& facts = Inheritance(*stack.back());
        stack.pop_back();
        for (const std::vector<TElementFacts*>* bases :
            { &facts.ParentClasses, &facts.ParentInterfaces, &facts.Realized })
            for (TElementFacts* base : *bases)
                if (visited.insert(base).second) {
                    found.push_back(base);
                    stack.push_back(base);
                }
    }
    return found;
}

// A type counts as derived from itself. An id whose element this run has not read gives false,
// since there are no facts to start the walk from.
bool PCodeGenerator::Derives(const void* derived, const void* base)
{
    if (derived == base)
        return true;
    TElementFacts* facts = FRunCache->Find(derived);
    if (!facts)
        return false;
    const std::vector<TElementFacts*> above = Ancestors(*facts);
    return std::any_of(above.begin(), above.end(), [&](const TElementFacts* at) { return at->Id == base; });
}

// Looks at the operation alone, not at the bases. A function of classifier scope is static in C++
// and cannot be virtual; constructors and destructors get false here whatever their tag says.
bool PCodeGenerator::DeclaredVirtual(const TSignature& signature, bool ofInterface)
{
    if (signature.Structor || signature.Operation.GetOwnerScope() == MORVANE::skClassifier)
        return false;
    const std::string stereotype = Stereotype(signature.Operation);
    if (stereotype == "CppMacro" || stereotype == "CppDelegate")
        return false;
    // An interface's functions are pure virtual.
    return ofInterface || signature.Operation.GetIsAbstract()
        || TagFlag(signature.Operation, "CppVirtual", "CppVirtual");
}

// Adds what C++ makes virtual silently: a Draw with no mark of its own is virtual if any ancestor
// declares a virtual Draw of the same signature.
bool PCodeGenerator::Virtual(TElementFacts& owner, const TSignature& signature)
{
    if (DeclaredVirtual(signature, owner.ClassName == "UMLInterface"))
        return true;
    // DeclaredVirtual also says no to these, but for a reason the bases cannot change. Without
    // this test a static function could become virtual through a base's function of the same
    // signature.
    if (signature.Structor || signature.Operation.GetOwnerScope() == MORVANE::skClassifier)
        return false;
    for (TElementFacts* base : Ancestors(owner)) {
        const bool ofInterface = base->ClassName == "UMLInterface";
        for (const TSignature& above : Signatures(Inheritance(*base), ofInterface))
            if (above.SameAs(signature) && DeclaredVirtual(above, ofInterface))
                return true;
    }
    return false;
}

// A class has a body file if it, or a class nested in it, has an operation that is not abstract or
// has inherited ones to implement. The costly question about inheritance comes last. Interfaces
// and enumerations never have one.
bool PCodeGenerator::NeedsBody(const MC::UMLModelElement& element)
{
    const auto cls = element.As<MC::UMLClass>();
    if (!cls)
        return false;
    const std::vector<bool>& abstract = Inheritance(FactsOf(cls)).Abstract;
    if (std::find(abstract.begin(), abstract.end(), false) != abstract.end())
        return true;
    for (const MC::UMLModelElement& owned : cls.OwnedElements())
        if (IsKind(owned, "UMLClass") && NeedsBody(owned))
            return true;
    return !InheritedOperations(cls).empty();
}

// ---------------------------------------------------------------------------------------------
// The run

void PCodeGenerator::StartFile(const MC::UMLModelElement& element, bool body)
{
    // Everything set here belongs to one file, while the facts in the run cache stay. It must run
    // before any declaration or definition is written, as AddInclude compares with the file's top
    // and appends to the lists cleared here.
    FFileTopFacts = &TopOf(FactsOf(element));
    FFileId = kit::IdentityOf(element);
    FBodyFile = body;
    FIncludes.clear();
    FForwards.clear();
    FForwardTypes.clear();
    FOpenClasses.clear();
    FOutOfLine.clear();
    FOutOfLineNext = 0;
    FCompleted.clear();
    FNameRefusals.Clear();
    FWritingOutOfLine = false;
}

// Writes a header's declarations without guard or includes, and returns them with the includes,
// forward declarations and messages they gave rise to.
PCodeGenerator::THeaderDraft PCodeGenerator::WriteHeaderDraft(TElementFacts& classifier)
{
    StartFile(classifier.Element, false);
    THeaderDraft draft { CreateWriter(0), {}, {}, {}, {} };
    // FHeldLogs points into the local draft, so it must be reset on every way out, an exception
    // included. Otherwise later messages would go to a list that no longer exists.
    struct THeld {
        std::vector<std::string>*& Logs;
        ~THeld() { Logs = nullptr; }
    } held { FHeldLogs = &draft.Logs };
    FNameRefusals.Gather([&] { WriteDeclaration(draft.Content, classifier.Element); });
    FNameRefusals.RaiseAny();
    draft.Includes = std::move(FIncludes);
    // A type whose header is included is declared there.
    for (size_t i = 0; i < FForwardTypes.size(); ++i)
        if (std::find(draft.Includes.begin(), draft.Includes.end(), FForwardTypes[i])
            == draft.Includes.end()) {
            // Comparing the type itself with the included tops is enough: ForwardDeclarable admits
            // only types directly in a package, and those are their own tops.
            draft.Forwards.push_back(std::move(FForwards[i]));
            draft.ForwardTypes.push_back(FForwardTypes[i]);
        }
    // The list was moved from, and its content is not specified until it is cleared.
    FIncludes.clear();
    return draft;
}

// Learns a header's includes by drafting it, and keeps the draft so that TakeHeaderDraft need not
// write it again. Drafting calls StartFile and overwrites the state of the current file, so this
// must not be called while a file is being written. After a failure no draft is kept, and the
// element's own turn fails afresh with its message.
const std::vector<PCodeGenerator::TElementFacts*>& PCodeGenerator::HeaderIncludes(TElementFacts& top)
{
    if (!top.HeaderIncludes) {
        try {
            top.Draft = std::make_unique<THeaderDraft>(WriteHeaderDraft(top));
            top.HeaderIncludes = top.Draft->Includes;
        } catch (const Exception&) {
            // Its own turn tells why it cannot be written; meanwhile it includes nothing.
            top.HeaderIncludes.emplace();
        }
    }
    return *top.HeaderIncludes;
}

void PCodeGenerator::FindIncludeCycles(TElementFacts& start)
{
    // Tarjan's walk for strongly connected groups, with a stack of its own: headers that
    // include each other, however many, form one group. What it learns holds for the run.
    if (start.CycleGroup)
        return;
    struct TFrame {
        TElementFacts* Top;
        size_t Next;
    };
    std::vector<TFrame> frames;
    std::vector<TElementFacts*> open;
    const auto enter = [&](TElementFacts& top) {
        // A negative CycleOrder marks a header not yet entered. CycleLow is the lowest order known
        // to be reachable among the headers still open.
        top.CycleOrder = top.CycleLow = FCycleOrder++;
        top.CycleOpen = true;
        open.push_back(&top);
        frames.push_back({ &top, 0 });
    };
    enter(start);
    while (!frames.empty()) {
        // Refers to the cached facts and not to the frame, so it stays valid when enter pushes
        // another frame.
        TElementFacts& top = *frames.back().Top;
        const std::vector<TElementFacts*>& includes = HeaderIncludes(top);
        if (frames.back().Next < includes.size()) {
            TElementFacts& next = *includes[frames.back().Next++];
            // Three cases: a new header is entered; one still open closes a cycle and may lower
            // CycleLow; one already closed belongs to a finished group and cannot lead back here.
            if (next.CycleOrder < 0)
                enter(next);
            else if (next.CycleOpen)
                top.CycleLow = std::min(top.CycleLow, next.CycleOrder);
            continue;
        }
        frames.pop_back();
        if (!frames.empty())
            frames.back().Top->CycleLow = std::min(frames.back().Top->CycleLow, top.CycleLow);
        // Something lower can be reached, so the header belongs to a group begun earlier and stays
        // open until that group's first member is done.
        if (top.CycleLow != top.CycleOrder)
            continue;
        // The group is everything opened since top. If A includes B, B includes C and C includes
        // B, the orders are 0, 1 and 2; C and B both end with a low of 1, so B closes the group of
        // B and C, and A later forms one alone.
        const auto first = std::find(open.begin(), open.end(), &top);
        const std::vector<TElementFacts*> group(first, open.end());
        open.erase(first, open.end());
        // Each member gets its group before any is searched below, since that search asks whether
        // an included header belongs to the same group.
        for (TElementFacts* member : group) {
            member->CycleOpen = false;
            member->CycleGroup = &top;
        }
        // A group of one has no cycle, because AddInclude never records a header's own top.
        if (group.size() > 1)
            for (TElementFacts* member : group)
                for (TElementFacts* included : *member->HeaderIncludes)
                    if (included->CycleGroup == &top) {
                        // The first include within the group is enough to name in the error.
                        member->CycleWith = included;
                        break;
                    }
    }
}

// Hands over the element's header draft, whether written earlier for a cycle search or now, and
// refuses an element whose header takes part in an include cycle.
PCodeGenerator::THeaderDraft PCodeGenerator::TakeHeaderDraft(const MC::UMLModelElement& element)
{
    TElementFacts& facts = FactsOf(element);
    // A nested class written alone names its top's file as its own; no header includes its.
    if (&TopOf(facts) != &facts) {
        THeaderDraft draft = WriteHeaderDraft(facts);
        ReplayLogs(draft.Logs);
        return draft;
    }
    if (!facts.Draft) {
        facts.Draft = std::make_unique<THeaderDraft>(WriteHeaderDraft(facts));
        facts.HeaderIncludes = facts.Draft->Includes;
    }
    // The draft is moved out and freed, but HeaderIncludes stays, as later searches for cycles
    // still need it.
    THeaderDraft draft = std::move(*facts.Draft);
    facts.Draft.reset();
    // The messages come before the search for cycles, so they are told even if that search ends in
    // the refusal below. The search may draft other headers and overwrite the file's state, which
    // no longer matters to this finished draft.
    ReplayLogs(draft.Logs);
    FindIncludeCycles(facts);
    if (facts.CycleWith)
        throw Exception(FormatMsg(
            M::ERR_INCLUDE_CYCLE, { element.GetPathname(), facts.CycleWith->Element.GetPathname() }));
    return draft;
}

kit::PStringWriter PCodeGenerator::HeaderFile(const MC::UMLModelElement& element)
{
    const THeaderDraft draft = TakeHeaderDraft(element);
    kit::PStringWriter file = CreateWriter(0);
    std::vector<std::string> names;
    // With folders of packages two classes may share a name, so the guard takes the package names
    // in: List in Core gets "_CORE__LIST_H". Without such folders the class name stands alone.
    if (FOptions.NamespaceAsSubDirectory)
        names = PackageNames(element);
    names.push_back(element.GetName());
    const std::string guard = IncludeGuard(names);
    WriteHeaderFrame(file, element, guard, draft.Includes);
    for (const std::string& line : draft.Forwards)
        file.WriteLine(line);
    if (!draft.Forwards.empty())
        file.NewLine();
    file.WriteLines(draft.Content);
    file.NewLine();
    file.WriteLine("#endif  //" + guard);
    return file;
}

// The definitions go into a writer of their own first, because the frame above them needs the
// includes they collect.
kit::PStringWriter PCodeGenerator::BodyFile(const MC::UMLModelElement& element)
{
    StartFile(element, true);
    kit::PStringWriter content = CreateWriter(0);
    FNameRefusals.Gather([&] { WriteDefinitions(content, element.As<MC::UMLClass>()); });
    FNameRefusals.RaiseAny();
    kit::PStringWriter file = CreateWriter(0);
    WriteBodyFrame(file, element);
    file.WriteLines(content);
    return file;
}

// Gives one header outside a run. The cache is started afresh, so changes made to the model since
// the last call are seen.
std::string PCodeGenerator::HeaderText(const MC::UMLModelElement& element)
{
    StartRunCache();
    return HeaderFile(element).GetText();
}

// Empty text means that the element needs no body file.
std::string PCodeGenerator::BodyText(const MC::UMLModelElement& element)
{
    StartRunCache();
    return NeedsBody(element) ? BodyFile(element).GetText() : std::string();
}

void PCodeGenerator::GenerateElement(const MC::UMLModelElement& element)
{
    FInheritedCache.clear();
    // Every path first: an element whose names are refused, or whose file the run has
    // written for another element already, writes nothing. A name that is no file name is no
    // C++ name either, and the refusal says both.
    FNameRefusals.Clear();
    CheckCppName(element.GetName(), element);
    std::filesystem::path headerPath;
    bool needsBody = false;
    std::filesystem::path bodyPath;
    FNameRefusals.Gather([&] {
        headerPath = HeaderPath(element);
        needsBody = NeedsBody(element);
        // Without a body the path stays empty, and the check for clashes passes over it.
        if (needsBody)
            bodyPath = BodyPath(element);
    });
    // Two elements can end in one file: with LowerCase, List and LIST both give the same header
    // name. The second is refused with the name of the first, so it does not overwrite that file.
    for (const std::filesystem::path& path : { headerPath, bodyPath })
        if (!path.empty())
            if (const std::optional<std::string> owner = FRunFiles->OwnerOf(path))
                throw Exception(FormatMsg(M::ERR_FILE_NAME_CLASH, { path.string(), *owner }));
    const std::string pathname = element.GetPathname();
    // Replaced whole, never through a link leading out of the target folder; the run flushes
    // all its files to disk once, at its end.
    HeaderFile(element).SaveToFile(headerPath, true, kit::TSaveFlush::AtRunEnd, FTargetDirectory);
    // Claimed only after the save has succeeded, so a failed element does not block the name for a
    // later one. If the body fails afterwards, the header stays written and claimed.
    FRunFiles->Claim(headerPath, pathname);
    if (needsBody) {
        BodyFile(element).SaveToFile(bodyPath, true, kit::TSaveFlush::AtRunEnd, FTargetDirectory);
        FRunFiles->Claim(bodyPath, pathname);
    }
}

void PCodeGenerator::Generate()
{
    if (!IsInitialized())
        throw kit::ENotInitialized(Msg(M::ERR_CODE_GEN_NOT_INITIALIZED));
    const int total = GetElementCount();
    // The model does not change while the wizard runs: what is read of a classifier once
    // serves every element of the run.
    StartRunCache();
    // Files claimed by an earlier run must not count as clashes, or generating a second time would
    // refuse them.
    FRunFiles->Clear();
    const kit::TKeptTagDefaults keptTags(FTags.get());
    // What the run read holds elements of the model: it goes with the run, however the run ends.
    struct TRunEnd {
        PCodeGenerator& Generator;
        ~TRunEnd() { Generator.StartRunCache(); }
    } runEnd { *this };
    Log(FormatMsg(M::MSG_CODE_GEN_BEGIN, { total }));
    for (int index = 1; index <= total; ++index) {
        // The events count from 1, the list from 0.
        const MC::UMLModelElement element = FElements.GetElements()[static_cast<size_t>(index - 1)];
        if (OnGenerating)
            OnGenerating(*this, element, total, index);
        bool succeeded = true;
        // An exception ends this element only: it is logged, and the run goes on with the next.
        try {
            GenerateElement(element);
        } catch (const Exception& error) {
            succeeded = false;
            std::string name;
            // Reading the name may fail as well. An exception leaving the handler would end the
            // whole run, so the name is left empty instead.
            try {
                name = kit::VisibleName(element.GetName());
            } catch (const Exception&) {
                // The element's own failure is the one to tell.
            }
            Log(FormatMsg(M::ERR_CODE_GEN_ERROR, { name, error.Message() }));
        }
        FInheritedCache.clear();
        if (OnGenerated)
            OnGenerated(*this, element, succeeded, total, index);
    }
    // Stays an empty function if nobody listens, as calling an unset OnFlushing would throw.
    std::function<void()> flushing;
    if (OnFlushing)
        flushing = [this] { OnFlushing(*this); };
    // The files were saved with their flush put off to the end of the run; this makes up for it in
    // one go. The finish message follows only if it succeeds.
    kit::FlushRunFiles(FTargetDirectory, flushing);
    Log(Msg(M::MSG_CODE_GEN_FINISH));
}

} // namespace kestrum
