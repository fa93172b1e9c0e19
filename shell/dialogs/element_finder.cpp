/*
 * Searches the live elements of a meta-model for names that hold a text, picking the set of
 * elements from the type name and passing each hit to a callback. FindElementsByName chooses the
 * meta class and the way to walk it, and NameHoldsText decides on each name.
 */
#include "shell/dialogs/element_finder.h"

#include "framework/model/inclusive_instances.h"
#include "framework/model/meta_model.h"
#include "framework/model/model.h"
#include "platform/rtl/strings.h"

#include <string>

bool NameHoldsText(std::string_view name, std::string_view text, bool caseSensitive)
{
    if (text.empty()) {
        return false;
    }
    if (caseSensitive) {
        return name.find(text) != std::string_view::npos;
    }
    // Both sides are folded, so "item" is found in "OrderItem" here but not in the case-sensitive
    // branch.
    return LowerCase(name).find(LowerCase(text)) != std::string::npos;
}

int FindElementsByName(const PMetaModel& metaModel, std::string_view text, std::string_view elementType,
    bool caseSensitive, const std::function<void(PModel& model)>& found)
{
    int count = 0;
    const auto visit = [&](PElement* element) {
        // Instances that are not a PModel give null here and are passed over without being
        // counted.
        auto* model = dynamic_cast<PModel*>(element);
        if (model && NameHoldsText(model->GetName(), text, caseSensitive)) {
            ++count;
            if (found) {
                found(*model);
            }
        }
    };
    const PMetaClass* metaClass = metaModel.FindMetaClass("UML" + std::string(elementType));
    if (metaClass && !metaClass->IsAbstract()) {
        for (int i = 0; i < metaClass->GetInstanceCount(); ++i) {
            visit(metaClass->GetInstanceAt(i));
        }
    } else if (metaClass) {
        ForEachInclusiveInstance(*metaClass, visit);
    } else if (const PMetaClass* models = metaModel.FindMetaClass("Model")) {
        ForEachInclusiveInstance(*models, visit);
    }
    return count;
}
