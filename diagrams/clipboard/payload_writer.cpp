#include "diagrams/clipboard/clipboard_payload.h"

#include "diagrams/clipboard/clipboard_writer.h"
#include "framework/model/diagram.h"
#include "framework/model/document.h"
#include "framework/model/meta_slot.h"
#include "framework/model/model.h"
#include "framework/persistence/document_output_stream.h"
#include "framework/persistence/object_xml_text.h"
#include "framework/views/diagram_view.h"
#include "platform/rtl/conversions.h"
#include "umlmodel/uml_unit_operations.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// A model out of its owner while it is written: out of the owner's collection that holds it,
// or the owner's reference to it set to nil; and the units below it out of their documents,
// so the copy holds them too (a document's root is otherwise left to its own file). The
// destructor puts everything back at the same place, among the owner's owned models too.
class TDetachedModel {
public:
    explicit TDetachedModel(PModel& model)
        : FModel(model)
        , FOwner(model.GetOwner())
    {
        CollectDocumentRoots(model, FNestedRoots);
        for (const auto& [root, document] : FNestedRoots)
            document->SetDocumentElement(nullptr);
        const PMetaReference* relation = FOwner ? model.FindContainerRelation(FOwner) : nullptr;
        FEnd = relation ? relation->GetOtherSideEnd() : nullptr;
        if (!FEnd)
            return;
        FOwnedIndex = FOwner->IndexOfOwnedModel(&model);
        if (FEnd->GetKind() == maeCollection) {
            FIndex = FOwner->MOF_IndexOfCollectionItem(FEnd->GetName(), &model);
            FOwner->MOF_RemoveCollectionItem(FEnd->GetName(), &model);
        } else {
            FOwner->MOF_SetReference(FEnd->GetName(), nullptr);
        }
    }
    TDetachedModel(const TDetachedModel&) = delete;
    TDetachedModel& operator=(const TDetachedModel&) = delete;

    ~TDetachedModel()
    {
        for (const auto& [root, document] : FNestedRoots)
            document->SetDocumentElement(root);
        if (!FEnd)
            return;
        try {
            const std::string& name = FEnd->GetName();
            if (FEnd->GetKind() == maeCollection)
                FOwner->MOF_InsertCollectionItem(
                    name, std::clamp(FIndex, 0, FOwner->MOF_GetCollectionCount(name)), &FModel);
            else
                FOwner->MOF_SetReference(name, &FModel);
            if (FOwnedIndex >= 0 && FOwner->IndexOfOwnedModel(&FModel) != FOwnedIndex) {
                FOwner->RemoveOwnedModel(&FModel);
                FOwner->InsertOwnedModel(std::min(FOwnedIndex, FOwner->GetOwnedModelCount()), &FModel);
            }
        } catch (...) {
            // Putting back what was taken a moment ago does not fail; a destructor must not raise.
        }
    }

private:
    PModel& FModel;
    PModel* FOwner;
    const PMetaAssociationEnd* FEnd = nullptr;
    int FIndex = 0;
    int FOwnedIndex = -1;
    std::vector<std::pair<PModel*, PDocument*>> FNestedRoots;
};

// Views out of their containers and diagram views while they are written, put back in
// reverse order, so every index is again what it was (a container's sub-view order too).
class TDetachedViews {
public:
    explicit TDetachedViews(const std::vector<PView*>& views)
    {
        FPlaces.reserve(views.size());
        for (PView* view : views) {
            TPlace place { view, view->GetContainerView(), view->GetOwnerDiagramView() };
            if (place.Container) {
                place.Index = place.Container->IndexOfContainedView(view);
                for (int i = 0; i < place.Container->GetSubViewCount(); ++i)
                    place.SubViews.push_back(place.Container->GetSubViewAt(i));
                place.Container->RemoveContainedView(view);
            } else if (place.DiagramView) {
                place.Index = place.DiagramView->IndexOfOwnedView(view);
                place.DiagramView->RemoveOwnedView(view);
            }
            FPlaces.push_back(std::move(place));
        }
    }
    TDetachedViews(const TDetachedViews&) = delete;
    TDetachedViews& operator=(const TDetachedViews&) = delete;

