/*
 * Holds the selection and asks the adaptor for its properties and values. CollectProperties must
 * run again after the elements or the adaptor change, because the merged rows are stored, while
 * values are read anew at each call. Added elements are registered for free notification, so a
 * freed one drops out of the selection and marks the rows outdated.
 */
#include "panels/inspector/property_inspection.h"

#include "framework/model/element.h"
#include "panels/inspector/abstract_property_adaptor.h"

#include <algorithm>

PPropertyInspection::PPropertyInspection() = default;

PPropertyInspection::~PPropertyInspection()
{
    // Takes back the free notifications, which would otherwise reach a listener that no longer
    // exists.
    ClearElements();
}

void PPropertyInspection::SetAdaptor(PAbstractPropertyAdaptor* adaptor)
{
    if (adaptor == FAdaptor)
        return;
    FAdaptor = adaptor;
    // A new adaptor starts with the read-only state already set here.
    if (FAdaptor)
        FAdaptor->SetReadOnly(FReadOnly);
}

void PPropertyInspection::ClearElements()
{
    for (PObject* element : FSelection)
        RemoveFreeNotification(element, this);
    FSelection.Clear();
}

void PPropertyInspection::AddElement(PElement* element)
{
    FSelection.Add(element);
    AddFreeNotification(element, this);
}

void PPropertyInspection::ObjectFreed(PObject* object) noexcept
{
    FSelection.Remove(object);
    // The rows themselves stay for now; the editor's RefreshValues sees the flag and rebuilds.
    FRowsOutdated = true;
}

PElement* PPropertyInspection::GetElement(int index) const
{
    return static_cast<PElement*>(FSelection.GetAt(index));
}

void PPropertyInspection::SetReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    if (FAdaptor)
        FAdaptor->SetReadOnly(readOnly);
}

void PPropertyInspection::CollectProperties()
{
    FProperties.clear();
    FRowsOutdated = false;
    if (!FAdaptor || FSelection.IsEmpty())
        return;
    PPropertySpecifier specifier;
    PElement* first = GetElement(0);
    FAdaptor->SpecifyProperties(first, specifier);
    FProperties = specifier.TakeAll();
    bool kindsDiffer = false;
    for (int i = 1; i < GetElementCount(); ++i) {
        PElement* element = GetElement(i);
        // Stays true once set. With elements of classes A, A and B, the same-kind rows outlast the
        // second element and go with the third.
        if (element->GetClassName() != first->GetClassName())
            kindsDiffer = true;
        specifier.FreeAll();
        FAdaptor->SpecifyProperties(element, specifier);
        std::erase_if(FProperties, [&](const std::unique_ptr<PProperty>& property) {
            return !specifier.HasKey(property->Key) || property->SingleSelectionOnly
                || (property->SameKindOnly && kindsDiffer);
        });
    }
}

std::string PPropertyInspection::GetValue(const std::string& key) const
{
    if (!FAdaptor || FSelection.IsEmpty())
        return {};
    return GetElementCount() == 1 ? FAdaptor->GetPropertyValue(GetElement(0), key) : CommonValue(key);
}

std::string PPropertyInspection::CommonValue(const std::string& key) const
{
    if (!FAdaptor || FSelection.IsEmpty())
        return {};
    std::string first = FAdaptor->GetPropertyValue(GetElement(0), key);
    // An empty result has two meanings: the first element's own text is empty, or the texts
    // differ.
    for (int i = 1; i < GetElementCount(); ++i)
        if (FAdaptor->GetPropertyValue(GetElement(i), key) != first)
            return {};
    return first;
}

bool PPropertyInspection::ApplyRowValue(
    const std::string& key, const std::string& shownText, const std::string& text)
{
    if (!FAdaptor || text == shownText)
        return false;
    FAdaptor->SetPropertyValue(FSelection, key, text);
    return true;
}

void PPropertyInspection::ButtonClick(const std::string& key)
{
    if (FAdaptor)
        FAdaptor->PropertyButtonClick(FSelection, key);
}
