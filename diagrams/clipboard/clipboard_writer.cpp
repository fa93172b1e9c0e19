/*
 * Decides, for each reference of a copied object, whether it is left out, written empty or written
 * with the target's identity. AddCopiedTree must have run for the copied roots first, because
 * WriteReference looks targets up in the set it fills and asks RefersBack only about those outside
 * it.
 */
#include "diagrams/clipboard/clipboard_writer.h"

#include "framework/model/meta_class.h"
#include "framework/model/model.h"
#include "framework/model/visitor.h"
#include "framework/persistence/object_xml_text.h"

void PClipboardWriter::AddCopiedTree(PElement* root)
{
    if (!root)
        return;
    PReferenceCollectionVisitor visitor;
    root->Accept(visitor);
    for (int i = 0; i < visitor.GetObjectCount(); ++i)
        FCopied.insert(visitor.GetObjectAt(i));
}

bool PClipboardWriter::RefersBack(const PElement& target) const
{
    const PElement* current = GetCurrentObject();
    const PMetaClass* metaClass = target.GetMetaClass();
    if (!current || !metaClass)
        return false;
    for (int i = 0; i < metaClass->GetMetaReferenceCount(); ++i) {
        const PMetaReference* reference = metaClass->GetMetaReferenceAt(i);
        const PMetaAssociationEnd* opposite = reference->GetOtherSideEnd();
        // Ownership links, seen from either end, do not count as pointing back, so such a target
        // keeps its identity in the payload.
        if (reference->IsComposite() || (opposite && opposite->IsComposite()))
            continue;
        if (target.MOF_GetReference(reference->GetName()) == current)
            return true;
    }
    return false;
}

void PClipboardWriter::WriteReference(std::string_view name, PElement* target, PElement* defaultTarget)
{
    // A nil target gets past this only when the default is not nil, and then ends as an empty
    // element.
    if (IsSlotFiltered(name) || target == defaultTarget)
        return;
    std::string& out = Output();
    out += "<KVR:REF name=\"";
    AppendXmlAttributeValue(out, name);
    out += '"';
    if (target && (FCopied.contains(target) || !RefersBack(*target))) {
        if (dynamic_cast<const PModel*>(target) && target->GetContainingDocument()) {
            out += " pathname=\"";
            AppendXmlAttributeValue(out, static_cast<const PModel*>(target)->GetPathname());
            out += '"';
        }
        out += '>';
        AppendXmlValue(out, target->GetGuid());
    } else {
        out += '>';
    }
    out += "</KVR:REF>\r\n";
}
