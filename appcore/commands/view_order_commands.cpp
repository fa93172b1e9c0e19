/*
 * Commands that restack views and line up node views, with undo. The two stacking commands record
 * the drawing places in Initialize and differ mainly in the direction they walk the set, which
 * decides how the moved views end up among themselves. Alignment records each node's left and top,
 * works out targets from those records, and moves the nodes through PlaceAll, which undo also uses
 * with the recorded places. Initialize must therefore run while the views still stand where undo
 * should return them.
 */
#include "appcore/commands/view_order_commands.h"

#include "appcore/commands/command_canvas.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/views/diagram_view.h"
#include "framework/views/node_view.h"

#include <algorithm>
#include <cstdint>

MORVANE_DEFINE_CLASS_NO_FACTORY(PSendToBackViewsCommand, PAbstractChangeViewsCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PBringToFrontViewsCommand, PAbstractChangeViewsCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PAlignViewsCommand, PAbstractChangeViewsCommand)

namespace {

// Counts the containers above a view: 0 for a view in none, 2 for one inside a container that is
// itself contained. PlaceAll sorts by this number.
int ContainerDepth(const PView* view)
{
    int depth = 0;
    for (const PView* container = view->GetContainerView(); container;
         container = container->GetContainerView())
        ++depth;
    return depth;
}

} // namespace

// Drawing order.

PSendToBackViewsCommand::~PSendToBackViewsCommand() = default;

void PSendToBackViewsCommand::Initialize(const POrderedSet& views)
{
    FPlaces.Record(views, Views());
}

bool PSendToBackViewsCommand::CanExecute()
{
    return !Views().IsEmpty();
}

// The last view goes first. With A, B, C in the set, C is sent back, then B beneath it, then A
// beneath both, so A, B, C keep their order from back to front.
void PSendToBackViewsCommand::Reexecute()
{
    for (int i = Views().GetCount() - 1; i >= 0; --i)
        static_cast<PView*>(Views().GetAt(i))->SendToBack();
    NotifyViewsChanged();
}

// Undo takes the indexes downwards, as execution does; the bring-to-front command goes upwards in
// both.
void PSendToBackViewsCommand::Unexecute()
{
    for (int i = Views().GetCount() - 1; i >= 0; --i)
        FPlaces.PutBack(Views(), i);
    NotifyViewsChanged();
}

PBringToFrontViewsCommand::~PBringToFrontViewsCommand() = default;

void PBringToFrontViewsCommand::Initialize(const POrderedSet& views)
{
    FPlaces.Record(views, Views());
}

bool PBringToFrontViewsCommand::CanExecute()
{
    return !Views().IsEmpty();
}

// Here the first view goes first: A is brought forward, then B above it, then C, which ends up
// frontmost.
void PBringToFrontViewsCommand::Reexecute()
{
    for (PObject* view : Views())
        static_cast<PView*>(view)->BringToFront();
    NotifyViewsChanged();
}

void PBringToFrontViewsCommand::Unexecute()
{
    for (int i = 0; i < Views().GetCount(); ++i)
        FPlaces.PutBack(Views(), i);
    NotifyViewsChanged();
}

// Alignment.

PAlignViewsCommand::~PAlignViewsCommand() = default;

// Views and FOldPlaces are filled together and hold the same nodes. The mode is not checked here;
// an unknown one leaves the targets at the old places.
void PAlignViewsCommand::Initialize(const POrderedSet& views, int mode)
{
    FMode = mode;
    Views().Clear();
    FOldPlaces.clear();
    for (PObject* object : views)
        if (auto* node = dynamic_cast<PNodeView*>(object)) {
            Views().Add(node);
            FOldPlaces.push_back({ node, node->GetLeft(), node->GetTop() });
        }
}

bool PAlignViewsCommand::CanExecute()
{
    return !Views().IsEmpty();
}

