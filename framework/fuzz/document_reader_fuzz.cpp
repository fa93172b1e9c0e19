// Any bytes as a model file: the load either makes a document or raises one of the
// system's exceptions, and afterwards no element is left alive (a failed load frees what
// it read). A document that loads saves a text that loads again and saves the same text.
// The body read as a stream gives what the tree reader gives from it: the same failure, or
// the same elements with the same references queued.

#include "framework/model/document.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/model/visitor.h"
#include "framework/persistence/document_input_stream.h"
#include "framework/persistence/document_output_stream.h"
#include "framework/persistence/object_stream_reader.h"
#include "framework/persistence/object_xml_reader.h"
#include "framework/persistence/object_xml_writer.h"
#include "framework/persistence/reference_resolver.h"
#include "framework/tests/test_item.h"
#include "platform/fuzz/fuzz_files.h"
#include "platform/rtl/exceptions.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_error.h"
#include "platform/xml/xml_stream_reader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

class TFuzzInputStream : public PDocumentInputStream {
public:
    using PDocumentInputStream::PDocumentInputStream;
    PObjectPtr<PDocument> CreateDocument() override { return PObjectPtr<PDocument>(new PDocument); }
};

int LiveElements(const PMetaModel& metaModel)
{
    int count = 0;
    for (int c = 0; c < metaModel.GetMetaClassCount(); ++c)
        count += metaModel.GetMetaClassAt(c)->GetInstanceCount();
    return count;
}

// Loads the text, links it, and answers what the document saves (nothing when the load
// failed); every element is freed again.
std::optional<std::string> LoadAndSave(std::string_view text)
{
    const std::string file = WriteFuzzFile("model.mvj", text).string();
    PReferenceResolver resolver;
    PObjectPtr<PDocument> document;
    try {
        TFuzzInputStream stream(file, &resolver);
        document = stream.Load();
    } catch (const Exception&) {
        return std::nullopt; // a clear failure is a right answer to a bad file
    }
    resolver.Resolve();
    PElement* root = document->GetDocumentElement();
    std::optional<std::string> saved;
    try {
        PDocumentOutputStream stream(file);
        stream.Save(*document);
        saved = stream.GetText();
    } catch (const Exception& error) {
        std::fprintf(stderr, "a loaded document does not save: %s\n", error.what());
        std::abort();
    }
    document.reset();
    FreeObject(root);
    return saved;
}

// Hands the elements inside the first BODY below the root to the stream reader.
class TBodyFeed : public XmlStreamHandler {
public:
    explicit TBodyFeed(PXMLObjectStreamReader& reader)
        : FReader(reader)
    {
    }
    bool SawBody() const { return FSawBody; }
    void StartElement(std::string_view localName, std::string_view prefix,
        std::span<const XmlStreamAttribute> attributes) override
    {
        const int depth = FDepth++;
        if (FInBody)
            FReader.StartElement(localName, prefix, attributes);
        else if (depth == 1 && localName == "BODY" && !FSawBody)
            FInBody = FSawBody = true;
    }
    void EndElement() override
    {
        const int depth = --FDepth;
        if (FInBody && depth == 1)
            FInBody = false;
        else if (FInBody)
            FReader.EndElement();
    }
    void Characters(std::string_view text) override
    {
        if (FInBody)
            FReader.Characters(text);
    }

private:
    PXMLObjectStreamReader& FReader;
    int FDepth = 0;
    bool FInBody = false;
    bool FSawBody = false;
};

// What a reader made of the body: its failure, or the element saved again (references
// unlinked) with the references it queued. The element is freed again.
std::string BodyOutcome(std::string_view text, bool stream)
{
    PReferenceResolver resolver;
    PElement* element = nullptr;
    try {
        if (stream) {
            PXMLObjectStreamReader reader(&resolver);
            TBodyFeed feed(reader);
            ReadXmlStream(text, "fuzz.mvj", feed);
            element = feed.SawBody() ? reader.TakeObject("DocumentElement") : nullptr;
        } else {
            const XmlDocument document = XmlDocument::LoadFromBuffer(text, "fuzz.mvj");
            PXMLObjectReader reader(document.DocumentElement().FindChild("BODY"), &resolver);
            element = reader.ReadObject("DocumentElement", nullptr);
        }
    } catch (const EXmlParseError&) {
        return "not well-formed";
    } catch (const Exception& error) {
        return "failed: " + error.Message();
    }
    // An object stored without an identity gets a random one: name those by their place.
    if (element) {
        PReferenceCollectionVisitor visitor;
        element->Accept(visitor);
        for (int i = 0; i < visitor.GetObjectCount(); ++i)
            if (PElement* object = visitor.GetObjectAt(i);
                text.find(object->GetGuid()) == std::string_view::npos)
                object->SetGuid("fresh" + std::to_string(i));
    }
    std::string outcome;
    PXMLObjectWriter writer(outcome);
    writer.WriteObject("DocumentElement", element, nullptr);
    for (int i = 0; i < resolver.GetItemCount(); ++i) {
        const PReferenceResolveItem& item = resolver.GetItemAt(i);
        outcome += item.Element->GetGuid() + " " + item.GetSlotName()
            + (item.IsCollectionItem() ? "[] " : " ") + item.Guid.GetText() + " "
            + std::string(item.GetPathname()) + "\n";
    }
    FreeObject(element);
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PMetaModel& metaModel = []() -> PMetaModel& {
        PMetaModel& m = CreateGlobalMetaModel();
        DeclareItemModel(m);
        return m;
    }();

    const std::string_view input = FuzzBytes(data, size);
    const std::string tree = BodyOutcome(input, false);
    const std::string stream = BodyOutcome(input, true);
    if (stream != tree) {
        std::fprintf(stderr, "the readers differ:\n%s\n---\n%s\n", tree.c_str(), stream.c_str());
        std::abort();
    }
    if (LiveElements(metaModel) != 0)
        std::abort();
    const std::optional<std::string> saved = LoadAndSave(input);
    if (LiveElements(metaModel) != 0)
        std::abort();
    if (!saved)
        return 0;
    const std::optional<std::string> again = LoadAndSave(*saved);
    if (again != saved) {
        std::fprintf(stderr, "saved differently the second time:\n%s\n---\n%s\n", saved->c_str(),
            again ? again->c_str() : "(does not load)");
        std::abort();
    }
    if (LiveElements(metaModel) != 0)
        std::abort();
    return 0;
}
