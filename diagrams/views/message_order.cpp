#include "diagrams/views/message_order.h"

#include "diagrams/views/generated/uml_custom_seq_message_view.h"
#include "diagrams/views/message_sequence.h"
#include "framework/views/diagram_view.h"

#include <unordered_map>
#include <vector>

namespace {

// a stands before b on the diagram: higher, or at one height further left; at one point the
// one that stands first now, so that equal places never swap back and forth.
bool StandsBefore(TPoint a, int aIndex, TPoint b, int bIndex)
{
    if (a.y != b.y)
        return a.y < b.y;
    if (a.x != b.x)
        return a.x < b.x;
    return aIndex < bIndex;
}

} // namespace

void ReorderMessageByPosition(PUMLCustomSeqMessageView& view)
{
    PDiagramView* diagram = view.GetOwnerDiagramView();
    PModel* model = view.GetModel();
    const PMessageSequence sequence(model);
    if (!diagram || sequence.IsEmpty() || view.GetPoints().Count() == 0)
        return;

    // The first view on this diagram of each message; views without points have no place.
    std::unordered_map<const PModel*, PUMLCustomSeqMessageView*> firstViews;
    for (int i = 0; i < diagram->GetOwnedViewCount(); ++i)
        if (auto* other = dynamic_cast<PUMLCustomSeqMessageView*>(diagram->GetOwnedViewAt(i)))
            if (other->GetModel() && other->GetPoints().Count() > 0)
                firstViews.try_emplace(other->GetModel(), other);
    const auto firstView = firstViews.find(model);
    if (firstView == firstViews.end() || firstView->second != &view)
        return;

    // The messages shown here, in the interaction's order.
    std::vector<PModel*> shown;
    int index = -1;
    for (int i = 0; i < sequence.GetCount(); ++i) {
        PModel* item = sequence.GetAt(i);
        if (!firstViews.contains(item))
            continue;
        if (item == model)
            index = static_cast<int>(shown.size());
        shown.push_back(item);
    }
    if (index < 0)
        return;

    const TPoint place = view.GetPoints().Point(0);
    int rank = 0;
    for (int i = 0; i < static_cast<int>(shown.size()); ++i)
        if (i != index && StandsBefore(firstViews[shown[i]]->GetPoints().Point(0), i, place, index))
            ++rank;
    if (rank == index)
        return;

    PModel* passed = shown[rank];
    const int position = diagram->IndexOfOwnedView(firstViews[passed]);
    diagram->RemoveOwnedView(&view);
    diagram->InsertOwnedView(position, &view);
    sequence.Move(sequence.IndexOf(model), sequence.IndexOf(passed));
}
