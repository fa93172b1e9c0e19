/*
 * Derives a slot's type name and opposite end on demand, so the opposite end may be declared after
 * the slot naming it.
 */
#include "framework/model/meta_slot.h"

#include "framework/model/meta_class.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PMetaSlot, PMetaElement)
MORVANE_DEFINE_CLASS_NO_FACTORY(PMetaAttribute, PMetaSlot)
MORVANE_DEFINE_CLASS_NO_FACTORY(PMetaAssociationEnd, PMetaSlot)
MORVANE_DEFINE_CLASS_NO_FACTORY(PMetaReference, PMetaAssociationEnd)
MORVANE_DEFINE_CLASS_NO_FACTORY(PMetaCollection, PMetaAssociationEnd)

const std::string& PMetaAttribute::GetTypeName() const
{
    // Static because the caller receives a reference that must outlive this call.
    static const std::string none;
    return GetTypeRef() ? GetTypeRef()->GetName() : none;
}

PMetaAssociationEnd* PMetaAssociationEnd::GetOtherSideEnd() const
{
    // The static_cast below is unchecked and relies on this test; enumerations, primitive and data
    // types have no ends.
    if (FOtherSide.empty() || !GetTypeRef() || !GetTypeRef()->GetClass().InheritsFrom(PMetaClass::ClassInfo))
        return nullptr;
    const auto* type = static_cast<const PMetaClass*>(GetTypeRef());
    switch (FOtherSideKind) {
    case maeReference:
        return type->GetReferenceByName(FOtherSide);
    case maeCollection:
        return type->GetCollectionByName(FOtherSide);
    }
    return nullptr;
}
