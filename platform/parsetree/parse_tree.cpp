/*
 * Builds a tree in one node list, in the order nodes are opened, and answers structural, text and
 * pattern queries over it. Open appends a node under the innermost entry of the open list and
 * Close fixes its end, so parents come before their children and a subtree is one unbroken run of
 * ids. Index turns the parent links into child lists and subtree ends when a query first needs
 * them; Open, Rollback and Reset make those tables stale. Match walks a split pattern over them,
 * and Find and StartSearch hand out its results.
 */
#include "platform/parsetree/parse_tree.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <utility>

namespace {

// Has static storage because GetSymbolName returns a reference that must outlive the call.
const std::string EmptyName;

// One name between dots. Name is a view into the caller's pattern, so steps must not outlive that
// text.
struct Step {
    std::string_view Name;
    bool AnyDepth;
};

// False for a malformed pattern.
bool SplitPattern(std::string_view pattern, bool& fromRoot, std::vector<Step>& steps)
{
    fromRoot = !pattern.empty() && pattern.front() == '/';
    if (fromRoot)
        pattern.remove_prefix(1);
    const bool dotted = !pattern.empty() && pattern.front() == '.';
    if (dotted)
        pattern.remove_prefix(1);
    while (true) {
        const size_t dot = pattern.find('.');
        std::string_view name = pattern.substr(0, dot);
        // An undotted first step searches at any depth: "args.arg" finds args anywhere below and
        // then arg among its direct children, while ".args.arg" takes direct children both times.
        bool anyDepth = steps.empty() && !dotted;
        if (!name.empty() && name.front() == '*') {
            anyDepth = true;
            name.remove_prefix(1);
        }
        // Catches an empty step wherever it stands: "", ".", "*", "args..arg", and also "args.",
        // whose last round sees an empty rest.
        if (name.empty())
            return false;
        steps.push_back({ name, anyDepth });
        if (dot == std::string_view::npos)
            return true;
        pattern.remove_prefix(dot + 1);
    }
}

} // namespace

ParseTree::ParseTree()
{
    Reset({});
}

void ParseTree::Reset(std::string input)
{
    FInput = std::move(input);
    FStatus = ParseStatus::Unknown;
    FNodes.clear();
    FOpen.clear();
    FErrors.clear();
    FIndexed = false;
    FLineStarts.clear();
    // The root takes id 1, parent 0 and the whole input as its span, so its end needs no later
    // update.
    FNodes.push_back({ -1, 0, 0, 0, FInput.size() });
    FOpen.push_back(1);
}

int ParseTree::InternSymbol(std::string_view name)
{
    const auto found = FSymbolIds.find(std::string(name));
    if (found != FSymbolIds.end())
        return found->second;
    // The id is the index the name is about to get in FSymbolNames, so the list and the map must
    // grow together.
    const int id = static_cast<int>(FSymbolNames.size());
    FSymbolNames.emplace_back(name);
    FSymbolIds.emplace(std::string(name), id);
    return id;
}

ParseNodeId ParseTree::Open(int symbol, size_t begin)
{
    const ParseNodeId parent = FOpen.empty() ? GetRoot() : FOpen.back();
    // Keeps Begin within the input, which std::clamp in Close and substr in GetValue both rely on.
    // Until Close, the new node's span is empty.
    begin = std::min(begin, FInput.size());
    FNodes.push_back({ symbol, parent, At(parent).Depth + 1, begin, begin });
    const auto id = static_cast<ParseNodeId>(FNodes.size());
    FOpen.push_back(id);
    FIndexed = false;
    return id;
}

void ParseTree::Close(size_t end)
{
    // The root stays open until Finish.
    if (FOpen.size() <= 1)
        return;
    Node& node = FNodes[static_cast<size_t>(FOpen.back() - 1)];
    // An end before Begin gives an empty span, and one past the input is cut to it. The index
    // stays valid, since it depends on parent links and not on spans.
    node.End = std::clamp(end, node.Begin, FInput.size());
    FOpen.pop_back();
}

ParseNodeId ParseTree::AddLeaf(int symbol, size_t begin, size_t end)
{
    const ParseNodeId id = Open(symbol, begin);
    Close(end);
    return id;
}

void ParseTree::AddError(ParseError error)
{
    FErrors.push_back(std::move(error));
}

void ParseTree::Finish(ParseStatus status)
{
    // Nodes left open stretch to the end of the input. Close refuses the last entry, so the root
    // is taken off by the clear below.
    while (FOpen.size() > 1)
        Close(FInput.size());
    FOpen.clear();
    FStatus = status;
}

