/*
 * Gathers the visited elements in an ordered set and hands them back by index.
 */
#include "framework/model/visitor.h"

#include "framework/model/element.h"

void PReferenceCollectionVisitor::Visit(PElement* element)
{
    FObjects.Add(element);
}

PElement* PReferenceCollectionVisitor::GetObjectAt(int index) const
{
    return static_cast<PElement*>(FObjects.GetAt(index));
}
