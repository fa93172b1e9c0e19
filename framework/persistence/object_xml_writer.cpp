/*
 * Appends model elements to the caller's string as nested XML. The value methods ask the filter,
 * drop values equal to the default and leave the line to WriteAttribute; WriteObject writes a
 * start line, lets the object save its slots through this writer, then closes it. FCurrentObject
 * and FCurrentDocument follow that nesting. The written set and both caches live as long as the
 * writer, so one object cannot be written twice with it.
 */
#include "framework/persistence/object_xml_writer.h"

#include "framework/model/element.h"
#include "framework/model/model.h"
#include "framework/persistence/object_xml_text.h"
#include "nls/messages/message_table.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"

#include <vector>

namespace {

constexpr std::string_view LineEnd = "\r\n";

} // namespace

PXMLObjectWriter::PXMLObjectWriter(std::string& output)
    : FOutput(output)
{
}

bool PXMLObjectWriter::IsSlotFiltered(std::string_view name)
{
    // The handler is asked before the default is compared, so it also sees slots that would be
    // left out anyway.
    bool skip = false;
    if (OnFilterSlot)
        OnFilterSlot(*this, FCurrentObject, skip, name);
    return skip;
}

// Names, types and identities are escaped too: an identity read from a damaged file must
// not break the next save.
void PXMLObjectWriter::WriteAttribute(std::string_view name, std::string_view type, std::string_view value)
{
    FOutput += "<KVR:ATTR name=\"";
    AppendXmlAttributeValue(FOutput, name);
    FOutput += "\" type=\"";
    AppendXmlAttributeValue(FOutput, type);
    FOutput += "\">";
    AppendXmlValue(FOutput, value);
    FOutput += "</KVR:ATTR>";
    FOutput += LineEnd;
}

void PXMLObjectWriter::WriteInteger(std::string_view name, int value, int defaultValue)
{
    if (!IsSlotFiltered(name) && value != defaultValue)
        WriteAttribute(name, "integer", IntToStr(value));
}

void PXMLObjectWriter::WriteBoolean(std::string_view name, bool value, bool defaultValue)
{
    if (!IsSlotFiltered(name) && value != defaultValue)
        WriteAttribute(name, "boolean", BoolToStr(value));
}

void PXMLObjectWriter::WriteReal(std::string_view name, double value, double defaultValue)
{
    // A NaN is unequal even to itself, so it is written whatever the default.
    if (!IsSlotFiltered(name) && value != defaultValue)
        WriteAttribute(name, "real", FloatToStr(value));
}

void PXMLObjectWriter::WriteString(
    std::string_view name, const std::string& value, const std::string& defaultValue)
{
    // An empty value is still written when the default is not empty, as a missing slot stands for
    // the default.
    if (!IsSlotFiltered(name) && value != defaultValue)
        WriteAttribute(name, "string", value);
}

void PXMLObjectWriter::WriteUserDefined(std::string_view typeName, std::string_view name,
    const std::string& value, const std::string& defaultValue)
{
    if (!IsSlotFiltered(name) && value != defaultValue)
        WriteAttribute(name, typeName, value);
}