void ParseTree::Rollback(const Mark& mark)
{
    // Marks are taken and rolled back at the same nesting, so the nodes still open at
    // the mark are the first entries of the open list.
    if (mark.Nodes >= 1 && mark.Nodes < FNodes.size()) {
        // Cutting the tail is enough: nodes made after the mark have the highest ids, and nodes
        // store no links to their children. The dropped ids are handed out again.
        FNodes.resize(mark.Nodes);
        FIndexed = false;
    }
    if (mark.Errors < FErrors.size())
        FErrors.resize(mark.Errors);
    while (FOpen.size() > mark.OpenDepth)
        FOpen.pop_back();
}

void ParseTree::Index() const
{
    if (FIndexed)
        return;
    const size_t count = FNodes.size();
    // A counting sort by parent. Counts go in one slot late, so the running sum leaves at
    // FChildStart[p] the start of p's group and at p + 1 its end. With node 1 holding 2 and 4, and
    // node 2 holding 3, the sums are 0, 0, 2, 3, 3, 3: node 1 owns slots 0 to 1 and node 2 owns
    // slot 2.
    FChildStart.assign(count + 2, 0);
    for (const Node& node : FNodes)
        if (node.Parent != 0)
            ++FChildStart[static_cast<size_t>(node.Parent) + 1];
    for (size_t i = 1; i < FChildStart.size(); ++i)
        FChildStart[i] += FChildStart[i - 1];
    FChildren.assign(static_cast<size_t>(FChildStart.back()), 0);
    FChildIndex.assign(count + 1, 0);
    // The next free slot of each parent; a copy, because FChildStart must keep the group starts.
    std::vector<ParseNodeId> filled(FChildStart.begin(), FChildStart.end());
    // Ids follow the text, so filling in id order keeps siblings in text order.
    for (size_t i = 0; i < count; ++i) {
        const ParseNodeId parent = FNodes[i].Parent;
        if (parent == 0)
            continue;
        const ParseNodeId slot = filled[static_cast<size_t>(parent)]++;
        FChildren[static_cast<size_t>(slot)] = static_cast<ParseNodeId>(i + 1);
        FChildIndex[i + 1] = slot - FChildStart[static_cast<size_t>(parent)];
    }
    FSubtreeEnd.assign(count + 1, 0);
    // Children have higher ids than their parent, so going downwards settles a node's end before
    // it is passed up.
    for (size_t id = count; id >= 1; --id) {
        FSubtreeEnd[id] = std::max(FSubtreeEnd[id], static_cast<ParseNodeId>(id));
        const ParseNodeId parent = FNodes[id - 1].Parent;
        if (parent != 0)
            FSubtreeEnd[static_cast<size_t>(parent)]
                = std::max(FSubtreeEnd[static_cast<size_t>(parent)], FSubtreeEnd[id]);
    }
    FIndexed = true;
}

ParseNodeId ParseTree::SubtreeEnd(ParseNodeId node) const
{
    Index();
    return FSubtreeEnd[static_cast<size_t>(node)];
}

int ParseTree::GetNumChildren(ParseNodeId node) const
{
    if (!Valid(node))
        return 0;
    Index();
    return FChildStart[static_cast<size_t>(node) + 1] - FChildStart[static_cast<size_t>(node)];
}

ParseNodeId ParseTree::GetChild(ParseNodeId node, int index) const
{
    // GetNumChildren also checks the node and builds the index, so the lookup below needs neither.
    if (index < 0 || index >= GetNumChildren(node))
        return 0;
    return FChildren[static_cast<size_t>(FChildStart[static_cast<size_t>(node)] + index)];
}

ParseNodeId ParseTree::GetParent(ParseNodeId node) const
{
    return Valid(node) ? At(node).Parent : 0;
}

ParseNodeId ParseTree::GetPrevSibling(ParseNodeId node) const
{
    const ParseNodeId parent = GetParent(node);
    if (parent == 0)
        return 0;
    Index();
    // For a first child this asks for index -1, which GetChild answers with 0.
    return GetChild(parent, FChildIndex[static_cast<size_t>(node)] - 1);
}

ParseNodeId ParseTree::GetNextSibling(ParseNodeId node) const
{
    const ParseNodeId parent = GetParent(node);
    if (parent == 0)
        return 0;
    Index();
    return GetChild(parent, FChildIndex[static_cast<size_t>(node)] + 1);
}

int ParseTree::GetNodeDepth(ParseNodeId node) const
{
    return Valid(node) ? At(node).Depth : -1;
}

int ParseTree::GetSymbolID(std::string_view name) const
{
    const auto found = FSymbolIds.find(std::string(name));
    return found == FSymbolIds.end() ? -1 : found->second;
}

