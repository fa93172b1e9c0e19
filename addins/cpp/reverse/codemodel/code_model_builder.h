#pragma once

#include "addins/cpp/reverse/codemodel/cpp_code_model.h"
#include "addins/cpp/reverse/codemodel/name_index.h"
#include "addins/cpp/reverse/parser/cpp_grammar.h"
#include "addins/cpp/reverse/parser/directive_remover.h"
#include "addins/kit/parse/parser_control.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrum {

// Turns a list of C++ source files into one code model under a given global namespace: each
// file loses its directives (PDirectiveRemover), is parsed with the declaration grammar and
// walked from the top. Namespaces, using declarations, aliases, typedefs, classes and
// enumerations are read; free functions and variables are not. A class declared several
// times (forward declaration and definition, a namespace opened twice, several files) is one
// element. A class defined out of line under a qualified name whose owner is not known yet
// waits as a pending type and is attached when all files are read.
//
// The builder owns its parser, its directive remover and the pending types until they are
// attached; the code model belongs to whoever set the root namespace.
class PCodeModelBuilder {
public:
    using TFileEvent = std::function<void(int index, int count, const std::string& fileName)>;

    // The message of a failed parse, with the file name, the error's text, line and column.
    static constexpr std::string_view kParsingErrorText = "구문 오류 ( %s )\r\n설명 : %s\r\n위치 : %d행 %d열";

    PCodeModelBuilder();
    ~PCodeModelBuilder();
    PCodeModelBuilder(const PCodeModelBuilder&) = delete;
    PCodeModelBuilder& operator=(const PCodeModelBuilder&) = delete;

    PCppNamespace* GetRootNamespace() const { return FRootNamespace; }
    void SetRootNamespace(PCppNamespace* root)
    {
        FRootNamespace = root;
        FTypeIndex.Reset();
        FNamespaceIndex.Reset();
    }
    bool IsInitialized() const { return FRootNamespace != nullptr; }
    // The ERR_PARSING_ERROR text of the add-in's message table.
    void SetParsingErrorText(std::string text) { FParsingErrorText = std::move(text); }

    // Appends a path unless one equal to it (letter case ignored) is there.
    void AddFile(const std::string& pathName);
    int GetFileCount() const { return static_cast<int>(FFiles.size()); }
    const std::string& GetFileAt(int index) const { return FFiles.at(static_cast<size_t>(index)); }

    // Reads every file; a file that fails is reported and the next one read. Raises
    // ENotInitialized without a root namespace.
    void Build();
    // Reads one file into the code model; false when it did not parse. Raises EFileNotFound.
    bool ParseFile(const std::string& fileName);
    // Reads a text as if it were a file of that name (tests, and callers with text in hand).
    bool ParseText(const std::string& fileName, std::string text);
    void Cancel() { FRunning = false; }
    // What the reading and the walk of every file ask as they go (nothing unless set): a
    // stop ends Build and ParseFile with kit::EParseStopped, the file's part read so far kept.
    void SetPoll(kit::TParsePoll poll) { FPoll = std::move(poll); }
    bool IsRunning() const { return FRunning; }
    // Forgets the files and the pending types. The model must not change but through the
    // builder from one Build (or SetRootNamespace, or Clear) to the next.
    void Clear();

    // The first error of the last file that did not parse.
    int GetErrorCode() const { return FErrorCode; }
    int GetErrorLine() const { return FErrorLine; }
    int GetErrorColumn() const { return FErrorColumn; }
    int GetErrorLength() const { return FErrorLength; }
    const std::string& GetErrorText() const { return FErrorText; }

    TFileEvent OnFileAnalyzing;
    TFileEvent OnFileAnalyzed;
    TFileEvent OnFileFailed;
    // A file whose reading Cancel ended: what it added so far stays unplaced.
    TFileEvent OnFileStopped;
    std::function<void(const std::string& text)> OnMessage;

private:
    void ResetError();
    bool ParsePreprocessed(const std::string& fileName, std::string text);
    void ReadErrorPosition();
    void ResolvePendingTypes();

