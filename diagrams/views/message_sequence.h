#pragma once

class PModel;
class PUMLInteraction;
class PUMLInteractionInstanceSet;

// The ordered collection that numbers a message or a stimulus: the messages of its
// interaction or the participating stimuli of its interaction instance set. Empty for any
// other model and for one outside such a collection.
class PMessageSequence {
public:
    explicit PMessageSequence(const PModel* model);

    bool IsEmpty() const { return !FInteraction && !FInstanceSet; }
    int GetCount() const;
    // Nil out of range.
    PModel* GetAt(int index) const;
    // -1 when absent.
    int IndexOf(const PModel* model) const;
    // The item at `from` ends at `to`, the others keep their order; nobody is notified and
    // no item leaves the collection on the way.
    void Move(int from, int to) const;

private:
    PUMLInteraction* FInteraction = nullptr;
    PUMLInteractionInstanceSet* FInstanceSet = nullptr;
};
