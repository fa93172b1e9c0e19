#pragma once

#include "framework/model/object_writer.h"
#include "framework/persistence/pointer_table.h"

#include <functional>
#include <string>
#include <string_view>

class PDocument;
class PModel;
class PObject;

// Writes element trees in the object vocabulary, one line per attribute or reference and
// one per object start and end, each ended by CR LF, appended to a text the caller owns.
// Values equal to their defaults are left out; objects nest (composite ends), references
// carry the target's identity, and a path name when the target is a model element held
// in another document.
class PXMLObjectWriter : public PObjectWriter {
public:
    // Set `skip` to leave the slot of the current object out.
    using FilterSlotEvent = std::function<void(
        PXMLObjectWriter& writer, PObject* currentObject, bool& skip, std::string_view slotName)>;

    // Handed the output whenever it holds at least FlushSize bytes after an object's end
    // line, so that a caller can write it away and empty it.
    using FlushEvent = std::function<void(std::string& output)>;

    explicit PXMLObjectWriter(std::string& output);

    FilterSlotEvent OnFilterSlot;
    FlushEvent OnFlush;
    size_t FlushSize = size_t { 1 } << 20;

    PElement* GetCurrentObject() const { return FCurrentObject; }
    PDocument* GetCurrentDocument() const { return FCurrentDocument; }

    void WriteInteger(std::string_view name, int value, int defaultValue) override;
    void WriteBoolean(std::string_view name, bool value, bool defaultValue) override;
    void WriteReal(std::string_view name, double value, double defaultValue) override;
    void WriteString(
        std::string_view name, const std::string& value, const std::string& defaultValue) override;
    void WriteObject(std::string_view name, PElement* object, PElement* defaultObject) override;
    void WriteReference(std::string_view name, PElement* target, PElement* defaultTarget) override;
    void WriteUserDefined(std::string_view typeName, std::string_view name, const std::string& value,
        const std::string& defaultValue) override;

protected:
    // Asks OnFilterSlot about a slot of the current object.
    bool IsSlotFiltered(std::string_view name);
    std::string& Output() { return FOutput; }

private:
    void WriteAttribute(std::string_view name, std::string_view type, std::string_view value);
    // The element's containing document, each holder's looked up once: the model does not
    // change while it is written, and a reference's target would otherwise cost a walk up
    // its owners.
    PDocument* ContainingDocument(const PElement& element);
    // The owner's path name, each owner's built once: a reference into another unit would
    // otherwise walk up its target's owners and build the whole text.
    const std::string& OwnerPathname(const PModel& owner);

    std::string& FOutput;
    // Every object written so far: a second visit means the model holds one part in two
    // places or an ownership cycle, which would make a file that cannot be read back.
    TPointerSet FWrittenObjects;
    TPointerTable<PDocument*> FHolderDocuments;
    TPointerTable<std::string> FOwnerPathnames;
    PElement* FCurrentObject = nullptr;
    PDocument* FCurrentDocument = nullptr;
};
