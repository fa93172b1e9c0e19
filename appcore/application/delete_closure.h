#pragma once

class PModel;
class POrderedSet;

// Expands the models and views to delete, in place, to everything the deletion takes along.
// Models: owned elements, attached relationships and every view of each, a diagram's view and
// its drawing; the project, and parts that cannot go alone (association and link ends, the
// action of a message or stimulus, a state machine's top state) are dropped unless their
// owner goes too. Views: sub-views, the edges attached to each, the stimulus and message
// labels on a link or association role; views of read-only documents are dropped. Last, the
// messages and stimuli whose views go are added to the models, and go through the same rules
// with what they bring, so their views on other diagrams go too.
//
// Each round's result, and its order, is that of applying one rule at a time to the first
// element it changes until no rule changes anything; it is reached in one pass over each set.
void ComputeDeleteClosure(POrderedSet& models, POrderedSet& views);

// Whether the model can be deleted by itself: not the project, nor a part that goes only with
// its owner.
bool CanBeDeletedAlone(const PModel* model);
