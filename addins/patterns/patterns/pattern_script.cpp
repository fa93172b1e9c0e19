/*
 * Turns a pattern and its parameter values into one JavaScript text and runs that text against the
 * application. The script file is located and read first, then wrapped between a prelude that
 * defines the shared variables, one declaration for each parameter, and a closing finally block.
 * The line where the file's own text begins travels with the items, so that a script error can be
 * reported in the file's numbering. Applying a pattern builds the text before it opens a bracket
 * on the project, then runs it as one undo group, which is ended on success and taken back on
 * failure.
 */
#include "addins/patterns/patterns/pattern_script.h"

#include "addins/kit/client/group_bracket.h"
#include "addins/kit/client/open_project.h"
#include "addins/kit/client/update_bracket.h"
#include "addins/patterns/messages/sorvik_messages.h"
#include "addins/patterns/patterns/type_library_text.h"
#include "platform/rtl/strings.h"
#include "platform/script/script_runner.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace sorvik {

namespace {

constexpr const char* kCrLf = "\r\n";

// Splits at CR LF, a lone CR or a lone LF, so the lines can be joined again with CR LF whatever
// the file used. "a\r\n\r\nb" gives "a", "" and "b"; a line break at the very end adds no empty
// line.
std::vector<std::string> ReadLines(const std::filesystem::path& path)
{
    // Binary mode keeps the line ends as they are in the file, since the loop below tells them
    // apart itself.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error(Msg(TSorvikMessage::ERR_JSCRIPT_NOT_FOUND));
    std::ostringstream buffer;
    buffer << file.rdbuf();
    std::string text = buffer.str();
    // A UTF-8 byte order mark would otherwise land in the middle of the generated text, in front
    // of the script's first statement.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    // The last line may lack a line break and would be lost without this.
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

// The name is escaped here because the finished message is pasted into a string literal of the
// generated script.
std::string CreationMessage(TElementKind kind, std::string_view name)
{
    return FormatMsg(TSorvikMessage::MSG_ELEM_CREATE, { MetaClassOf(kind), EscapeScriptString(name) });
}

// Three statements in one item: create the element under the prelude's owner, name it, and report
// it with the element attached. The two inner line breaks count towards the line where the
// pattern's own script starts.
std::string CreationItem(const std::string& variable, TElementKind kind, std::string_view name)
{
    return "var " + variable + " = factory.Create" + KindWord(kind) + "(owner);" + kCrLf + variable
        + ".Name = \"" + EscapeScriptString(name) + "\";" + kCrLf + "app.AddMessageItem(0, \""
        + CreationMessage(kind, name) + "\", " + variable + ");";
}

// Appends the statements that declare one parameter under its Id. The Id goes into the script
// unquoted, so it must be a usable script identifier, while text values pass through
// EscapeScriptString.
void AddParameterItems(const PPatternParameter& p, std::vector<std::string>& items)
{
    switch (p.ParamType) {
    case TParamType::Integer: {
        // The parsed number is written back in decimal, so a typed "$1F" reaches the script as 31.
        const std::optional<int32_t> value = ParseInteger(Trim(p.Value));
        if (!value)
            throw std::runtime_error(
                FormatMsg(TSorvikMessage::ERR_INVALID_PARAM_VALUE, { p.Caption, "Integer" }));
        items.push_back("var " + p.Id + " = " + std::to_string(*value) + ";");
        break;
    }
    case TParamType::Boolean:
        // Any value but "true", in whatever letter case, becomes false.
        items.push_back("var " + p.Id + " = " + (LowerCase(p.Value) == "true" ? "true" : "false") + ";");
        break;
    case TParamType::String:
    case TParamType::Enumeration:
        items.push_back("var " + p.Id + " = \"" + EscapeScriptString(p.Value) + "\";");
        break;
    case TParamType::Element:
        // A chosen element wins over a typed name; the name creates a new element just when
        // nothing was chosen.
        if (p.GetElementCount() > 0)
            items.push_back(
                "var " + p.Id + " = metaModel.FindInstanceByGuid(\"" + p.GetElementAt(0).GetGuid() + "\");");
        else if (IsCreatableKind(p.ElementKind))
            items.push_back(CreationItem(p.Id, p.ElementKind, p.Value));
        else
            items.push_back("var " + p.Id + " = null;"); // the wizard makes the user choose one
        break;
    case TParamType::ElementList: {
        const int chosen = p.GetElementCount();
        if (chosen == 0 && p.Value.empty()) {
            items.push_back("var " + p.Id + " = new Array(0);");
            break;
        }
        std::vector<std::string> names;
        SplitCommaList(p.Value, names);
        if (!IsCreatableKind(p.ElementKind))
            names.clear(); // only chosen elements exist for these kinds
        // Chosen elements take the first slots and the typed names follow. Two chosen elements and
        // the value "A, B" give new Array(4), with the new elements in slots 2 and 3.
        items.push_back(
            "var " + p.Id + " = new Array(" + std::to_string(chosen + static_cast<int>(names.size())) + ");");
        for (int i = 0; i < chosen; ++i)
            items.push_back(p.Id + "[" + std::to_string(i) + "] = metaModel.FindInstanceByGuid(\""
                + p.GetElementAt(i).GetGuid() + "\");");
        for (size_t j = 0; j < names.size(); ++j) {
            const std::string slot = p.Id + "[" + std::to_string(chosen + static_cast<int>(j)) + "]";
            items.push_back(slot + " = factory.Create" + KindWord(p.ElementKind) + "(owner);" + kCrLf + slot
                + ".Name = \"" + EscapeScriptString(names[j]) + "\";" + kCrLf + "app.AddMessageItem(0, \""
                + CreationMessage(p.ElementKind, names[j]) + "\", " + slot + ");");
        }
        break;
    }
    }
}

// The pattern's script file with every link followed, when that is a file inside the pattern
// repository. A pattern file is data: its script name may not reach a file elsewhere on the
// machine, by "..", an absolute path or a link; such a file is refused saying so.
std::filesystem::path RepositoryScriptPath(const PPattern& pattern)
{
    namespace fs = std::filesystem;
    const auto notFound = [] { return std::runtime_error(Msg(TSorvikMessage::ERR_JSCRIPT_NOT_FOUND)); };
    if (pattern.ScriptFile.empty())
        throw notFound();
    std::error_code error;
    // Canonical resolves "..", links and relative parts, and fails for a path that does not exist.
    // Both paths must be resolved this way, or the comparison below would compare spellings
    // instead of places.
    const fs::path script = fs::canonical(pattern.ScriptPath(), error);
    if (error || !fs::is_regular_file(script, error))
        throw notFound();
    const fs::path repository = fs::canonical(pattern.RepositoryFolder(), error);
    if (error)
        throw notFound();
    // Compares whole path components, not characters, so a sibling folder whose name merely begins
    // with the repository's name does not match. The script lies inside when the repository's
    // components run out first.
    const auto [inRepository, inScript]
        = std::mismatch(repository.begin(), repository.end(), script.begin(), script.end());
    if (inRepository != repository.end() || inScript == script.end())
        throw std::runtime_error(
            FormatMsg(TSorvikMessage::ERR_JSCRIPT_OUTSIDE_REPOSITORY, { pattern.ScriptFile }));
    return script;
}

// Counts CR LF once, at its LF, and a lone CR or LF once each, the same rule by which ReadLines
// splits.
int LineBreaks(const std::string& text)
{
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++count;
    return count;
}

} // namespace

std::string TPatternScript::Text() const
{
    std::string text;
    for (const std::string& item : Items)
        text += item + kCrLf;
    return text;
}

// Inner empty pieces are kept and a trailing comma adds none: "A,,B" gives "A", "" and "B", while
// "A," gives just "A".
void SplitCommaList(std::string_view text, std::vector<std::string>& list)
{
    if (text.empty())
        return;
    list.clear();
    std::string piece;
    for (const char c : text) {
        if (c == ',') {
            list.push_back(Trim(piece));
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty())
        list.push_back(Trim(piece));
}

// Works in a single pass over the input, so the backslashes it adds are not escaped again.
std::string EscapeScriptString(std::string_view text)
{
    std::string escaped;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '"')
            escaped += "\\\"";
        else if (c == '\r')
            escaped += "\\r";
        else if (c == '\n')
            escaped += "\\n";
        else if (text.substr(i).starts_with("\xE2\x80\xA8") || text.substr(i).starts_with("\xE2\x80\xA9")) {
            // Line and paragraph separators end a line inside a literal too.
            escaped += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            // These separators take three bytes in UTF-8; two are skipped here and the third by
            // the loop.
            i += 2;
        } else
            escaped += c;
    }
    return escaped;
}