const std::string& ParseTree::GetSymbolName(int symbol) const
{
    if (symbol < 0 || static_cast<size_t>(symbol) >= FSymbolNames.size())
        return EmptyName;
    return FSymbolNames[static_cast<size_t>(symbol)];
}

int ParseTree::GetNodeSymbolID(ParseNodeId node) const
{
    return Valid(node) ? At(node).Symbol : -1;
}

std::string_view ParseTree::GetValue(ParseNodeId node) const
{
    if (!Valid(node))
        return {};
    const Node& n = At(node);
    // The view points into FInput, so it must not be used after a Reset.
    return std::string_view(FInput).substr(n.Begin, n.End - n.Begin);
}

int ParseTree::GetValuePos(ParseNodeId node) const
{
    return Valid(node) ? static_cast<int>(At(node).Begin) : -1;
}

int ParseTree::GetInputLineNumber(int position) const
{
    if (FLineStarts.empty()) {
        FLineStarts.push_back(0);
        for (size_t i = 0; i < FInput.size(); ++i)
            if (FInput[i] == '\n')
                FLineStarts.push_back(static_cast<int>(i + 1));
    }
    const auto after = std::upper_bound(FLineStarts.begin(), FLineStarts.end(), position);
    return std::max(1, static_cast<int>(after - FLineStarts.begin()));
}

int ParseTree::GetInputLinePos(int line) const
{
    // Called to fill FLineStarts; the result is not needed.
    GetInputLineNumber(0);
    if (line < 1 || static_cast<size_t>(line) > FLineStarts.size())
        return -1;
    return FLineStarts[static_cast<size_t>(line - 1)];
}

std::vector<ParseNodeId> ParseTree::Match(std::string_view pattern, ParseNodeId start) const
{
    bool fromRoot = false;
    std::vector<Step> steps;
    if (!SplitPattern(pattern, fromRoot, steps))
        return {};
    // Replaces the start before it is checked, so a "/" pattern also works with start 0.
    if (fromRoot)
        start = GetRoot();
    if (!Valid(start))
        return {};
    Index();
    std::vector<ParseNodeId> current { start };
    std::vector<ParseNodeId> next;
    for (const Step& step : steps) {
        const int symbol = GetSymbolID(step.Name);
        if (symbol < 0)
            return {};
        next.clear();
        if (step.AnyDepth) {
            // The current nodes are sorted, and subtrees are id ranges, so each node of the
            // union of their subtrees is looked at once.
            ParseNodeId scanned = 0;
            for (const ParseNodeId from : current) {
                const ParseNodeId last = FSubtreeEnd[static_cast<size_t>(from)];
                // Starting after `from` leaves the start node itself out, and starting after
                // `scanned` skips a subtree nested in an earlier one.
                for (ParseNodeId id = std::max(from + 1, scanned + 1); id <= last; ++id)
                    if (At(id).Symbol == symbol)
                        next.push_back(id);
                scanned = std::max(scanned, last);
            }
        } else {
            for (const ParseNodeId from : current)
                for (int i = 0, n = GetNumChildren(from); i < n; ++i)
                    if (const ParseNodeId child = GetChild(from, i); At(child).Symbol == symbol)
                        next.push_back(child);
            // Children of nested nodes interleave: nodes 1 and 2 may give 2, 4 and then 3. The
            // next step needs ascending ids; duplicates cannot arise, as a node has one parent.
            std::sort(next.begin(), next.end());
        }
        current.swap(next);
        if (current.empty())
            break;
    }
    return current;
}

ParseNodeId ParseTree::Find(std::string_view pattern, ParseNodeId start) const
{
    const std::vector<ParseNodeId> matches = Match(pattern, start);
    return matches.empty() ? 0 : matches.front();
}

ParseSearch ParseTree::StartSearch(std::string_view pattern, ParseNodeId start) const
{
    ParseSearch search;
    // The whole pattern is matched here, so FindNext just steps through stored ids.
    search.FMatches = Match(pattern, start);
    return search;
}

const ParseError& ParseTree::GetError(int index) const
{
    if (index < 0 || index >= GetNumErrors())
        RaiseListIndexError(index);
    return FErrors[static_cast<size_t>(index)];
}

bool ParseTree::AllErrorsRepaired() const
{
    return std::all_of(FErrors.begin(), FErrors.end(), [](const ParseError& e) { return e.Severity == 3; });
}

ParseNodeId ParseSearch::FindNext()
{
    // FNext stays at the end once there, so further calls keep giving 0.
    return FNext < FMatches.size() ? FMatches[FNext++] : 0;
}