    // --- namespace level ---------------------------------------------------------------------
    void ReadProgram(ParseNodeId node);
    void ReadFileScopeDecl(ParseNodeId node, PCppNamespace* scope);
    PCppNamespace* GetOrCreateNamespace(PCppNamespace* scope, const std::string& name);
    PCppClassType* DefineClass(ParseNodeId declarator, PCppNamespace* scope);
    PCppClassType* DefineClassExt(ParseNodeId declarator, PCppNamespace* scope);
    PCppClassType* DefineNestedClass(ParseNodeId declarator, PCppClassType* outer);
    PCppClassType* DefineNestedClassExt(ParseNodeId declarator, PCppClassType* outer);
    std::string ClassNameOf(ParseNodeId classForm) const;
    PCppClassType* GetOrCreateClass(PCppNamespace* scope, const std::string& name);
    PCppClassType* GetOrCreateNestedClass(PCppType* outer, const std::string& name);
    PCppType* GlobalLookup(const std::string& qualifiedName);
    PCppType* TypeNamed(const kit::TOwnedList<PCppType>& types, std::string_view name);
    PCppNamespace* NamespaceNamed(const PCppNamespace* scope, std::string_view name);
    PCppType* LookupInType(PCppType* type, std::string_view path);
    PCppType* LookupInNamespace(const PCppNamespace* scope, std::string_view path);
    PCppClassType* PendingType(const std::string& qualifiedName) const;
    PCppClassType* NewPendingClass(const std::string& name, std::string lookupScope);
    // The full scope path of a type, also of one inside a class that is not attached yet.
    std::string ScopePathOf(const PCppType* type) const;

    // --- the declaration reader (declaration_reader.cpp) ----------------------------------
    void ReadClass(ParseNodeId declarator, PCppClassType* cls);
    void ReadClassExt(ParseNodeId declarator, PCppClassType* cls);
    void ReadBasesAndBody(ParseNodeId classForm, PCppClassType* cls);
    void ReadClassScopeDecl(ParseNodeId node, PCppClassType* cls, std::string& access);
    void ReadMemberDeclarator(
        ParseNodeId declarator, PCppClassType* cls, bool isFriend, const std::string& access);
    void ReadMemberDeclaratorExt(ParseNodeId declarator, PCppClassType* cls, const std::string& access);
    void ReadMemberList(ParseNodeId declarator, PCppClassType* cls, bool isFriend, const std::string& access);
    void ReadSingleMember(
        ParseNodeId declarator, PCppClassType* cls, bool isFriend, const std::string& access);
    void ApplyDeclaration(ParseNodeId declarator, const std::vector<PCppDataMember*>& data,
        const std::vector<PCppFunctionMember*>& functions, const std::string& access);
    void ReadDataItem(ParseNodeId item, PCppDataMember* member);
    void ReadFunctionItem(ParseNodeId item, PCppFunctionMember* member);
    void ReadParameter(ParseNodeId argDecl, PCppParameter* parameter);
    PCppFunctionMember* ReadMacroUse(ParseNodeId lined, PCppClassType* cls);
    void ReadFriendClass(ParseNodeId node, PCppClassType* cls);
    void ReadTypeDefs(ParseNodeId declarator, PCppNamespace* scope, PCppClassType* cls);
    PCppEnumeration* ReadEnumeration(ParseNodeId declarator, PCppNamespace* scope, PCppType* outer);
    PCppEnumeration* ReadEnumerationExt(ParseNodeId declarator, PCppNamespace* scope, PCppType* outer);
    void ReadEnumerationForm(ParseNodeId enumForm, PCppEnumeration* enumeration);
    void ReadTemplate(ParseNodeId templateForm, PCppClassType* cls);
    void ReadValueParameter(ParseNodeId node, PCppParameter* parameter);
    std::string TypeNameText(ParseNodeId typeName) const;
    // The keywords of a declaration's attribute lists (direct children of `node`).
    std::vector<std::string> AttributesOf(ParseNodeId node, bool* found) const;

    PPreprocessGrammar FPreprocessGrammar;
    PCppGrammar FGrammar;
    kit::TParsePoll FPoll;
    kit::PParserControl FParser;
    PDirectiveRemover FDirectiveRemover;
    PCodeModelFactory FFactory;
    TNameIndex<PCppType> FTypeIndex;
    TNameIndex<PCppNamespace> FNamespaceIndex;
    PCppNamespace* FRootNamespace = nullptr;
    std::string FParsingErrorText { kParsingErrorText };

    int FErrorCode = -1;
    int FErrorLine = -1;
    int FErrorColumn = -1;
    int FErrorLength = 0;
    std::string FErrorText;

    std::vector<std::string> FFiles;
    // Classes defined under a qualified name, by that name, until their owner is known.
    std::vector<std::pair<std::string, std::unique_ptr<PCppClassType>>> FPendingTypes;
    // Classes made for a qualified name already waiting: kept so that nothing dangles.
    std::vector<std::unique_ptr<PCppClassType>> FUnplacedTypes;
    bool FRunning = false;
};

// Scope paths: "" for the root, "::A::B" below it.
std::string NamespacePath(const PCppNamespace* scope);
std::string TypePath(const PCppType* type);

} // namespace kestrum