    ~TDetachedViews()
    {
        try {
            for (auto place = FPlaces.rbegin(); place != FPlaces.rend(); ++place)
                PutBack(*place);
        } catch (...) {
            // As for models: the places were taken a moment ago.
        }
    }

private:
    struct TPlace {
        PView* View;
        PView* Container;
        PDiagramView* DiagramView;
        int Index = 0;
        std::vector<PView*> SubViews;
    };

    static void PutBack(const TPlace& place)
    {
        if (place.Container) {
            place.Container->InsertContainedView(
                std::clamp(place.Index, 0, place.Container->GetContainedViewCount()), place.View);
            RestoreSubViewOrder(*place.Container, place.SubViews);
        } else if (place.DiagramView) {
            place.DiagramView->InsertOwnedView(
                std::clamp(place.Index, 0, place.DiagramView->GetOwnedViewCount()), place.View);
        }
    }

    // A view coming back into its container becomes its last sub-view: the ones after its old
    // place go behind it again.
    static void RestoreSubViewOrder(PView& container, const std::vector<PView*>& order)
    {
        for (size_t i = 0; i < order.size(); ++i)
            if (container.GetSubViewAt(static_cast<int>(i)) != order[i]) {
                for (size_t k = i; k < order.size(); ++k) {
                    container.RemoveSubView(order[k]);
                    container.AddSubView(order[k]);
                }
                return;
            }
    }

    std::vector<TPlace> FPlaces;
};

std::string CopyContextOf(const PModel* model)
{
    const PModel* owner = model ? model->GetOwner() : nullptr;
    return owner ? owner->GetGuid() : std::string();
}

void AddLine(std::string& out, std::string_view tag, std::string_view value)
{
    out += "<KVR:";
    out += tag;
    out += '>';
    AppendXmlValue(out, value);
    out += "</KVR:";
    out += tag;
    out += ">\r\n";
}

std::string Payload(std::string_view dataKind, const std::string& elementKind, const std::string& copyContext,
    const std::function<void(PClipboardWriter&)>& writeBody)
{
    std::string out = elementKind + '\r' + copyContext + '\r';
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    out += "<KVR:CLIPBOARDDATA xmlns:KVR=\"";
    out += ModelFileNamespace;
    out += "\" version=\"1\">\r\n<KVR:HEADER>\r\n";
    AddLine(out, "DATAKIND", dataKind);
    AddLine(out, "ELEMENTKIND", elementKind);
    AddLine(out, "COPYCONTEXT", copyContext);
    out += "</KVR:HEADER>\r\n<KVR:BODY>\r\n";
    PClipboardWriter writer(out);
    writeBody(writer);
    out += "</KVR:BODY>\r\n</KVR:CLIPBOARDDATA>\r\n";
    out += '\0';
    return out;
}

} // namespace

std::string WriteModelPayload(PModel& model)
{
    const std::string copyContext = CopyContextOf(&model);
    TDetachedModel detached(model);
    return Payload(ModelDataKind, model.GetClassName(), copyContext, [&](PClipboardWriter& writer) {
        writer.AddCopiedTree(&model);
        writer.WriteObject("MODELDATA", &model, nullptr);
    });
}

std::string WriteViewsPayload(PDiagramView& diagramView, const std::vector<PView*>& views)
{
    const std::string copyContext = CopyContextOf(diagramView.GetDiagram());
    TDetachedViews detached(views);
    return Payload(ViewsDataKind, diagramView.GetClassName(), copyContext, [&](PClipboardWriter& writer) {
        for (PView* view : views)
            writer.AddCopiedTree(view);
        for (size_t i = 0; i < views.size(); ++i)
            writer.WriteObject("VIEWDATA" + IntToStr(static_cast<int>(i)), views[i], nullptr);
    });
}
