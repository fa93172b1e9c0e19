/*
 * Helpers that compare, mark and reduce sets of elements or views around an edit. AttributeDiffers
 * and WithLineFeeds help decide whether anything would change. SetOf, CollectViewModels and
 * RemoveNestedViews shape the sets an edit works on. The MarkModified overloads for several
 * elements and MarkAllModified share one path that looks up all documents before it notifies the
 * first.
 */
#include "appcore/application/edit_routines.h"

#include "framework/core/object_handle.h"
#include "framework/core/ordered_set.h"
#include "framework/model/document.h"
#include "framework/model/element.h"
#include "framework/model/meta_class.h"
#include "framework/model/model.h"
#include "framework/views/view.h"

#include <algorithm>
#include <memory>

POrderedSet SetOf(PObject* element)
{
    POrderedSet set;
    set.Add(element);
    return set;
}

bool AttributeDiffers(const POrderedSet& elements, std::string_view attributeName, const std::string& value)
{
    for (PObject* object : elements) {
        const auto* element = dynamic_cast<const PElement*>(object);
        const PMetaClass* metaClass = element ? element->GetMetaClass() : nullptr;
        // An object that is no element, or an element without a meta class, leaves metaClass null
        // and is passed over like one lacking the attribute.
        if (metaClass && metaClass->ExistsAttribute(attributeName)
            && element->MOF_GetAttribute(attributeName) != value)
            return true;
    }
    return false;
}

void MarkModified(const PElement* element)
{
    if (PDocument* document = element ? element->GetContainingDocument() : nullptr)
        document->SetModified(true);
}

void MarkModified(const std::vector<const PElement*>& elements)
{
    // Handles, not plain pointers, because SetModified on one document may lead to another being
    // freed; its handle then answers null and the second loop passes it by.
    std::vector<std::unique_ptr<PObjectHandle<PDocument>>> documents;
    for (const PElement* element : elements) {
        PDocument* document = element ? element->GetContainingDocument() : nullptr;
        // Keeps one entry per document, so ten elements of one document mark it once.
        if (document && std::none_of(documents.begin(), documents.end(), [document](const auto& handle) {
                return handle->Get() == document;
            }))
            documents.push_back(std::make_unique<PObjectHandle<PDocument>>(document));
    }
    for (const auto& document : documents)
        if (PDocument* alive = document->Get())
            alive->SetModified(true);
}

void MarkModified(std::initializer_list<const PElement*> elements)
{
    MarkModified(std::vector<const PElement*>(elements));
}

void MarkAllModified(const POrderedSet& elements)
{
    std::vector<const PElement*> list;
    // An object that is no element becomes null here, which MarkModified skips.
    for (PObject* object : elements)
        list.push_back(dynamic_cast<const PElement*>(object));
    MarkModified(list);
}

void CollectViewModels(const POrderedSet& views, POrderedSet& models)
{
    for (PObject* object : views)
        if (auto* view = dynamic_cast<PView*>(object))
            models.Add(view->GetModel());
}

void RemoveNestedViews(POrderedSet& views)
{
    if (views.GetCount() < 2)
        return;
    // Runs backwards so that Delete(i) shifts only entries already examined. The walk climbs the
    // whole container chain: with A holding B holding C, all in the set, C still finds A after B
    // has been dropped, and only A remains.
    for (int i = views.GetCount() - 1; i >= 0; --i) {
        const auto* view = static_cast<const PView*>(views.GetAt(i));
        for (const PView* container = view->GetContainerView(); container;
             container = container->GetContainerView())
            if (views.Contains(container)) {
                views.Delete(i);
                break;
            }
    }
}

std::string WithLineFeeds(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // "a\r\n\rb" gives "a\n\nb": the first CR writes a line feed and skips the LF after it,
        // the second CR writes its own.
        if (text[i] == '\r') {
            result += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}
