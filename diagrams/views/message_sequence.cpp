/*
 * Finds at construction which of two owners orders a message or a stimulus, then passes queries
 * and moves on to that owner. At most one of the two pointers is set; the methods test the
 * interaction first, then the instance set, and otherwise fall back to 0, nil, -1 or no move.
 */
#include "diagrams/views/message_sequence.h"

#include "umlmodel/generated/uml_interaction.h"
#include "umlmodel/generated/uml_interaction_instance_set.h"
#include "umlmodel/generated/uml_message.h"
#include "umlmodel/generated/uml_stimulus.h"

#include <algorithm>

namespace {

// Compares addresses, so a different element with equal contents is not found.
template <class R> int IndexIn(const R& range, const PModel* model)
{
    const auto at = std::find(range.begin(), range.end(), model);
    return at == range.end() ? -1 : static_cast<int>(at - range.begin());
}

} // namespace

PMessageSequence::PMessageSequence(const PModel* model)
{
    if (const auto* message = dynamic_cast<const PUMLMessage*>(model))
        FInteraction = message->GetInteraction();
    else if (const auto* stimulus = dynamic_cast<const PUMLStimulus*>(model))
        FInstanceSet = stimulus->GetInteractionInstanceSet();
}

int PMessageSequence::GetCount() const
{
    if (FInteraction)
        return FInteraction->GetMessageCount();
    return FInstanceSet ? FInstanceSet->GetParticipatingStimulusCount() : 0;
}

PModel* PMessageSequence::GetAt(int index) const
{
    if (FInteraction)
        return FInteraction->GetMessageAt(index);
    return FInstanceSet ? FInstanceSet->GetParticipatingStimulusAt(index) : nullptr;
}

int PMessageSequence::IndexOf(const PModel* model) const
{
    if (FInteraction)
        return IndexIn(FInteraction->Messages(), model);
    return FInstanceSet ? IndexIn(FInstanceSet->ParticipatingStimuli(), model) : -1;
}

// The collections are addressed by name here, so the strings must keep naming the ones IndexOf
// searches; otherwise an index found there would move the wrong item.
void PMessageSequence::Move(int from, int to) const
{
    if (FInteraction)
        FInteraction->MOF_MoveCollectionItem("Messages", from, to);
    else if (FInstanceSet)
        FInstanceSet->MOF_MoveCollectionItem("ParticipatingStimuli", from, to);
}
