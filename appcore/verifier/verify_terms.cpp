/*
 * Collects opposite ends in one reused set and passes ancestor questions to the cycle finder,
 * whose answers carry over only within a run.
 */
#include "appcore/verifier/verify_terms.h"

#include "umlmodel/generated/uml_association.h"
#include "umlmodel/generated/uml_association_end.h"
#include "umlmodel/generated/uml_classifier.h"

void TVerifyTerms::BeginRun()
{
    // Drops answers left by a question asked before the run, since the model may have changed
    // after it.
    FCycles.Clear();
    FRunning = true;
}

void TVerifyTerms::EndRun()
{
    FRunning = false;
    FCycles.Clear();
}

const POrderedSet& TVerifyTerms::OppositeEnds(const PUMLClassifier& classifier)
{
    FScratch.Clear();
    for (const PUMLAssociationEnd* own : classifier.Associations()) {
        const PUMLAssociation* association = own->GetAssociation();
        if (!association)
            continue;
        for (PUMLAssociationEnd* end : association->Connections())
            if (end->GetParticipant() != &classifier)
                FScratch.Add(end);
    }
    return FScratch;
}

bool TVerifyTerms::IsOwnAncestor(const PUMLGeneralizableElement& element)
{
    if (!FRunning)
        FCycles.Clear();
    return FCycles.IsOwnAncestor(&element);
}
