#pragma once

#include "addins/csharp/reverse/codemodel/cs_code_model.h"
#include "addins/csharp/reverse/parser/cs_grammar.h"
#include "addins/kit/parse/parser_control.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace dellaq {

// Turns C# source files into the code model: parses each with the C# grammar, reports a file
// that does not parse (by file, line and column), and walks the tree of one that does into the
// root namespace shared by every file of the run.
class PCSharpElementBuilder {
public:
    PCSharpElementBuilder();

    // ERR_PARSING_ERROR of the message table: file, description, line, column.
    void SetParsingErrorText(std::string text) { FParsingErrorText = std::move(text); }
    std::function<void(const std::string&)> OnMessage;
    // What the reading and the walk of every file ask as they go (nothing unless set).
    void SetPoll(kit::TParsePoll poll) { FPoll = std::move(poll); }

    void ClearErrorInfo();
    void SetFileName(std::filesystem::path path) { FFileName = std::move(path); }
    const std::filesystem::path& GetFileName() const { return FFileName; }
    // Parses the file and walks it into `root`; false (reported) when it does not parse.
    // kit::EParseStopped when the poll stopped it: `root` may hold part of the file then.
    bool BuildFile(PCSharpNamespace& root);
    // The same over a text, reported under the file name set.
    bool BuildText(PCSharpNamespace& root, std::string text);

    int GetElementCount() const { return FElementCount; }
    int GetBaseReferenceCount() const { return FBaseReferenceCount; }
    int GetErrorCode() const { return FErrorCode; }
    int GetErrorLine() const { return FErrorLine; }
    int GetErrorColumn() const { return FErrorColumn; }
    int GetErrorLength() const { return FErrorLength; }
    const std::string& GetErrorDescription() const { return FErrorDescription; }
    const kit::PParserControl& GetParser() const { return FParser; }

    // The summary of the documentation comment standing directly before a declaration.
    std::string ReadDocComment(ParseNodeId node) const;
    // The summary text of one comment, "" when it has none.
    static std::string SummaryOf(std::string_view comment);

private:
    bool ParseAndWalk(PCSharpNamespace& root);
    void ReadErrorInfo();
    std::string ValueAt(std::string_view path, ParseNodeId node) const;
    // A declared name, without the "@" of a verbatim identifier.
    std::string NameAt(std::string_view path, ParseNodeId node) const;
    std::vector<std::string> ChildValues(ParseNodeId node) const;
    int RankOf(std::string_view pattern, ParseNodeId node) const;
    std::vector<std::string> Modifiers(std::string_view pattern, ParseNodeId node) const;

    void WalkNamespaceBody(PCSharpNamespace& container, ParseNodeId node);
    void BuildUsing(PCSharpNamespace& ns, ParseNodeId node);
    // The container is a namespace or, for nested types, a type.
    void BuildTypeDeclaration(PCSharpNamespace* ns, PCSharpClassType* outer, ParseNodeId node);
    PCSharpClassType* FindPartial(
        PCSharpNamespace* ns, PCSharpClassType* outer, const PCSharpClassType& part) const;
    PCSharpClassType* AddType(
        PCSharpNamespace* ns, PCSharpClassType* outer, std::unique_ptr<PCSharpClassType> type);
    void WalkClassMembers(PCSharpClassType& type, ParseNodeId node);
    void WalkInterfaceMembers(PCSharpClassType& type, ParseNodeId node);
    void BuildEnumMembers(PCSharpClassType& type, ParseNodeId node);
    void BuildDelegate(PCSharpClassType& type, ParseNodeId node);

    // Member builders, by declaration label.
    void BuildConstants(PCSharpClassType& type, ParseNodeId node);
    void BuildFields(PCSharpClassType& type, ParseNodeId node);
    // One field per declarator, each with what the declaration gives them all.
    void BuildDeclaredFields(PCSharpClassType& type, ParseNodeId node, bool constant);
    void BuildMethod(PCSharpClassType& type, ParseNodeId node);
    void BuildProperty(PCSharpClassType& type, ParseNodeId node);
    void BuildEvents(PCSharpClassType& type, ParseNodeId node);
    void BuildIndexer(PCSharpClassType& type, ParseNodeId node);
    void BuildOperator(PCSharpClassType& type, ParseNodeId node);
    void BuildConstructor(PCSharpClassType& type, ParseNodeId node);
    void BuildDestructor(PCSharpClassType& type, ParseNodeId node);
    void BuildInterfaceMember(PCSharpClassType& type, ParseNodeId node);
    // A record's positional parameters (`list`, below the declaration `node`) as properties.
    void BuildPositionalProperties(PCSharpClassType& type, ParseNodeId node, ParseNodeId list);
    // A class's or struct's primary constructor, with the parameters of `list`.
    void BuildPrimaryConstructor(PCSharpClassType& type, ParseNodeId list);
    void BuildParameters(PCSharpClassTypeMember& member, ParseNodeId node);
    void BuildOperatorParameters(PCSharpClassTypeMember& member, ParseNodeId node);
    void ReadMemberModifiers(PCSharpClassTypeMember& member, std::string_view pattern, ParseNodeId node);
    TCsAccessorKind AccessorKindOf(ParseNodeId node, std::string_view first, std::string_view second) const;

    PCSharpGrammar FGrammar;
    kit::TParsePoll FPoll;
    kit::PParserControl FParser;
    std::filesystem::path FFileName;
    std::string FParsingErrorText;
    int FErrorCode = -1;
    int FErrorLine = -1;
    int FErrorColumn = -1;
    int FErrorLength = -1;
    std::string FErrorDescription;
    int FElementCount = 0;
    int FBaseReferenceCount = 0;
};

// The accessibility of a list of modifier words: either order of "protected internal" gives
// protected internal. `fallback` when no accessibility word is there.
TCsAccessibility AccessibilityOf(const std::vector<std::string>& words, TCsAccessibility fallback);

} // namespace dellaq
