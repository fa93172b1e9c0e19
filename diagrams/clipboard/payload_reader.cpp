#include "diagrams/clipboard/clipboard_payload.h"

#include "diagrams/clipboard/clipboard_exceptions.h"
#include "framework/model/meta_class.h"
#include "framework/model/model.h"
#include "framework/model/visitor.h"
#include "framework/persistence/object_xml_reader.h"
#include "framework/persistence/reference_resolver.h"
#include "framework/views/diagram_view.h"
#include "nls/messages/message_table.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/strings.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_error.h"

#include <unordered_set>

namespace {

[[noreturn]] void RaiseInvalid(const std::string& detail)
{
    throw EClipboardDataError(FormatMessageText(TMessageKey::ERR_CLIPBRD_INVALID_DATA, { detail }));
}

XmlDocument Parse(std::string_view content)
{
    try {
        return XmlDocument::LoadFromBuffer(content, "clipboard");
    } catch (const EXmlError& error) {
        RaiseInvalid(error.Message());
    }
}

// The body of a payload of that data kind; a null element for any other.
XmlElement BodyOf(const XmlDocument& xml, std::string_view dataKind)
{
    const XmlElement root = xml.DocumentElement();
    if (!root)
        return {};
    const XmlElement kind = root.FindChild("HEADER").FindChild("DATAKIND");
    if (!kind || kind.Text().value_or("") != dataKind)
        return {};
    return root.FindChild("BODY");
}

template <class T> PObjectPtr<T> ReadAs(PXMLObjectReader& reader, const std::string& name, const char* what)
{
    PElement* element = nullptr;
    try {
        element = reader.ReadObject(name, nullptr);
    } catch (const Exception& error) {
        RaiseInvalid(name + ": " + error.Message());
    }
    auto* typed = dynamic_cast<T*>(element);
    if (element && !typed) {
        const std::string kind = element->GetClassName();
        FreeObject(element);
        RaiseInvalid(name + ": " + kind + " is not " + what);
    }
    return PObjectPtr<T>(typed);
}

// Whether linking an element read from the payload to an element outside it through this
// end would change who owns that element or whom it is paired with one-to-one. A payload
// written here never holds such a link (owners are cut off, one-to-one partners written
// empty); one from elsewhere must not rearrange the open model behind the undo history.
bool TakesFromOutside(const PReferenceResolveItem& item)
{
    const PMetaAssociationEnd* end = item.End;
    if (!end)
        return true;
    if (end->IsComposite())
        return true;
    const PMetaAssociationEnd* opposite = end->GetOtherSideEnd();
    return opposite && (opposite->IsComposite() || opposite->GetKind() == maeReference);
}

// Fresh identities for everything read (references among the pasted objects follow them),
// then every reference linked by identity or path name, except those that would take from
// an element outside.
void LinkPasted(PReferenceResolver& resolver, const std::vector<PElement*>& roots)
{
    for (PElement* root : roots)
        resolver.RenewGuids(root);
    std::unordered_set<std::string> pasted;
    for (PElement* root : roots) {
        PReferenceCollectionVisitor visitor;
        root->Accept(visitor);
        for (int i = 0; i < visitor.GetObjectCount(); ++i)
            pasted.insert(visitor.GetObjectAt(i)->GetGuid());
    }
    std::vector<PReferenceResolveItem> kept;
    kept.reserve(static_cast<size_t>(resolver.GetItemCount()));
    for (int i = 0; i < resolver.GetItemCount(); ++i) {
        const PReferenceResolveItem& item = resolver.GetItemAt(i);
        if (pasted.contains(item.Guid.GetText()) || !TakesFromOutside(item))
            kept.push_back(item);
    }
    resolver.Clear();
    for (PReferenceResolveItem& item : kept)
        resolver.AddItem(std::move(item));
    try {
        resolver.Resolve();
    } catch (const Exception& error) {
        RaiseInvalid(error.Message());
    }
}

} // namespace

TClipboardPayload ReadPayload(std::string_view bytes)
{
    std::vector<std::string> lines = SplitLines(bytes.substr(0, bytes.find('\0')));
    TClipboardPayload payload;
    if (lines.size() < 2)
        return payload;
    payload.ElementKind = std::move(lines[0]);
    payload.CopyContext = std::move(lines[1]);
    lines.erase(lines.begin(), lines.begin() + 2);
    payload.Content = JoinLines(lines);
    return payload;
}

PObjectPtr<PModel> ReadModelPayload(std::string_view content, std::string_view elementKind)
{
    if (content.empty())
        return {};
    const XmlDocument xml = Parse(content);
    const XmlElement body = BodyOf(xml, ModelDataKind);
    if (!body)
        return {};
    PReferenceResolver resolver;
    PXMLObjectReader reader(body, &resolver);
    PObjectPtr<PModel> model = ReadAs<PModel>(reader, "MODELDATA", "a model element");
    if (!model)
        return {};
    // The header is what the paste target was asked about: the body must hold just that.
    if (model->GetClassName() != elementKind)
        RaiseInvalid("MODELDATA: " + model->GetClassName() + " is not " + std::string(elementKind));
    LinkPasted(resolver, { model.get() });
    return model;
}

std::vector<PObjectPtr<PView>> ReadViewsPayload(std::string_view content)
{
    std::vector<PObjectPtr<PView>> views;
    if (content.empty())
        return views;
    const XmlDocument xml = Parse(content);
    const XmlElement body = BodyOf(xml, ViewsDataKind);
    if (!body)
        return views;
    PReferenceResolver resolver;
    PXMLObjectReader reader(body, &resolver);
    const size_t count = body.Children().size();
    for (size_t i = 0; i < count; ++i) {
        PObjectPtr<PView> view = ReadAs<PView>(reader, "VIEWDATA" + IntToStr(static_cast<int>(i)), "a view");
        if (dynamic_cast<PDiagramView*>(view.get()))
            RaiseInvalid("VIEWDATA" + IntToStr(static_cast<int>(i)) + ": a diagram view is not pasted");
        if (view)
            views.push_back(std::move(view));
    }
    if (views.empty())
        return views;
    std::vector<PElement*> roots;
    for (const PObjectPtr<PView>& view : views)
        roots.push_back(view.get());
    LinkPasted(resolver, roots);
    // Each view is pasted on its own: a container among the pasted views is cut as the diagram
    // view is, or the view would be inside another and beside it, and freed by both.
    for (const PObjectPtr<PView>& view : views) {
        view->SetOwnerDiagramView(nullptr);
        view->SetContainerView(nullptr);
    }
    return views;
}
