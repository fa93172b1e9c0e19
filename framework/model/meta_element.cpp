/*
 * Defines the runtime class information of the meta-model's classifier types and keeps an
 * enumeration's literals, whose ordinals follow the order of the AddLiteral calls.
 */
#include "framework/model/meta_element.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PMetaElement, PObject)
MORVANE_DEFINE_CLASS_NO_FACTORY(PMetaClassifier, PMetaElement)
MORVANE_DEFINE_CLASS_NO_FACTORY(PMetaLiteral, PMetaElement)
MORVANE_DEFINE_CLASS_NO_FACTORY(PMetaEnumeration, PMetaClassifier)
MORVANE_DEFINE_CLASS_NO_FACTORY(PMetaPrimitiveType, PMetaClassifier)
MORVANE_DEFINE_CLASS_NO_FACTORY(PMetaDataType, PMetaClassifier)

PMetaLiteral* PMetaEnumeration::GetMetaLiteralAt(int ordinal) const
{
    if (ordinal < 0 || ordinal >= GetMetaLiteralCount())
        return nullptr;
    return FLiterals[static_cast<size_t>(ordinal)].get();
}

PMetaLiteral* PMetaEnumeration::AddLiteral(std::string name)
{
    FLiterals.emplace_back(new PMetaLiteral(std::move(name)));
    // Literals live on the heap, so this pointer stays valid when a later add regrows the vector.
    return FLiterals.back().get();
}