TPatternScript BuildScript(const PPattern& pattern)
{
    // Read before anything is generated, so a missing or refused file raises at once.
    const std::vector<std::string> lines = ReadLines(RepositoryScriptPath(pattern));

    TPatternScript script;
    // Opens a try block that the last item closes, so the items form a valid script only together
    // and in this order. The declarations that follow rely on factory, metaModel, owner and app
    // from here.
    script.Items.push_back(std::string("var app = new ActiveXObject(\"MORVANE.MorvaneApplication\");") + kCrLf
        + "var factory = app.UMLFactory;" + kCrLf + "var metaModel = app.MetaModel;" + kCrLf
        + "var dgm = app.SelectionManager.ActiveDiagram;" + kCrLf + "var owner = dgm.DiagramOwner;" + kCrLf
        + kCrLf + "try{");
    for (int i = 0; i < pattern.GetParameterCount(); ++i)
        AddParameterItems(pattern.GetParameterAt(i), script.Items);
    int line = 1;
    for (const std::string& item : script.Items)
        line += LineBreaks(item) + 1;
    script.PatternScriptFirstLine = line;
    std::string body;
    for (const std::string& text : lines)
        body += text + kCrLf;
    script.Items.push_back(body);
    // There is no catch, so an error in the pattern's script still leaves the block and reaches
    // the runner.
    script.Items.push_back(std::string("}") + kCrLf + "finally{" + kCrLf + "  app = null;" + kCrLf + "}");
    return script;
}

