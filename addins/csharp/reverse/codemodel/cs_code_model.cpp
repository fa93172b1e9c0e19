#include "addins/csharp/reverse/codemodel/cs_code_model.h"

namespace dellaq {

namespace {

// The part added to `list`, its owner set; null adds nothing.
template <typename T, typename U, typename Owner>
T* AddTo(kit::TOwnedList<U>& list, std::unique_ptr<T> item, Owner setOwner)
{
    T* added = static_cast<T*>(list.Add(std::move(item)));
    if (added)
        setOwner(added);
    return added;
}

} // namespace

PCSharpParameter* PCSharpClassTypeMember::AddParameter(std::unique_ptr<PCSharpParameter> parameter)
{
    return AddTo(FParameters, std::move(parameter), [this](PCSharpParameter* p) { p->Owner = this; });
}

PCSharpClassTypeMember* PCSharpClassType::AddMember(std::unique_ptr<PCSharpClassTypeMember> member)
{
    return AddTo(FMembers, std::move(member), [this](PCSharpClassTypeMember* m) { m->Owner = this; });
}

PCSharpClassType* PCSharpClassType::AddNestedType(std::unique_ptr<PCSharpClassType> type)
{
    return AddTo(FNestedTypes, std::move(type), [this](PCSharpClassType* t) { t->ContainingType = this; });
}

PCSharpField* PCSharpClassType::AddField(std::unique_ptr<PCSharpField> field)
{
    return AddTo(FFields, std::move(field), [this](PCSharpField* f) { f->Owner = this; });
}

PCSharpNamespace* PCSharpNamespace::AddNamespace(std::unique_ptr<PCSharpNamespace> child)
{
    return AddTo(FNamespaces, std::move(child), [this](PCSharpNamespace* n) { n->Parent = this; });
}

PCSharpClassType* PCSharpNamespace::AddType(std::unique_ptr<PCSharpClassType> type)
{
    return AddTo(FTypes, std::move(type), [this](PCSharpClassType* t) { t->Namespace = this; });
}

PCSharpUsing* PCSharpNamespace::AddUsing(std::unique_ptr<PCSharpUsing> usingDirective)
{
    return AddTo(FUsings, std::move(usingDirective), [this](PCSharpUsing* u) { u->Namespace = this; });
}

PCSharpNamespace* PCSharpNamespace::FindNamespace(const std::string& name) const
{
    for (PCSharpNamespace* child : FNamespaces)
        if (child->Name == name)
            return child;
    return nullptr;
}

} // namespace dellaq