std::vector<PAlignViewsCommand::TPlace> PAlignViewsCommand::Targets() const
{
    // The extremes start the wrong way round so that the first node replaces them. They are 64
    // bits wide so that adding a size to a 32-bit position cannot overflow.
    int64_t leastLeft = INT64_MAX, greatestRight = INT64_MIN, leastTop = INT64_MAX,
            greatestBottom = INT64_MIN;
    for (const TPlace& place : FOldPlaces) {
        leastLeft = std::min<int64_t>(leastLeft, place.Left);
        leastTop = std::min<int64_t>(leastTop, place.Top);
        // The far edge is the last unit inside the view: left 10 and width 20 give 29. The
        // formulas below add or subtract 1 to match.
        greatestRight = std::max<int64_t>(greatestRight, int64_t { place.Left } + place.View->GetWidth() - 1);
        greatestBottom
            = std::max<int64_t>(greatestBottom, int64_t { place.Top } + place.View->GetHeight() - 1);
    }
    std::vector<TPlace> targets = FOldPlaces;
    // The comparison relies on the enum order, in which left, right and centre come before the
    // vertical modes.
    const bool horizontal = FMode <= amCentre || FMode == amSpreadHorizontally;
    auto size = [horizontal](const TPlace& p) -> int64_t {
        return horizontal ? p.View->GetWidth() : p.View->GetHeight();
    };
    auto position = [horizontal](TPlace& p) -> int32_t& { return horizontal ? p.Left : p.Top; };
    const int64_t least = horizontal ? leastLeft : leastTop,
                  greatest = horizontal ? greatestRight : greatestBottom;
    switch (FMode) {
    case amLeft:
    case amTop:
        for (TPlace& p : targets)
            position(p) = Saturate(least);
        break;
    case amRight:
    case amBottom:
        // With the greatest edge at 99 and a size of 20 the view starts at 80, so its last unit is
        // 99 again.
        for (TPlace& p : targets)
            position(p) = Saturate(greatest - size(p) + 1);
        break;
    case amCentre:
    case amMiddle:
        // For edges 10 and 109 and a size of 30 this gives 59 - 15 = 44, with both halves
        // truncated.
        for (TPlace& p : targets)
            position(p) = Saturate((least + greatest) / 2 - size(p) / 2);
        break;
    case amSpreadHorizontally:
    case amSpreadVertically: {
        // One view leaves no gap to share out.
        if (targets.size() < 2)
            break;
        // Pointers let the nodes be sorted by position while targets keeps the set's order. They
        // would dangle if targets grew after this.
        std::vector<TPlace*> order;
        for (TPlace& p : targets)
            order.push_back(&p);
        std::stable_sort(order.begin(), order.end(),
            [&position](TPlace* a, TPlace* b) { return position(*a) < position(*b); });
        int64_t sizes = 0;
        for (const TPlace* p : order)
            sizes += size(*p) - 1;
        // Three views of width 11 at 0, 20 and 90 span 0 to 100 and have sizes of 30, so each gap
        // is (100 - 30) / 2 = 35. The first stays, the second goes to 45 and ends at 55, the third
        // goes to 90. The gap is negative when the views need more room than the span, and they
        // then overlap evenly.
        const int64_t gap = (greatest - least - sizes) / static_cast<int64_t>(order.size() - 1);
        int64_t end = position(*order.front()) + size(*order.front()) - 1;
        for (size_t i = 1; i < order.size(); ++i) {
            position(*order[i]) = Saturate(end + gap);
            end = position(*order[i]) + size(*order[i]) - 1;
        }
        break;
    }
    default:
        break;
    }
    return targets;
}

void PAlignViewsCommand::PlaceAll(const std::vector<TPlace>& targets) const
{
    std::vector<const TPlace*> order;
    for (const TPlace& target : targets)
        order.push_back(&target);
    // A container goes first: what it carries along is placed after it.
    std::stable_sort(order.begin(), order.end(),
        [](const TPlace* a, const TPlace* b) { return ContainerDepth(a->View) < ContainerDepth(b->View); });
    for (const TPlace* target : order)
        target->View->MoveTo(CommandCanvas(target->View->GetDiagramView()), target->Left, target->Top);
}

// Targets starts from the recorded places, not the present ones, so a redo does not build on where
// the nodes stand now.
void PAlignViewsCommand::Reexecute()
{
    PlaceAll(Targets());
    NotifyViewsChanged();
}

void PAlignViewsCommand::Unexecute()
{
    PlaceAll(FOldPlaces);
    NotifyViewsChanged();
}
