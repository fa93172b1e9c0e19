/*
 * Turns Graphviz's plain text into a graph held in points, one line at a time. Parse cuts the text
 * at newlines and gives each line to a TLineReader, which splits it into fields at once;
 * ReadGraph, ReadNode and ReadEdge then pick fields by position. All number checks and failures go
 * through the reader, which knows its line number. A failure throws out of Parse, and the
 * half-filled graph is freed on the way.
 */
#include "diagrams/layout/graphviz_plain_output_parser.h"

#include "diagrams/layout/graphviz_graph.h"
#include "diagrams/layout/layout_exceptions.h"
#include "framework/drawing/plane_geometry.h"
#include "nls/messages/message_table.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double PlainPointsPerInch = 72;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Setting bit 0x20 folds ASCII letter case, so "Node" equals "node"; the sizes must match first,
// since the loop indexes both words by the length of one.
bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20))
            return false;
    return true;
}

class TLineReader {
public:
    TLineReader(std::string_view line, int number)
        : FNumber(number)
    {
        Split(line);
    }

    size_t GetFieldCount() const { return FFields.size(); }
    const std::string& Text(size_t index) const { return FFields[index]; }

    [[noreturn]] void Fail(const std::string& reason) const
    {
        throw ELayoutOutputError(
            FormatMessageText(TMessageKey::ERR_LAYOUT_OUTPUT_INVALID, { FNumber, reason }));
    }
    void Require(size_t count) const
    {
        if (FFields.size() < count)
            Fail("fields missing");
    }
    // The whole field must be consumed, so "1.5x" fails. from_chars also accepts "inf" and "nan",
    // hence the finite test before anything is scaled or rounded.
    double Number(size_t index) const
    {
        Require(index + 1);
        const std::string& text = FFields[index];
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            Fail("'" + text + "' is not a valid floating point value");
        return value;
    }
    // Inches to points.
    int32_t Length(size_t index) const { return SaturatedRound(Number(index) * PlainPointsPerInch); }
    int Count(size_t index) const
    {
        Require(index + 1);
        const std::string& text = FFields[index];
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < 0)
            Fail("'" + text + "' is not a valid point count");
        return value;
    }

private:
    // Fields are separated by blanks; a quoted field (a name with blanks) loses its quotes
    // and the backslashes of escaped quotes.
    void Split(std::string_view line)
    {
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && IsBlank(line[i]))
                ++i;
            if (i == line.size())
                break;
            std::string field;
            // A backslash is dropped only before a quote, so "a\"b" gives a"b while other
            // backslashes stay. An empty quoted field is still stored, which keeps the positions
            // of later fields right.
            if (line[i] == '"') {
                for (++i; i < line.size() && line[i] != '"'; ++i) {
                    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '"')
                        ++i;
                    field += line[i];
                }
                if (i == line.size())
                    Fail("unterminated quoted text");
                ++i;
            } else {
                while (i < line.size() && !IsBlank(line[i]))
                    field += line[i++];
            }
            FFields.push_back(std::move(field));
        }
    }

    // Must stay declared before the fields and be set before Split runs, because Split may call
    // Fail from inside the constructor.
    int FNumber;
    std::vector<std::string> FFields;
};

void ReadGraph(const TLineReader& line, PGraphvizGraph& graph)
{
    if (line.GetFieldCount() == 0 || !SameWord(line.Text(0), "graph"))
        line.Fail("no graph line");
    // Field 1, the scale, is not used. A width of 1.5 inches becomes 108 points.
    graph.Width = line.Length(2);
    graph.Height = line.Length(3);
}

void ReadNode(const TLineReader& line, PGraphvizGraph& graph)
{
    line.Require(6);
    PGraphvizNode& node = graph.Nodes.emplace_back();
    node.Name = line.Text(1);
    node.Width = line.Length(4);
    node.Height = line.Length(5);
    // The size has to be read first, as the corner is derived from it: centre 1 inch and width
    // 0.75 give 72 - 54 / 2 = 45. The 64-bit subtraction cannot overflow before it is saturated.
    node.X = Saturate(int64_t { line.Length(2) } - node.Width / 2);
    node.Y = Saturate(int64_t { line.Length(3) } - node.Height / 2);
}

void ReadEdge(const TLineReader& line, PGraphvizGraph& graph)
{
    const int count = line.Count(3);
    // With 4 points the coordinates fill fields 4 to 11 and the label is field 12, so 13 fields
    // are needed. Checking this before the reserve makes an overlarge count fail instead of asking
    // for memory, and size_t keeps the doubling from overflowing int.
    line.Require(5 + 2 * static_cast<size_t>(count));
    PGraphvizEdge& edge = graph.Edges.emplace_back();
    edge.TailName = line.Text(1);
    edge.HeadName = line.Text(2);
    edge.Points.reserve(static_cast<size_t>(count));
    for (size_t i = 0; i < static_cast<size_t>(count); ++i)
        edge.Points.push_back({ line.Length(4 + 2 * i), line.Length(5 + 2 * i) });
    edge.Label = line.Text(4 + 2 * static_cast<size_t>(count));
}

} // namespace

std::unique_ptr<PGraphvizGraph> PGraphvizPlainOutputParser::Parse(std::string_view text) const
{
    auto graph = std::make_unique<PGraphvizGraph>();
    int number = 0;
    bool first = true;
    // Empty text still goes round once, so it fails as a missing graph line rather than giving an
    // empty graph. A newline at the very end adds no further line.
    while (!text.empty() || first) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Skipped lines are split too, so an unterminated quote in one of them also fails the
        // parse.
        const TLineReader reader(line, ++number);
        if (first) {
            ReadGraph(reader, *graph);
            first = false;
        } else if (reader.GetFieldCount() > 0 && SameWord(reader.Text(0), "node")) {
            ReadNode(reader, *graph);
        } else if (reader.GetFieldCount() > 0 && SameWord(reader.Text(0), "edge")) {
            ReadEdge(reader, *graph);
        }
    }
    return graph;
}