std::shared_ptr<const script::TScriptTypeLibrary> MorvaneScriptTypeLibrary()
{
    // Parsed on the first call and shared by later runs.
    static const std::shared_ptr<const script::TScriptTypeLibrary> library
        = script::TScriptTypeLibrary::FromJson(MorvaneTypeLibraryText());
    return library;
}

script::TScriptLimits PatternScriptLimits()
{
    script::TScriptLimits limits;
    limits.Time = std::chrono::milliseconds(30000);
    // Shifting by 20 multiplies by 1,048,576, so both sizes are 256 MiB.
    limits.MemoryBytes = size_t { 256 } << 20;
    limits.GrowthBytes = size_t { 256 } << 20;
    return limits;
}

void RunScript(const TPatternScript& script, const MORVANE::Client::MorvaneApplication& app,
    IScriptProgress* progress, const script::TScriptLimits& limits)
{
    // A copy, because the caller's limits are const and the stop callback belongs to this run. The
    // callback holds the bare pointer, so progress must outlive the run.
    script::TScriptLimits run = limits;
    if (progress)
        run.StopRequested = [progress] { return progress->StopRequested(); };
    // In a process of its own, which a due stop ends whatever the engine is doing.
    script::TScriptRunner runner(MorvaneScriptTypeLibrary(), run);
    // The name must match the one the prelude passes to ActiveXObject.
    runner.RegisterServer("MORVANE.MorvaneApplication", app.GetInterface(), "IMorvaneApplication");
    runner.Run(script.Text(), "pattern.js");
}

void ApplyPattern(const PPattern& pattern, const MORVANE::Client::MorvaneApplication& app,
    kit::IMessageBoxes& boxes, IScriptProgress* progress, const script::TScriptLimits& limits)
{
    // Outside the try block, so its errors go to the caller before any bracket is opened.
    const TPatternScript script = BuildScript(pattern);
    // Fetched before the run, to tell afterwards whether the same project is still open.
    const MORVANE::Client::UMLProject project = app.GetProject();
    kit::TUpdateBracket bracket(app);
    std::optional<std::string> failure;
    // Declared after the update bracket, so it is destroyed first and the group closes while
    // updates are still bracketed.
    kit::TGroupBracket group(app, kit::TGroupBracket::TOnError::TakeBack);
    try {
        app.Log(FormatMsg(TSorvikMessage::MSG_PATTERN_APPLY_START, { pattern.Name }));
        if (progress)
            progress->Started();
        RunScript(script, app, progress, limits);
        app.Log(Msg(TSorvikMessage::MSG_PATTERN_APPLY_SUCCEED));
    } catch (const std::exception& e) {
        failure = e.what();
        if (const auto* stopped = dynamic_cast<const script::EScriptError*>(&e)) {
            // Told in the lines of the pattern's own script, where the author can find them.
            const int line = stopped->GetLine() - script.PatternScriptFirstLine + 1;
            if (stopped->GetLine() > 0 && line >= 1)
                *failure += " (" + pattern.ScriptFile + ", line " + std::to_string(line) + ")";
        }
    }
    // A script (the pattern's own, or another while the run served the window's events) may
    // close or replace the project: whatever the run made went with it, or the words of its
    // failure are the program's for an ended object. The reason is the project.
    if (!kit::IsOpenProject(app, project))
        failure = Msg(TSorvikMessage::ERR_PROJECT_GONE);
    try {
        // The whole run is one step of the history. A failed one is no step at all: a Redo
        // would bring its half back, and its elements would stay held until the history goes.
        if (failure) {
            if (progress)
                progress->TakingBack();
            group.TakeBack();
        } else {
            group.End();
        }
    } catch (const std::exception& e) {
        // The first reason is kept: trouble while taking back does not hide why the run failed.
        if (!failure)
            failure = e.what();
    }
    if (progress)
        progress->Finished();
    if (!failure)
        return;
    // An application that can no longer log must not keep the message box below from showing the
    // reason.
    try {
        app.Log(Msg(TSorvikMessage::MSG_PATTERN_APPLY_FAIL));
    } catch (const std::exception&) {
    }
    boxes.Show(kit::TMessageKind::Error, FormatMsg(TSorvikMessage::ERR_APPLY_PATTERN_FAIL, { *failure }));
}

} // namespace sorvik
