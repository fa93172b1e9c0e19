/*
 * Turns C# source text into a model of namespaces, types and members hung under the
 * PCSharpNamespace the caller passes in. BuildFile and BuildText load the text into FParser and
 * both end in ParseAndWalk, which parses it and then either reports the first error or walks the
 * tree from its compilation unit. The walkers choose a builder by node label, and the builders
 * read names, types and modifiers through short path lookups such as ValueAt and RankOf. An
 * element is first handed to its container, and its members or parameters are filled in through
 * the pointer that comes back. FElementCount and FBaseReferenceCount run along through the walk
 * and are not reset here.
 */
#include "addins/csharp/reverse/codemodel/element_builder.h"

#include "addins/kit/parse/read_source.h"
#include "platform/files/file_io.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_element.h"
#include "platform/xml/xml_error.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace dellaq {

namespace {

// The placeholders take file name, description, line and column, in that order. ParseAndWalk
// passes its arguments in the same order, so a replacement text has to keep it too.
constexpr std::string_view kParsingErrorText = "구문 오류(%s)\r\n 설명 : %s\r\n 위치 : %d행 %d열";

// The whole text has to be a number that fits an int. "12" gives 12, while "12a", " 12", an empty
// text and an overflowing number all give the fallback.
int ToInt(const std::string& text, int fallback)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

// Compares whole words with case, so "Public" does not count as "public".
bool Has(const std::vector<std::string>& words, std::string_view word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Every byte up to the space character counts as blank, which takes in tabs, carriage returns and
// other control characters. The cast to unsigned char keeps the bytes of UTF-8 letters, which can
// be negative as plain char, from being cut off as blanks. The result is a view into the caller's
// text and lives no longer than it.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

// The names a type parameter list declares ("<[A] in T, U>": T and U), without their
// attributes, variance and "@"; their variances go to `variances` when asked for.
std::vector<std::string> TypeParameterNames(
    std::string_view list, std::vector<std::string>* variances = nullptr)
{
    std::vector<std::string> names;
    // A missing list arrives here as an empty text, so a type or method that is not generic gets
    // no names.
    if (list.size() < 2 || list.front() != '<' || list.back() != '>')
        return names;
    std::string name;
    int depth = 0;
    // Only the opening "<" is skipped. The closing ">" stays in the loop because it ends the last
    // name, as a comma ends the ones before it.
    for (const char c : list.substr(1)) {
        // Text inside brackets belongs to an attribute, so its commas must not end a name. With
        // "<[A(1, 2)] T>" the depth goes to 2 and back to 0, and the only name left is T.
        if (c == '[' || c == '(')
            ++depth;
        else if ((c == ']' || c == ')') && depth > 0)
            --depth;
        else if (depth == 0 && (c == ',' || c == '>')) {
            std::string_view word = Trim(name);
            std::string variance;
            for (const std::string_view written : { "in", "out" })
                if (word.size() > written.size() && word.starts_with(written)
                    && static_cast<unsigned char>(word[written.size()]) <= ' ') {
                    word = Trim(word.substr(written.size()));
                    variance = written;
                }
            names.emplace_back(word);
            // A parameter without variance adds an empty entry, which keeps `variances` in step
            // with the names, index by index.
            if (variances)
                variances->push_back(std::move(variance));
            name.clear();
        } else if (depth == 0 && c != '@')
            name += c;
    }
    return names;
}

// "where" clauses as the generator writes them back: comments left out, every run of blanks
// and line breaks one blank.
std::string ConstraintText(std::string_view text)
{
    std::string result;
    bool blank = false;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text.substr(at, 2) == "//") {
            // Leaves `at` on the line break and lets the loop step past it. Without a line break
            // find gives npos, which min brings down to the text's size so that the loop ends.
            at = std::min(text.find('\n', at), text.size());
            blank = true;
            continue;
        }
        if (text.substr(at, 2) == "/*") {
            const size_t close = text.find("*/", at + 2);
            at = close == std::string_view::npos ? text.size() : close + 1;
            blank = true;
            continue;
        }
        if (static_cast<unsigned char>(text[at]) <= ' ') {
            blank = true;
            continue;
        }
        if (blank && !result.empty())
            result += ' ';
        blank = false;
        result += text[at];
    }
    return result;
}

// Labels of declarations: the documentation search does not climb above one.
constexpr std::array<std::string_view, 24> kDeclarationLabels = { "using_directive", "namespace_declaration",
    "using_alias_directive", "using_namespace_directive", "class_declaration", "struct_declaration",
    "interface_declaration", "enum_declaration", "delegate_declaration", "constant_declaration",
    "field_declaration", "method_declaration", "property_declaration", "event_declaration",
    "indexer_declaration", "operator_declaration", "constructor_declaration", "destructor_declaration",
    "static_constructor_declaration", "interface_method_declaration", "interface_property_declaration",
    "interface_event_declaration", "interface_indexer_declaration", "compilation_unit" };

} // namespace

// Works on the set of words, so their order in the source makes no difference: "internal
// protected" and "protected internal" give the same result. The pair is tested before either word
// alone, since otherwise it would be taken for plain protected. The fallback is returned only when
// none of the four words is there.
TCsAccessibility AccessibilityOf(const std::vector<std::string>& words, TCsAccessibility fallback)
{
    const bool isPublic = Has(words, "public");
    const bool isProtected = Has(words, "protected");
    const bool isInternal = Has(words, "internal");
    const bool isPrivate = Has(words, "private");
    if (isPublic)
        return TCsAccessibility::Public;
    if (isProtected && isInternal)
        return TCsAccessibility::ProtectedInternal;
    // "private protected" reaches derived types (of the same assembly).
    if (isProtected)
        return TCsAccessibility::Protected;
    if (isInternal)
        return TCsAccessibility::Internal;
    if (isPrivate)
        return TCsAccessibility::Private;
    return fallback;
}

// The parser gets pointers to this object's own grammar and poll, so both have to stay where they
// are for as long as it uses them.
PCSharpElementBuilder::PCSharpElementBuilder()
{
    FParser.SetGrammar(&FGrammar);
    FParser.SetPoll(&FPoll);
}

// Sets the numbers to -1, which stands for no error. The file name is emptied as well, so it has
// to be set after this call for BuildFile to find it.
void PCSharpElementBuilder::ClearErrorInfo()
{
    FFileName.clear();
    FErrorDescription.clear();
    FErrorCode = FErrorLine = FErrorColumn = FErrorLength = -1;
}

