/*
 * Keeps a list of meta-class names and decides whether a given meta class falls under one of them,
 * using the global meta-model for ancestry.
 */
#include "framework/extensions/base_class_list.h"

#include "framework/model/meta_class.h"
#include "framework/model/meta_exceptions.h"
#include "framework/model/meta_model.h"
#include "nls/messages/message_table.h"
#include "platform/rtl/exceptions.h"

const std::string& PBaseClassList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        RaiseListIndexError(index);
    return FNames[static_cast<size_t>(index)];
}

bool PBaseClassList::CanApplyTo(std::string_view metaClassName) const
{
    const PMetaModel* model = GlobalMetaModel();
    const PMetaClass* metaClass = model ? model->FindMetaClass(metaClassName) : nullptr;
    // Checked before the list is read, so an unknown name, or the lack of a global meta-model,
    // raises even when the list is empty.
    if (!metaClass)
        throw EMetaClassifierNotExist(
            MessageText(TMessageKey::MSG_INVALID_CLASS_NAME) + " (" + std::string(metaClassName) + ")");
    for (const std::string& name : FNames)
        if (metaClass->IsKindOf(name))
            return true;
    return false;
}
