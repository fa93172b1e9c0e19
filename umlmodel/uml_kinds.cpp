/*
 * Answers kind questions by looking the name up in the global meta-model; the single-ancestor test
 * is the list test with one entry. Without a meta-model, or with an empty list, the answer is
 * false.
 */
#include "umlmodel/uml_kinds.h"

#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"

#include <algorithm>

bool IsOfKind(std::string_view kind, std::string_view ancestor)
{
    return IsOfAnyKind(kind, { ancestor });
}

bool IsOfAnyKind(std::string_view kind, std::initializer_list<std::string_view> ancestors)
{
    const PMetaModel* metaModel = GlobalMetaModel();
    const PMetaClass* metaClass = metaModel ? metaModel->FindMetaClass(kind) : nullptr;
    return metaClass
        && std::ranges::any_of(ancestors, [&](std::string_view name) { return metaClass->IsKindOf(name); });
}