namespace {

// The text of a file saved as UTF-16 (with its byte order mark) in UTF-8; other files as they are.
bool FromUtf16(const std::string& bytes, std::string& text)
{
    const bool little = bytes.starts_with("\xFF\xFE");
    if (!little && !bytes.starts_with("\xFE\xFF"))
        return false;
    text.clear();
    // Puts two bytes together in the order the mark gave. The caller must make sure that at + 1 is
    // inside the text. The casts keep bytes above 0x7F from turning negative before they are
    // shifted.
    auto unit = [&](size_t at) -> unsigned {
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        return little ? a | (b << 8) : (a << 8) | b;
    };
    // Starts behind the two bytes of the mark. A single byte left over at the end makes no unit
    // and is dropped.
    for (size_t at = 2; at + 1 < bytes.size(); at += 2) {
        unsigned code = unit(at);
        // A high surrogate joins the low one after it into one character: D83D and DE00 give
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of two then skips the low half,
        // which would otherwise be read again as a character of its own.
        if (code >= 0xD800 && code < 0xDC00 && at + 3 < bytes.size()) {
            const unsigned low = unit(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        // A surrogate still in this range found no partner. It becomes the replacement character
        // U+FFFD, because UTF-8 has no valid form for a lone surrogate.
        if (code >= 0xD800 && code < 0xE000)
            code = 0xFFFD;
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            // Three bytes hold 4, 6 and 6 bits, so 0x20AC becomes E2 82 AC. The branches before
            // and after split the bits in the same way for two and four bytes.
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return true;
}

} // namespace

// Only UTF-16 input is converted here and handed over as a string. For other files FromUtf16 gives
// false, and the parser is given the file name to read the file itself.
bool PCSharpElementBuilder::BuildFile(PCSharpNamespace& root)
{
    // Files saved as UTF-16 are read as their UTF-8 text; a file that cannot be read is the
    // parser control's to report.
    std::string text;
    try {
        if (FromUtf16(kit::ReadSourceFile(FFileName, kit::PParserControl::kMaxInputBytes, FPoll), text)) {
            FParser.SetInputString(std::move(text));
            return ParseAndWalk(root);
        }
    } catch (const kit::EParseStopped&) {
        // Stands before the general handler so that a stopped run leaves this method and is not
        // taken for a failed read, which would start the work again.
        throw;
    } catch (const Exception&) {
        // Read again by the control, which reports why it cannot.
    }
    FParser.SetInputFilename(FFileName);
    return ParseAndWalk(root);
}

bool PCSharpElementBuilder::BuildText(PCSharpNamespace& root, std::string text)
{
    FParser.SetInputString(std::move(text));
    return ParseAndWalk(root);
}

// The model is changed only after a complete parse, so a syntax error leaves `root` as it was. The
// result is false then, whether or not a message handler is set.
bool PCSharpElementBuilder::ParseAndWalk(PCSharpNamespace& root)
{
    FParser.Parse();
    // Both tests are needed: a parse may record errors, or it may end without reaching completion.
    // In the second case with no error recorded, ReadErrorInfo leaves the error fields as they
    // are.
    if (FParser.GetNumErrors() > 0 || FParser.Status() != ParseStatus::Complete) {
        ReadErrorInfo();
        if (OnMessage)
            OnMessage(FormatChecked(FParsingErrorText.empty() ? kParsingErrorText : FParsingErrorText,
                kParsingErrorText, { FFileName.string(), FErrorDescription, FErrorLine, FErrorColumn }));
        return false;
    }
    // If there is no compilation unit, Find gives 0 and the walk returns at once. The result is
    // still true, with nothing added.
    WalkNamespaceBody(root, FParser.Find("/.*compilation_unit", 0));
    return true;
}

// Keeps only the first error, as later ones are often just consequences of it.
void PCSharpElementBuilder::ReadErrorInfo()
{
    if (FParser.GetNumErrors() == 0)
        return;
    // A start position that is missing or not a number becomes -1.
    const int start = ToInt(FParser.GetErrorDetail(0, "StartPos"), -1);
    FErrorCode = FParser.GetErrorCode(0);
    FErrorLine = FParser.GetInputLineNumber(start);
    // The column is the distance from the start of the line, so the line has to be known first. An
    // error at position 120 in a line that begins at 110 gets column 10.
    FErrorColumn = start - FParser.GetInputLinePos(FErrorLine);
    FErrorLength = ToInt(FParser.GetErrorDetail(0, "NumChars"), 0);
    FErrorDescription = FParser.GetErrorDescription(0);
}

// --- tree reading ------------------------------------------------------------------------------

std::string PCSharpElementBuilder::ValueAt(std::string_view path, ParseNodeId node) const
{
    const ParseNodeId found = FParser.Find("." + std::string(path), node);
    return found == 0 ? std::string() : std::string(FParser.GetValue(found));
}

std::string PCSharpElementBuilder::NameAt(std::string_view path, ParseNodeId node) const
{
    // "@" only lets a keyword be a name ("@base" is base); it is no part of the name.
    std::string name = ValueAt(path, node);
    // Removes every "@", not just the first, so each part of a dotted name is cleaned.
    std::erase(name, '@');
    return name;
}

// Node 0, which is what Find gives for no match, yields an empty list. Callers can therefore pass
// the result of a search straight in.
std::vector<std::string> PCSharpElementBuilder::ChildValues(ParseNodeId node) const
{
    std::vector<std::string> values;
    if (node == 0)
        return values;
    for (int n = 0, count = FParser.GetNumChildren(node); n < count; ++n)
        values.emplace_back(FParser.GetValue(FParser.GetChild(node, n)));
    return values;
}

// The rank is the number of children under the matching specifier node, and 0 when the type has
// none.
int PCSharpElementBuilder::RankOf(std::string_view pattern, ParseNodeId node) const
{
    const ParseNodeId found = FParser.Find(pattern, node);
    return found == 0 ? 0 : FParser.GetNumChildren(found);
}

// A declaration without modifiers gives an empty list, and AccessibilityOf then returns the
// caller's default.
std::vector<std::string> PCSharpElementBuilder::Modifiers(std::string_view pattern, ParseNodeId node) const
{
    return ChildValues(FParser.Find(pattern, node));
}

std::string PCSharpElementBuilder::SummaryOf(std::string_view comment)
{
    const size_t open = comment.find("<summary>");
    if (open == std::string_view::npos)
        return {};
    // Nine is the length of "<summary>". When the closing tag is missing, everything up to the end
    // of the comment is used.
    std::string_view inner = comment.substr(open + 9);
    const size_t close = inner.find("</summary>");
    if (close != std::string_view::npos)
        inner = inner.substr(0, close);
    // Each line without its comment marks and blanks; the lines joined by line breaks.
    std::string result;
    size_t pending = 0;
    while (!inner.empty()) {
        const size_t eol = inner.find('\n');
        std::string_view line = Trim(inner.substr(0, eol));
        inner = eol == std::string_view::npos ? std::string_view() : inner.substr(eol + 1);
        // The longer mark is tested first. With "//" first, a "///" line would keep one slash in
        // its text.
        if (line.starts_with("///"))
            line.remove_prefix(3);
        else if (line.starts_with("//"))
            line.remove_prefix(2);
        else if (line.starts_with("*") && !line.starts_with("*/"))
            line.remove_prefix(1);
        line = Trim(line);
        if (line.empty()) {
            // Blank lines are counted, not written, and the count is used only when another line
            // of text follows. Those at the start and the end vanish, and those in between
            // survive: "a", an empty line and "b" give "a", two line breaks and "b".
            if (!result.empty())
                ++pending;
            continue;
        }
        if (!result.empty())
            result.append(pending + 1, '\n');
        pending = 0;
        result.append(line);
    }
    // A summary without markup is text: its references stand for their characters, as the
    // generator escapes plain text.
    if (result.find('<') == std::string::npos && result.find('&') != std::string::npos) {
        try {
            // Wrapping the text in an element lets the XML reader resolve the references, so "a
            // &lt; b" comes back as "a < b". Text that is not well formed, such as "R&D", raises
            // an error and is returned as written.
            const XmlDocument summary = XmlDocument::LoadFromBuffer("<summary>" + result + "</summary>");
            if (std::optional<std::string> text = summary.DocumentElement().Text())
                return std::move(*text);
        } catch (const EXmlError&) {
        }
    }
    return result;
}

// Goes backwards through the preceding siblings and takes the nearest comment that holds a
// summary. When it meets nothing but comments and attributes, it climbs to the parent and looks
// before that, since the comment may stand beside an enclosing node.
std::string PCSharpElementBuilder::ReadDocComment(ParseNodeId node) const
{
    // Only the comments standing directly before the declaration (its own attributes aside)
    // count: the search stops at any other node, so a member never takes the comment of an
    // earlier one.
    while (node != 0) {
        for (ParseNodeId sibling = FParser.GetPrevSibling(node); sibling != 0;
             sibling = FParser.GetPrevSibling(sibling)) {
            const std::string& label = FParser.GetLabel(sibling);
            if (label == "disregarded_symbol") {
                const std::string_view text = FParser.GetValue(sibling);
                // A comment without a summary is passed over, so an ordinary remark between the
                // documentation and its declaration does not hide it.
                if (text.find("<summary>") != std::string_view::npos)
                    return SummaryOf(text);
                continue;
            }
            if (label == "attributes")
                continue;
            return {};
        }
        const ParseNodeId parent = FParser.GetParent(node);
        if (parent == 0)
            return {};
        // Climbing past an enclosing declaration would give the first member of a class the
        // comment of the class itself. A parent without a label ends the search too.
        const std::string& label = FParser.GetLabel(parent);
        if (label.empty()
            || std::find(kDeclarationLabels.begin(), kDeclarationLabels.end(), label)
                != kDeclarationLabels.end())
            return {};
        node = parent;
    }
    return {};
}

// --- namespaces and types ----------------------------------------------------------------------

void PCSharpElementBuilder::WalkNamespaceBody(PCSharpNamespace& container, ParseNodeId node)
{
    if (node == 0)
        return;
    PCSharpNamespace* current = &container;
    if (FParser.GetLabel(node) == "namespace_declaration") {
        // "namespace A.B" is taken apart into A and, inside it, B. A namespace that already exists
        // is used again, so several declarations of the same one, even from several files, fill a
        // single object. Its documentation and its place in FElementCount come from the
        // declaration that created it.
        for (std::string segment : ChildValues(FParser.Find(".qualified_identifier", node))) {
            std::erase(segment, '@');
            PCSharpNamespace* child = current->FindNamespace(segment);
            if (child == nullptr) {
                auto made = std::make_unique<PCSharpNamespace>();
                made->Name = segment;
                made->Documentation = ReadDocComment(node);
                child = current->AddNamespace(std::move(made));
                ++FElementCount;
            }
            current = child;
        }
    }
    for (int n = 0, count = FParser.GetNumChildren(node); n < count; ++n) {
        FPoll.Step();
        const ParseNodeId child = FParser.GetChild(node, n);
        const std::string& label = FParser.GetLabel(child);
        if (label == "using_directive")
            BuildUsing(*current, child);
        else if (label == "namespace_declaration")
            WalkNamespaceBody(*current, child);
        else if (label == "type_declaration")
            BuildTypeDeclaration(current, nullptr, child);
        else if (label != "qualified_identifier" && label != "disregarded_symbol")
            WalkNamespaceBody(*current, child);
    }
}

// For "using F = System.IO.File" the alias is F and the target System.IO.File. A plain using
// leaves the alias empty.
void PCSharpElementBuilder::BuildUsing(PCSharpNamespace& ns, ParseNodeId node)
{
    auto made = std::make_unique<PCSharpUsing>();
    made->Documentation = ReadDocComment(node);
    if (FParser.Find("using_alias_directive", node) == 0) {
        made->Target = ValueAt("using_namespace_directive.namespace_name.namespace_or_type_name", node);
    } else {
        made->Alias = NameAt("using_alias_directive.cs_ident", node);
        made->Target = ValueAt("using_alias_directive.namespace_or_type_name", node);
    }
    ns.AddUsing(std::move(made));
    ++FElementCount;
}

// `outer` decides where the type goes, and `ns` may be null only when `outer` is given. Ownership
// passes to the container, so callers must go on with the returned pointer.
PCSharpClassType* PCSharpElementBuilder::AddType(
    PCSharpNamespace* ns, PCSharpClassType* outer, std::unique_ptr<PCSharpClassType> type)
{
    ++FElementCount;
    return outer ? outer->AddNestedType(std::move(type)) : ns->AddType(std::move(type));
}

// Reads one type declaration, adds it to its container or merges it into an earlier part, and then
// walks its members. Nested types come back here through WalkClassMembers, with `ns` null and
// `outer` set.
void PCSharpElementBuilder::BuildTypeDeclaration(
    PCSharpNamespace* ns, PCSharpClassType* outer, ParseNodeId node)
{
    const int count = FParser.GetNumChildren(node);
    if (count == 0)
        return;
    // The declaration proper is the last child. Documentation is searched from `node` instead,
    // which is the level where this declaration's siblings stand.
    const ParseNodeId decl = FParser.GetChild(node, count - 1);
    const std::string& label = FParser.GetLabel(decl);
    // Without accessibility words a type is internal at namespace level and private inside
    // another type.
    const TCsAccessibility fallback = outer ? TCsAccessibility::Private : TCsAccessibility::Internal;
    auto type = std::make_unique<PCSharpClassType>();
    std::vector<std::string> words;
    type->Name = NameAt("cs_ident", decl);
    type->TypeParameters
        = TypeParameterNames(ValueAt("type_parameter_list", decl), &type->TypeParameterVariances);
    type->Constraints = ConstraintText(ValueAt("type_parameter_constraints_clauses", decl));
    type->Documentation = ReadDocComment(node);
    if (label == "class_declaration") {
        words = Modifiers(".class_modifiers", decl);
        type->Kind = TCsTypeKind::Class;
        type->IsPartial = Has(words, "partial");
        type->Accessibility = AccessibilityOf(words, fallback);
        type->IsNew = Has(words, "new");
        type->IsAbstract = Has(words, "abstract");
        type->IsSealed = Has(words, "sealed");
        type->IsUnsafe = Has(words, "unsafe");
        type->BaseName = ValueAt("class_base.class_type", decl);
        // A class or an enumeration counts one base reference even when it writes no base. Structs
        // and interfaces count only the names in their interface lists.
        ++FBaseReferenceCount;
        type->InterfaceNames = ChildValues(FParser.Find(".class_base.interface_type_list", decl));
    } else if (label == "struct_declaration") {
        words = Modifiers(".struct_modifiers", decl);
        type->Kind = TCsTypeKind::Struct;
        type->IsPartial = Has(words, "partial");
        type->Accessibility = AccessibilityOf(words, fallback);
        type->IsNew = Has(words, "new");
        type->IsUnsafe = Has(words, "unsafe");
        type->InterfaceNames = ChildValues(FParser.Find(".struct_interfaces.interface_type_list", decl));
    } else if (label == "interface_declaration") {
        words = Modifiers(".interface_modifiers", decl);
        type->Kind = TCsTypeKind::Interface;
        type->IsPartial = Has(words, "partial");
        type->Accessibility = AccessibilityOf(words, fallback);
        type->IsNew = Has(words, "new");
        type->IsUnsafe = Has(words, "unsafe");
        type->InterfaceNames = ChildValues(FParser.Find(".interface_base.interface_type_list", decl));
    } else if (label == "enum_declaration") {
        words = Modifiers(".enum_modifiers", decl);
        type->Kind = TCsTypeKind::Enumeration;
        type->Accessibility = AccessibilityOf(words, fallback);
        type->IsUnsafe = Has(words, "unsafe");
        type->BaseName = ValueAt("enum_base.integral_type", decl);
        ++FBaseReferenceCount;
    } else if (label == "delegate_declaration") {
        type->Kind = TCsTypeKind::Delegate;
        // The delegate's accessibility is not set on the type. BuildDelegate puts it on the method
        // that carries the signature.
        type->IsUnsafe = Has(Modifiers(".delegate_modifiers", decl), "unsafe");
    } else {
        return;
    }
    // Taken before any merging, so an interface named by two parts of a partial type counts twice
    // here though the merged type lists it once.
    FBaseReferenceCount += static_cast<int>(type->InterfaceNames.size());
    // The parts of a partial type (in one file or several) make one type.
    PCSharpClassType* made = nullptr;
    if (type->IsPartial) {
        made = FindPartial(ns, outer, *type);
        if (made) {
            // From here on `type` is only a source of values and is dropped at the end. The first
            // part that names a base, writes documentation or gives constraints wins, and later
            // ones do not replace it.
            if (made->BaseName.empty())
                made->BaseName = type->BaseName;
            // Names are compared as written, so "IA" and "N.IA" both stay in the list even when
            // they mean the same interface.
            for (const std::string& name : type->InterfaceNames)
                if (std::find(made->InterfaceNames.begin(), made->InterfaceNames.end(), name)
                    == made->InterfaceNames.end())
                    made->InterfaceNames.push_back(name);
            if (made->Documentation.empty())
                made->Documentation = type->Documentation;
            // One part may say the constraints; those that do say the same.
            if (made->Constraints.empty())
                made->Constraints = type->Constraints;
            // The part that names an accessibility gives it.
            if (Has(words, "public") || Has(words, "protected") || Has(words, "internal")
                || Has(words, "private"))
                made->Accessibility = type->Accessibility;
            // A flag set by any part holds for the whole type, whatever order the parts are read
            // in.
            made->IsAbstract = made->IsAbstract || type->IsAbstract;
            made->IsSealed = made->IsSealed || type->IsSealed;
            made->IsUnsafe = made->IsUnsafe || type->IsUnsafe;
            made->IsNew = made->IsNew || type->IsNew;
        }
    }
    if (made == nullptr)
        made = AddType(ns, outer, std::move(type));
    if (made == nullptr)
        return;
    // Members are read only once the type has its place, and they go to `made`. For a further part
    // of a partial type that is the existing object, so its members join those already there.
    switch (made->Kind) {
    case TCsTypeKind::Class:
    case TCsTypeKind::Struct:
        WalkClassMembers(*made, decl);
        break;
    case TCsTypeKind::Interface:
        WalkInterfaceMembers(*made, decl);
        break;
    case TCsTypeKind::Enumeration:
        BuildEnumMembers(*made, decl);
        break;
    case TCsTypeKind::Delegate:
        BuildDelegate(*made, decl);
        break;
    }
}

// Gives null for the first part met, which the caller then adds as a new type.
PCSharpClassType* PCSharpElementBuilder::FindPartial(
    PCSharpNamespace* ns, PCSharpClassType* outer, const PCSharpClassType& part) const
{
    const kit::TOwnedList<PCSharpClassType>& types = outer ? outer->NestedTypes() : ns->Types();
    for (const auto& existing : types)
        if (existing->Name == part.Name && existing->Kind == part.Kind && existing->IsPartial
            && existing->TypeParameters.size() == part.TypeParameters.size())
            return existing;
    return nullptr;
}

// Called with the declaration first and then again with its body, both times for the same type.
// Parameters after the type name are children of the declaration, members are children of the
// body.
void PCSharpElementBuilder::WalkClassMembers(PCSharpClassType& type, ParseNodeId node)
{
    for (int n = 0, count = FParser.GetNumChildren(node); n < count; ++n) {
        FPoll.Step();
        const ParseNodeId child = FParser.GetChild(node, n);
        const std::string& label = FParser.GetLabel(child);
        if (label == "constant_declaration")
            BuildConstants(type, child);
        else if (label == "field_declaration")
            BuildFields(type, child);
        else if (label == "method_declaration")
            BuildMethod(type, child);
        else if (label == "property_declaration")
            BuildProperty(type, child);
        else if (label == "event_declaration")
            BuildEvents(type, child);
        else if (label == "indexer_declaration")
            BuildIndexer(type, child);
        else if (label == "operator_declaration")
            BuildOperator(type, child);
        else if (label == "constructor_declaration")
            BuildConstructor(type, child);
        else if (label == "destructor_declaration")
            BuildDestructor(type, child);
        else if (label == "type_declaration")
            BuildTypeDeclaration(nullptr, &type, child);
        else if (label == "class_body" || label == "struct_body")
            WalkClassMembers(type, child);
        else if (label == "record_parameters")
            BuildPositionalProperties(type, node, child);
        else if (label == "primary_constructor_parameters")
            BuildPrimaryConstructor(type, child);
        // Other children (names, modifiers, base lists, comments, static constructors) hold
        // no members.
    }
}

// Works in two levels like WalkClassMembers: the declaration leads to the body, and the body to
// the members.
void PCSharpElementBuilder::WalkInterfaceMembers(PCSharpClassType& type, ParseNodeId node)
{
    for (int n = 0, count = FParser.GetNumChildren(node); n < count; ++n) {
        FPoll.Step();
        const ParseNodeId child = FParser.GetChild(node, n);
        const std::string& label = FParser.GetLabel(child);
        if (label == "interface_method_declaration" || label == "interface_property_declaration"
            || label == "interface_event_declaration" || label == "interface_indexer_declaration")
            BuildInterfaceMember(type, child);
        else if (label == "interface_body")
            WalkInterfaceMembers(type, child);
    }
}

// Each enumeration member becomes a constant field without a type name. Its initial value is the
// expression as written, and empty when the source gives none.
void PCSharpElementBuilder::BuildEnumMembers(PCSharpClassType& type, ParseNodeId node)
{
    const ParseNodeId list = FParser.Find(".enum_body.enum_member_declarations", node);
    for (int n = 0, count = FParser.GetNumChildren(list); n < count; ++n) {
        FPoll.Step();
        const ParseNodeId child = FParser.GetChild(list, n);
        // Comments may stand between the members. Without this test each would turn into a field
        // with an empty name.
        if (FParser.GetLabel(child) == "disregarded_symbol")
            continue;
        auto field = std::make_unique<PCSharpField>();
        field->IsConst = true;
        field->Name = NameAt("cs_ident", child);
        field->InitialValue = ValueAt("constant_expression", child);
        type.AddField(std::move(field));
    }
}

// A delegate is kept as a type with one method of the same name, which holds the return type, the
// parameters and the accessibility. "public delegate int F(string s)" gives a type F with a public
// method F returning int.
void PCSharpElementBuilder::BuildDelegate(PCSharpClassType& type, ParseNodeId node)
{
    auto invoke = std::make_unique<PCSharpClassTypeMember>();
    invoke->Kind = TCsMemberKind::Method;
    invoke->Name = type.Name;
    invoke->TypeName = ValueAt("return_type.type", node);
    invoke->Rank = RankOf(".return_type.type.rank_specifiers", node);
    // The default follows the same rule as for other types: private when nested, internal
    // otherwise.
    invoke->Accessibility = AccessibilityOf(Modifiers(".delegate_modifiers", node),
        type.ContainingType ? TCsAccessibility::Private : TCsAccessibility::Internal);
    PCSharpClassTypeMember* made = type.AddMember(std::move(invoke));
    if (made)
        BuildParameters(*made, node);
}

// --- members -----------------------------------------------------------------------------------

void PCSharpElementBuilder::ReadMemberModifiers(
    PCSharpClassTypeMember& member, std::string_view pattern, ParseNodeId node)
{
    const auto words = Modifiers(pattern, node);
    member.Accessibility = AccessibilityOf(words, TCsAccessibility::Private);
    member.IsStatic = Has(words, "static");
    member.IsVirtual = Has(words, "virtual");
    member.IsSealed = Has(words, "sealed");
    member.IsOverride = Has(words, "override");
    member.IsAbstract = Has(words, "abstract");
    member.IsExtern = Has(words, "extern");
    member.IsUnsafe = Has(words, "unsafe");
}

// First and Second take their meaning from the order of the arguments. Properties and indexers
// pass set before get, so a property with only a getter is Second; events pass add before remove.
// When neither node is found the kind is None.
TCsAccessorKind PCSharpElementBuilder::AccessorKindOf(
    ParseNodeId node, std::string_view first, std::string_view second) const
{
    const bool a = FParser.Find(first, node) != 0;
    const bool b = FParser.Find(second, node) != 0;
    if (a && b)
        return TCsAccessorKind::Both;
    if (a)
        return TCsAccessorKind::First;
    if (b)
        return TCsAccessorKind::Second;
    return TCsAccessorKind::None;
}

void PCSharpElementBuilder::BuildConstants(PCSharpClassType& type, ParseNodeId node)
{
    BuildDeclaredFields(type, node, true);
}

void PCSharpElementBuilder::BuildFields(PCSharpClassType& type, ParseNodeId node)
{
    BuildDeclaredFields(type, node, false);
}

// One declaration can name several fields, and each becomes an object of its own. "int a = 1, b;"
// gives a with the initial value "1" and b with none, both with the same type, rank, modifiers and
// documentation. That is why the shared parts are read once before the loop.
void PCSharpElementBuilder::BuildDeclaredFields(PCSharpClassType& type, ParseNodeId node, bool constant)
{
    const auto words = Modifiers(constant ? ".constant_modifiers" : ".field_modifiers", node);
    const std::string doc = ReadDocComment(node);
    const std::string typeName = ValueAt("type", node);
    const int rank = RankOf(".type.rank_specifiers", node);
    const ParseNodeId list = FParser.Find(constant ? ".constant_declarators" : ".variable_declarators", node);
    const std::string_view initializer = constant ? "constant_expression" : "variable_initializer";
    for (int n = 0, count = FParser.GetNumChildren(list); n < count; ++n) {
        const ParseNodeId declarator = FParser.GetChild(list, n);
        auto field = std::make_unique<PCSharpField>();
        field->Name = NameAt("cs_ident", declarator);
        field->TypeName = typeName;
        field->Rank = rank;
        field->InitialValue = ValueAt(initializer, declarator);
        field->Accessibility = AccessibilityOf(words, TCsAccessibility::Private);
        field->IsConst = constant;
        // A constant takes only its accessibility from its modifiers.
        if (!constant) {
            field->IsStatic = Has(words, "static");
            field->IsReadOnly = Has(words, "readonly");
            field->IsVolatile = Has(words, "volatile");
            field->IsUnsafe = Has(words, "unsafe");
        }
        field->Documentation = doc;
        type.AddField(std::move(field));
        ++FElementCount;
    }
}

// The parameters are added last, through the pointer AddMember returns, since `member` has given
// up its object by then. Without a pointer they are skipped.
void PCSharpElementBuilder::BuildMethod(PCSharpClassType& type, ParseNodeId node)
{
    auto member = std::make_unique<PCSharpClassTypeMember>();
    member->Kind = TCsMemberKind::Method;
    member->Name = NameAt("method_header.member_name", node);
    member->TypeParameters = TypeParameterNames(ValueAt("method_header.type_parameter_list", node));
    member->Constraints = ConstraintText(ValueAt("method_header.type_parameter_constraints_clauses", node));
    member->TypeName = ValueAt("method_header.return_type.type", node);
    member->Rank = RankOf(".method_header.return_type.type.rank_specifiers", node);
    ReadMemberModifiers(*member, ".method_header.method_modifiers", node);
    member->Documentation = ReadDocComment(node);
    PCSharpClassTypeMember* made = type.AddMember(std::move(member));
    ++FElementCount;
    if (made)
        BuildParameters(*made, node);
}

void PCSharpElementBuilder::BuildProperty(PCSharpClassType& type, ParseNodeId node)
{
    auto member = std::make_unique<PCSharpProperty>();
    member->Kind = TCsMemberKind::Property;
    member->Name = NameAt("member_name", node);
    member->TypeName = ValueAt("type", node);
    member->Rank = RankOf(".type.rank_specifiers", node);
    ReadMemberModifiers(*member, ".method_header.method_modifiers", node);
    // The setter comes first, so First means write-only here and Second read-only.
    member->AccessorKind = AccessorKindOf(node, ".accessor_declarations.set_accessor_declaration",
        ".accessor_declarations.get_accessor_declaration");
    member->Documentation = ReadDocComment(node);
    type.AddMember(std::move(member));
    ++FElementCount;
}

// An event is written either with a name and accessors of its own, or like a field with one or
// more names. Each form is recognized by the nodes it has.
void PCSharpElementBuilder::BuildEvents(PCSharpClassType& type, ParseNodeId node)
{
    const std::string doc = ReadDocComment(node);
    const std::string typeName = ValueAt("type", node);
    const int rank = RankOf(".type.rank_specifiers", node);
    if (FParser.Find(".member_name", node) != 0) {
        auto member = std::make_unique<PCSharpEvent>();
        member->Kind = TCsMemberKind::Event;
        member->Name = NameAt("member_name", node);
        member->TypeName = typeName;
        member->Rank = rank;
        ReadMemberModifiers(*member, ".method_header.method_modifiers", node);
        member->AccessorKind = AccessorKindOf(node, ".event_accessor_declarations.add_accessor_declaration",
            ".event_accessor_declarations.remove_accessor_declaration");
        member->Documentation = doc;
        type.AddMember(std::move(member));
        ++FElementCount;
    }
    // "event EventHandler A, B;" arrives here and makes two events. They have no written
    // accessors, hence the kind None.
    const ParseNodeId list = FParser.Find(".variable_declarators", node);
    for (int n = 0, count = FParser.GetNumChildren(list); n < count; ++n) {
        auto member = std::make_unique<PCSharpEvent>();
        member->Kind = TCsMemberKind::Event;
        member->Name = NameAt("cs_ident", FParser.GetChild(list, n));
        member->TypeName = typeName;
        member->Rank = rank;
        ReadMemberModifiers(*member, ".method_header.method_modifiers", node);
        member->AccessorKind = TCsAccessorKind::None;
        member->Documentation = doc;
        type.AddMember(std::move(member));
        ++FElementCount;
    }
}

void PCSharpElementBuilder::BuildIndexer(PCSharpClassType& type, ParseNodeId node)
{
    auto member = std::make_unique<PCSharpProperty>();
    member->Kind = TCsMemberKind::Indexer;
    // An explicit interface member is named as written, as methods are ("IList<T>.this").
    const std::string interfaceName = ValueAt("indexer_declarator.interface_type", node);
    member->Name = interfaceName.empty() ? "this" : interfaceName + ".this";
    member->TypeName = ValueAt("indexer_declarator.type", node);
    member->Rank = RankOf(".indexer_declarator.type.rank_specifiers", node);
    ReadMemberModifiers(*member, ".method_header.method_modifiers", node);
    member->AccessorKind = AccessorKindOf(node, ".accessor_declarations.set_accessor_declaration",
        ".accessor_declarations.get_accessor_declaration");
    member->Documentation = ReadDocComment(node);
    PCSharpClassTypeMember* made = type.AddMember(std::move(member));
    ++FElementCount;
    if (made)
        BuildParameters(*made, node);
}

// Fills one member from whichever of the three declarator forms is present: unary, binary or
// conversion.
void PCSharpElementBuilder::BuildOperator(PCSharpClassType& type, ParseNodeId node)
{
    auto member = std::make_unique<PCSharpOperator>();
    member->Kind = TCsMemberKind::Operator;
    const auto words = Modifiers(".operator_modifiers", node);
    // Operators know only two outcomes here: public when the word is written, private otherwise.
    member->Accessibility = Has(words, "public") ? TCsAccessibility::Public : TCsAccessibility::Private;
    member->IsStatic = Has(words, "static");
    member->IsExtern = Has(words, "extern");
    member->IsUnsafe = Has(words, "unsafe");
    member->ConversionKind = TCsConversionKind::None;
    for (const std::string_view kind : { "unary", "binary" }) {
        // The node names differ only in the word for the kind, so the paths are put together from
        // it. For "unary" the symbol is read from
        // operator_declarator.unary_operator_declarator.overloadable_unary_operator.
        const std::string declarator = "operator_declarator." + std::string(kind) + "_operator_declarator";
        if (FParser.Find("." + declarator, node) == 0)
            continue;
        member->Name = ValueAt(declarator + ".overloadable_" + std::string(kind) + "_operator", node);
        member->TypeName = ValueAt(declarator + ".type", node);
        member->Rank = RankOf("." + declarator + ".type.rank_specifiers", node);
    }
    const std::string conversion = "operator_declarator.conversion_operator_declarator";
    if (FParser.Find("." + conversion, node) != 0) {
        // A conversion has no symbol, so its target type serves as the name too. "implicit
        // operator int(A a)" gets int as name and as type, and ConversionKind tells it from other
        // operators.
        member->Name = member->TypeName = ValueAt(conversion + ".type", node);
        member->Rank = RankOf("." + conversion + ".type.rank_specifiers", node);
        const std::string which = ValueAt(conversion + ".conversion_operator_type", node);
        member->ConversionKind = which == "implicit" ? TCsConversionKind::Implicit
            : which == "explicit"                    ? TCsConversionKind::Explicit
                                                     : TCsConversionKind::None;
    }
    member->Documentation = ReadDocComment(node);
    PCSharpClassTypeMember* made = type.AddMember(std::move(member));
    ++FElementCount;
    if (made)
        BuildOperatorParameters(*made, node);
}

void PCSharpElementBuilder::BuildConstructor(PCSharpClassType& type, ParseNodeId node)
{
    auto member = std::make_unique<PCSharpConstructor>();
    member->Kind = TCsMemberKind::Constructor;
    member->Name = NameAt("constructor_declarator.cs_ident", node);
    const auto words = Modifiers(".constructor_modifiers", node);
    member->Accessibility = AccessibilityOf(words, TCsAccessibility::Private);
    member->IsStatic = Has(words, "static");
    member->IsExtern = Has(words, "extern");
    member->IsUnsafe = Has(words, "unsafe");
    // The initializer's first word tells base from this ("this(database)" is no base call).
    const std::string initializer = ValueAt("constructor_declarator.constructor_initializer", node);
    member->InitializerText = initializer;
    member->InitializerKind = initializer.starts_with("base") ? TCsInitializerKind::Base
        : initializer.starts_with("this")                     ? TCsInitializerKind::This
                                                              : TCsInitializerKind::None;
    // One entry for each child of the argument list, as written in the source. Without an
    // initializer the list is empty.
    member->InitializerArguments
        = ChildValues(FParser.Find(".constructor_declarator.constructor_initializer.argument_list", node));
    member->Documentation = ReadDocComment(node);
    PCSharpClassTypeMember* made = type.AddMember(std::move(member));
    ++FElementCount;
    if (made)
        BuildParameters(*made, node);
}

// A destructor takes no accessibility words in C#, so private is set without looking at the
// modifiers.
void PCSharpElementBuilder::BuildDestructor(PCSharpClassType& type, ParseNodeId node)
{
    auto member = std::make_unique<PCSharpClassTypeMember>();
    member->Kind = TCsMemberKind::Destructor;
    member->Name = NameAt("cs_ident", node);
    const auto words = Modifiers(".destructor_modifiers", node);
    member->Accessibility = TCsAccessibility::Private;
    member->IsExtern = Has(words, "extern");
    member->IsUnsafe = Has(words, "unsafe");
    member->Documentation = ReadDocComment(node);
    type.AddMember(std::move(member));
    ++FElementCount;
}

// `node` is the record's declaration and `list` its positional parameters. The body is read first
// because a member declared there decides which parameters get a property. With "record P(int X,
// int Y)" and a property X in the body, only Y is added here.
void PCSharpElementBuilder::BuildPositionalProperties(
    PCSharpClassType& type, ParseNodeId node, ParseNodeId list)
{
    // The compiler makes a public property of each positional parameter, unless the record
    // declares a member of that name itself.
    std::vector<std::string> declared;
    // The record may be a class or a struct, so both kinds of body are tried.
    for (const std::string_view bodyLabel : { ".class_body", ".struct_body" }) {
        const ParseNodeId body = FParser.Find(bodyLabel, node);
        for (int n = 0, count = FParser.GetNumChildren(body); n < count; ++n) {
            const ParseNodeId member = FParser.GetChild(body, n);
            const std::string& label = FParser.GetLabel(member);
            if (label == "property_declaration") {
                declared.push_back(ValueAt("member_name", member));
            } else if (label == "field_declaration") {
                const ParseNodeId names = FParser.Find(".variable_declarators", member);
                for (int i = 0, fields = FParser.GetNumChildren(names); i < fields; ++i)
                    declared.push_back(ValueAt("cs_ident", FParser.GetChild(names, i)));
            }
        }
    }
    const ParseNodeId parameters = FParser.Find(".formal_parameter_list", list);
    for (int n = 0, count = FParser.GetNumChildren(parameters); n < count; ++n) {
        const ParseNodeId group = FParser.GetChild(parameters, n);
        // The children of the list are of two sorts: a group holding ordinary parameters, and a
        // parameter array that is itself the parameter. Treating the latter as a group of one lets
        // a single loop serve both.
        const bool single = FParser.GetLabel(group) == "parameter_array";
        for (int i = 0, groupCount = single ? 1 : FParser.GetNumChildren(group); i < groupCount; ++i) {
            const ParseNodeId p = single ? group : FParser.GetChild(group, i);
            const std::string& label = FParser.GetLabel(p);
            // Skips whatever else stands between the parameters in a group.
            if (label != "fixed_parameter" && label != "parameter_array")
                continue;
            auto property = std::make_unique<PCSharpProperty>();
            property->Kind = TCsMemberKind::Property;
            property->Name = NameAt("cs_ident", p);
            if (Has(declared, property->Name))
                continue;
            property->TypeName = ValueAt("type", p);
            property->Rank = RankOf(".*rank_specifiers", p);
            property->Accessibility = TCsAccessibility::Public;
            // get and init (a record struct's: get and set).
            property->AccessorKind = TCsAccessorKind::Both;
            type.AddMember(std::move(property));
            ++FElementCount;
        }
    }
}

// The parameters behind a type's name have no modifiers or name of their own. The constructor
// therefore takes the type's name and is public, as C# makes it.
void PCSharpElementBuilder::BuildPrimaryConstructor(PCSharpClassType& type, ParseNodeId list)
{
    auto member = std::make_unique<PCSharpConstructor>();
    member->Kind = TCsMemberKind::Constructor;
    member->Name = type.Name;
    member->Accessibility = TCsAccessibility::Public;
    member->InitializerKind = TCsInitializerKind::None;
    PCSharpClassTypeMember* made = type.AddMember(std::move(member));
    ++FElementCount;
    if (made)
        BuildParameters(*made, list);
}

// Expects one of the four labels that WalkInterfaceMembers lets through, so the last branch is
// left with the event.
void PCSharpElementBuilder::BuildInterfaceMember(PCSharpClassType& type, ParseNodeId node)
{
    const std::string& label = FParser.GetLabel(node);
    std::unique_ptr<PCSharpClassTypeMember> member;
    bool withParameters = false;
    if (label == "interface_method_declaration") {
        member = std::make_unique<PCSharpClassTypeMember>();
        member->Kind = TCsMemberKind::Method;
        member->Name = NameAt("cs_ident", node);
        member->TypeParameters = TypeParameterNames(ValueAt("type_parameter_list", node));
        member->Constraints = ConstraintText(ValueAt("type_parameter_constraints_clauses", node));
        member->TypeName = ValueAt("return_type.type", node);
        member->Rank = RankOf(".return_type.type.rank_specifiers", node);
        withParameters = true;
    } else if (label == "interface_property_declaration" || label == "interface_indexer_declaration") {
        auto property = std::make_unique<PCSharpProperty>();
        const bool indexer = label == "interface_indexer_declaration";
        property->Kind = indexer ? TCsMemberKind::Indexer : TCsMemberKind::Property;
        property->Name = indexer ? "this" : NameAt("cs_ident", node);
        property->TypeName = ValueAt("type", node);
        property->Rank = RankOf(".type.rank_specifiers", node);
        property->AccessorKind
            = AccessorKindOf(node, ".interface_accessors.set_accessor", ".interface_accessors.get_accessor");
        withParameters = indexer;
        // What belongs only to properties, such as AccessorKind, has to be set before this point,
        // as `member` is a pointer to the base type. The event branch follows the same order.
        member = std::move(property);
    } else {
        auto event = std::make_unique<PCSharpEvent>();
        event->Kind = TCsMemberKind::Event;
        event->Name = NameAt("cs_ident", node);
        event->TypeName = ValueAt("type", node);
        event->Rank = RankOf(".type.rank_specifiers", node);
        event->AccessorKind = TCsAccessorKind::None;
        member = std::move(event);
    }
    // Interface members are public without saying so, and no modifiers are read for them.
    member->Accessibility = TCsAccessibility::Public;
    member->Documentation = ReadDocComment(node);
    PCSharpClassTypeMember* made = type.AddMember(std::move(member));
    ++FElementCount;
    // Methods and indexers take parameters, properties and events do not.
    if (made && withParameters)
        BuildParameters(*made, node);
}

// Used for methods, indexers, constructors and delegates alike. The wildcard search finds the list
// at the different depths these declarations keep it.
void PCSharpElementBuilder::BuildParameters(PCSharpClassTypeMember& member, ParseNodeId node)
{
    const ParseNodeId list = FParser.Find(".*formal_parameter_list", node);
    auto add = [&](ParseNodeId p, bool isArray) {
        auto parameter = std::make_unique<PCSharpParameter>();
        parameter->Name = NameAt("cs_ident", p);
        parameter->TypeName = ValueAt("type", p);
        parameter->Rank = RankOf(".*rank_specifiers", p);
        // A parameter array is known by its node, not by a modifier. For "ref int a, params
        // string[] rest" a becomes Ref and rest Params. A modifier other than "out" and "ref"
        // leaves the kind at Value.
        if (isArray) {
            parameter->Kind = TCsParameterKind::Params;
        } else {
            const std::string modifier = ValueAt("parameter_modifier", p);
            parameter->Kind = modifier == "out" ? TCsParameterKind::Out
                : modifier == "ref"             ? TCsParameterKind::Ref
                                                : TCsParameterKind::Value;
        }
        member.AddParameter(std::move(parameter));
        ++FElementCount;
    };
    for (int n = 0, count = FParser.GetNumChildren(list); n < count; ++n) {
        const ParseNodeId child = FParser.GetChild(list, n);
        const std::string& label = FParser.GetLabel(child);
        if (label == "fixed_parameters") {
            for (int i = 0, fixedCount = FParser.GetNumChildren(child); i < fixedCount; ++i) {
                const ParseNodeId p = FParser.GetChild(child, i);
                if (FParser.GetLabel(p) == "fixed_parameter")
                    add(p, false);
            }
        } else if (label == "parameter_array") {
            // The array node is the parameter itself, so it is added directly, without a loop over
            // children.
            add(child, true);
        }
    }
}

// Operators keep their operands under nodes of their own, with the name in parameter_name, so
// BuildParameters cannot read them. Every operand is recorded as passed by value.
void PCSharpElementBuilder::BuildOperatorParameters(PCSharpClassTypeMember& member, ParseNodeId node)
{
    const ParseNodeId list = FParser.Find(".*operator_parameters", node);
    // The node is used only when its label is exactly the one asked for; otherwise the operator
    // stays without parameters.
    if (list == 0 || FParser.GetLabel(list) != "operator_parameters")
        return;
    for (int n = 0, count = FParser.GetNumChildren(list); n < count; ++n) {
        const ParseNodeId p = FParser.GetChild(list, n);
        auto parameter = std::make_unique<PCSharpParameter>();
        parameter->Name = NameAt("parameter_name", p);
        parameter->TypeName = ValueAt("type", p);
        parameter->Rank = RankOf(".*rank_specifiers", p);
        parameter->Kind = TCsParameterKind::Value;
        member.AddParameter(std::move(parameter));
        ++FElementCount;
    }
}

} // namespace dellaq