void PXMLObjectWriter::WriteObject(std::string_view name, PElement* object, PElement* defaultObject)
{
    // A nil object is never written (it reads back as nil), whatever the default.
    if (IsSlotFiltered(name) || object == defaultObject || !object)
        return;
    // The model itself is damaged (one part in two places): the table's text for an
    // internal error, with the element named so it can be found.
    if (!FWrittenObjects.Insert(object).second)
        throw Exception(MessageText(TMessageKey::ERR_INTERNAL_ERROR) + " (" + object->GetClassName() + " "
            + object->GetGuid() + ")");
    // The object is in the written set before its slots are saved, so an ownership cycle is caught
    // on the second visit instead of recursing without end.
    FOutput += "<KVR:OBJ name=\"";
    AppendXmlAttributeValue(FOutput, name);
    FOutput += "\" type=\"";
    AppendXmlAttributeValue(FOutput, object->GetClassName());
    FOutput += "\" guid=\"";
    AppendXmlAttributeValue(FOutput, object->GetGuid());
    FOutput += "\">";
    FOutput += LineEnd;

    PElement* const savedObject = FCurrentObject;
    PDocument* const savedDocument = FCurrentDocument;
    FCurrentObject = object;
    FCurrentDocument = ContainingDocument(*object);
    try {
        object->SaveObject(*this);
    } catch (...) {
        // Only the place in the nesting is put back; text already appended stays in the output.
        FCurrentObject = savedObject;
        FCurrentDocument = savedDocument;
        throw;
    }
    FCurrentObject = savedObject;
    FCurrentDocument = savedDocument;

    FOutput += "</KVR:OBJ>";
    FOutput += LineEnd;
    // Parts end here as well, so the handler may get text whose outer objects are still open.
    // Whatever is left after the last flush is the caller's to write.
    if (OnFlush && FOutput.size() >= FlushSize)
        OnFlush(FOutput);
}

PDocument* PXMLObjectWriter::ContainingDocument(const PElement& element)
{
    if (PDocument* document = element.GetDocument())
        return document;
    const PElement* holder = element.GetDocumentHolder();
    if (!holder)
        return nullptr;
    // The table answers a pointer to the stored pointer, which tells a holder known to have no
    // document from one not looked up yet.
    if (PDocument* const* known = FHolderDocuments.Find(holder))
        return *known;
    // The recursion comes before the insertion, as it inserts holders of its own and may move the
    // table.
    PDocument* document = ContainingDocument(*holder);
    *FHolderDocuments.Insert(holder).first = document;
    return document;
}

const std::string& PXMLObjectWriter::OwnerPathname(const PModel& owner)
{
    // Up to the nearest owner already known, then down again, keeping each path on the way.
    std::vector<const PModel*> chain;
    const std::string* known = nullptr;
    for (const PModel* model = &owner; model && !(known = FOwnerPathnames.Find(model));
         model = model->GetOwner())
        chain.push_back(model);
    if (chain.empty())
        return *known;
    // With A known and C inside B inside A, the chain is C, B; walked backwards, it stores the
    // path of B, then that of C. The known text is copied here because the insertions may move it.
    std::string path = known ? *known + std::string(PathSeparator) : std::string();
    std::string* kept = nullptr;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin())
            path += PathSeparator;
        path += (*it)->GetName();
        // Each insertion may move the table: only the last one's text is handed out.
        kept = FOwnerPathnames.Insert(*it).first;
        *kept = path;
    }
    // This text stays in the table, so the reference holds only until the next insertion.
    return *kept;
}

void PXMLObjectWriter::WriteReference(std::string_view name, PElement* target, PElement* defaultTarget)
{
    // Unlike a nil object, a nil target that differs from the default is written, with empty
    // content.
    if (IsSlotFiltered(name) || target == defaultTarget)
        return;
    FOutput += "<KVR:REF name=\"";
    AppendXmlAttributeValue(FOutput, name);
    FOutput += '"';
    if (target) {
        // Told by the class reference: a dynamic cast per reference costs a save dearly.
        const auto* model = target->GetClass().InheritsFrom(PModel::ClassInfo)
            ? static_cast<const PModel*>(target)
            : nullptr;
        // The path name is a second way to the target: Resolve falls back on it when no element
        // has the stored identity.
        if (model && ContainingDocument(*model) != FCurrentDocument) {
            FOutput += " pathname=\"";
            if (const PModel* owner = model->GetOwner()) {
                AppendXmlAttributeValue(FOutput, OwnerPathname(*owner));
                FOutput += PathSeparator;
            }
            AppendXmlAttributeValue(FOutput, model->GetName());
            FOutput += '"';
        }
        FOutput += '>';
        AppendXmlValue(FOutput, target->GetGuid());
    } else {
        FOutput += '>';
    }
    FOutput += "</KVR:REF>";
    FOutput += LineEnd;
}
