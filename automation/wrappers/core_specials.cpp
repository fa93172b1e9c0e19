/*
 * Carries out the members of model, diagram, view and document wrappers that need more than a
 * plain attribute, reference or collection access. Each body runs inside the wrapper's guard,
 * directly or through ObjectResult, ValueResult or TextResult, so an exception becomes the call's
 * HRESULT and an out-parameter is emptied before the work starts. Inside, TargetOf fetches the
 * wrapped object as the class needed, and WrittenTargetOf does so while refusing an element out of
 * the model. Changes such as renaming, moving and relocating then go to the application object,
 * while the default-diagram flag and the drawing order are set on the object itself. Nothing is
 * kept here between calls.
 */
#include "automation/wrappers/core_specials.h"

#include "appcore/application/morvane_application.h"
#include "appcore/project/project_files.h"
#include "framework/model/diagram.h"
#include "framework/model/document.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/view.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/uml_unit_document.h"

namespace {

// An argument that must name an element of the meta class.
template <class T> T& Required(MORVANE::IElement* argument, const char* metaClass)
{
    // Null is caught here because ResolveElement answers null for it too, and the client would
    // then get the message meant for an argument of the wrong kind.
    if (!argument)
        throw Exception(std::string("An argument of ") + metaClass + " is required");
    // ResolveElement raises by itself for a wrapper whose element has ended or left the model. It
    // returns null for another kind or an unknown GUID, and the cast keeps that null, so the test
    // below covers both. T has to be the class behind `metaClass`, or the cast turns a good
    // element into null.
    auto* found = dynamic_cast<T*>(ResolveElement(argument, metaClass));
    if (!found)
        throw Exception(std::string("The argument names no ") + metaClass);
    return *found;
}

// ValueResult only casts what it is given, so a plain true would reach the client as 1, while
// VARIANT_TRUE is -1 and clients may compare against it.
VARIANT_BOOL Bool(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

} // namespace

HRESULT TCoreMembers::PutName(PAutoWrapper& self, BSTR name)
{
    return self.Guard(
        [&] { AutoApplication().RenameModel(&WrittenTargetOf<PModel>(self), BstrToUtf8(name)); });
}

// No match is no failure: HandOutWrapper leaves the result null for a null object and the call
// returns S_OK.
HRESULT TCoreMembers::FindByName(PAutoWrapper& self, BSTR name, MORVANE::IModel** result)
{
    return ObjectResult(self, result, [&] { return TargetOf<PModel>(self).FindByName(BstrToUtf8(name)); });
}

HRESULT TCoreMembers::FindByRelativePathname(PAutoWrapper& self, BSTR path, MORVANE::IModel** result)
{
    return ObjectResult(
        self, result, [&] { return TargetOf<PModel>(self).FindByRelativePathname(BstrToUtf8(path)); });
}

HRESULT TCoreMembers::ContainsName(PAutoWrapper& self, BSTR name, VARIANT_BOOL* result)
{
    return ValueResult(
        self, result, [&] { return Bool(TargetOf<PModel>(self).ContainsName(BstrToUtf8(name))); });
}

// An argument that is null or of the wrong kind fails the call through Required instead of
// answering false, so a client can tell "not allowed" from "not a model".
HRESULT TCoreMembers::TestModel(
    PAutoWrapper& self, TModelTest test, MORVANE::IElement* other, VARIANT_BOOL* result)
{
    return ValueResult(self, result, [&] {
        PModel& model = TargetOf<PModel>(self);
        switch (test) {
        case TModelTest::mtContain: {
            PModel& candidate = Required<PModel>(other, "Model");
            // A diagram passes as a Model too, so a client may ask the general question about one.
            // It is sent to the diagram test here and gets the same answer as mtContainDiagram.
            if (auto* diagram = dynamic_cast<PDiagram*>(&candidate))
                return Bool(model.CanContainDiagram(diagram));
            return Bool(model.CanContain(&candidate));
        }
        case TModelTest::mtContainDiagram:
            return Bool(model.CanContainDiagram(&Required<PDiagram>(other, "Diagram")));
        case TModelTest::mtRelocateTo:
            return Bool(model.CanRelocateTo(&Required<PModel>(other, "Model")));
        }
        return VARIANT_FALSE;
    });
}

// The test also decides what the wrapper must hold: a model for ktModel and ktDiagram, a view for
// ktView, a diagram view for ktOwnedView. Any other object makes TargetOf raise.
HRESULT TCoreMembers::TestKind(PAutoWrapper& self, TKindTest test, BSTR kind, VARIANT_BOOL* result)
{
    return ValueResult(self, result, [&] {
        const std::string name = BstrToUtf8(kind);
        switch (test) {
        case TKindTest::ktModel:
            return Bool(TargetOf<PModel>(self).CanContainKind(name));
        case TKindTest::ktDiagram:
            return Bool(TargetOf<PModel>(self).CanContainDiagramKind(name));
        case TKindTest::ktView:
            return Bool(TargetOf<PView>(self).CanContainViewKind(name));
        case TKindTest::ktOwnedView:
            return Bool(TargetOf<PDiagramView>(self).CanOwnViewKind(name));
        }
        return VARIANT_FALSE;
    });
}

HRESULT TCoreMembers::CanDelete(PAutoWrapper& self, VARIANT_BOOL* result)
{
    return ValueResult(self, result, [&] { return Bool(TargetOf<PModel>(self).CanDelete()); });
}

HRESULT TCoreMembers::RelocateTo(PAutoWrapper& self, MORVANE::IModel* owner)
{
    return self.Guard([&] {
        // Both ends are checked before the application is asked to do anything: the moved model
        // must still be in the model, and a null owner raises instead of meaning "no owner".
        AutoApplication().RelocateModel(&WrittenTargetOf<PModel>(self), &Required<PModel>(owner, "Model"));
    });
}

// One entry for four edits, so some arguments go unused: aeClear reads neither, aeAdd only `text`,
// aeDelete only `index`, and aeInsert both.
HRESULT TCoreMembers::EditAttachments(PAutoWrapper& self, TAttachmentEdit edit, int32_t index, BSTR text)
{
    return self.Guard([&] {
        PMorvaneApplication& application = AutoApplication();
        PModel& model = WrittenTargetOf<PModel>(self);
        switch (edit) {
        case TAttachmentEdit::aeClear:
            application.ClearAttachments(&model);
            break;
        case TAttachmentEdit::aeAdd:
            application.AddAttachment(&model, BstrToUtf8(text));
            break;
        case TAttachmentEdit::aeInsert:
            application.InsertAttachment(&model, BstrToUtf8(text), index);
            break;
        case TAttachmentEdit::aeDelete:
            application.DeleteAttachment(&model, index);
            break;
        }
    });
}

HRESULT TCoreMembers::GetAttachmentAt(PAutoWrapper& self, int32_t index, BSTR* result)
{
    return TextResult(self, result, [&] { return TargetOf<PModel>(self).GetAttachmentAt(index); });
}

HRESULT TCoreMembers::GetAttachmentCount(PAutoWrapper& self, int32_t* result)
{
    return ValueResult(self, result, [&] { return TargetOf<PModel>(self).GetAttachmentCount(); });
}

HRESULT TCoreMembers::PutDefaultDiagram(PAutoWrapper& self, VARIANT_BOOL value)
{
    // Directly: no command, no notification, the document stays as it was.
    return self.Guard([&] {
        PDiagram& diagram = WrittenTargetOf<PDiagram>(self);
        // Comparing with VARIANT_FALSE counts any non-zero value as true. With 1 passed for a
        // diagram that is already the default, both sides are true and the setter is not called.
        if (diagram.IsDefaultDiagram() != (value != VARIANT_FALSE))
            diagram.SetDefaultDiagram(value != VARIANT_FALSE);
    });
}

HRESULT TCoreMembers::ToFront(PAutoWrapper& self, bool front)
{
    // The drawing order changes directly; a nested view keeps its place.
    return self.Guard([&] {
        PView& view = WrittenTargetOf<PView>(self);
        if (front)
            view.BringToFront();
        else
            view.SendToBack();
    });
}

HRESULT TCoreMembers::Update(PAutoWrapper& self)
{
    return self.Guard([&] { TargetOf<PView>(self).Update(); });
}

HRESULT TCoreMembers::GetDiagramView(PAutoWrapper& self, MORVANE::IDiagramView** result)
{
    return ObjectResult(self, result, [&] { return TargetOf<PView>(self).GetDiagramView(); });
}

HRESULT TCoreMembers::CanContainView(PAutoWrapper& self, MORVANE::IView* view, VARIANT_BOOL* result)
{
    return ValueResult(self, result, [&] {
        if (!view)
            throw Exception("An argument of View is required");
        // Unlike Required, an argument that resolves to no view answers false here and does not
        // fail the call. One that has ended or left the model still raises inside ResolveElement.
        auto* found = dynamic_cast<PView*>(ResolveElement(view, "View"));
        // The test of `found` comes first, so CanContainView is never handed a null view.
        return Bool(found && TargetOf<PView>(self).CanContainView(found));
    });
}

HRESULT TCoreMembers::Move(PAutoWrapper& self, int32_t dx, int32_t dy)
{
    return self.Guard([&] { AutoApplication().MoveView(&WrittenTargetOf<PView>(self), dx, dy); });
}

HRESULT TCoreMembers::MoveInto(PAutoWrapper& self, MORVANE::IView* container)
{
    // A container that names no view takes the view out to the top level of its diagram.
    return self.Guard([&] {
        if (!container)
            throw Exception("An argument of View is required");
        // A null from ResolveElement is passed on deliberately as "no container", which is why a
        // null argument had to be refused above. A container deleted from the model does not count
        // as that: ResolveElement raises for it.
        AutoApplication().MoveViewInto(
            &WrittenTargetOf<PView>(self), 0, 0, dynamic_cast<PView*>(ResolveElement(container, "View")));
    });
}

HRESULT TCoreMembers::CanOwnView(PAutoWrapper& self, MORVANE::IView* view, VARIANT_BOOL* result)
{
    return ValueResult(self, result, [&] {
        const PView& found = Required<PView>(view, "View");
        // Only the class name is asked about, so two views of one class get the same answer, the
        // one TestKind gives for ktOwnedView with that name.
        return Bool(TargetOf<PDiagramView>(self).CanOwnViewKind(found.GetClassName()));
    });
}

HRESULT TCoreMembers::CanCopyOrDeleteViews(PAutoWrapper& self, bool copy, VARIANT_BOOL* result)
{
    return ValueResult(self, result, [&] {
        const PDiagramView& diagramView = TargetOf<PDiagramView>(self);
        return Bool(copy ? diagramView.CanCopyViews() : diagramView.CanDeleteViews());
    });
}

HRESULT TCoreMembers::CreateViewOf(
    PAutoWrapper& self, MORVANE::IModel* model, int32_t x, int32_t y, MORVANE::IView** result)
{
    return ObjectResult(self, result, [&] {
        // The diagram view is changed and so must be in the model. The new view goes back to the
        // client as its wrapper.
        return AutoApplication().CreateViewOf(
            &WrittenTargetOf<PDiagramView>(self), &Required<PModel>(model, "Model"), x, y);
    });
}

HRESULT TCoreMembers::LayoutDiagram(PAutoWrapper& self)
{
    return self.Guard([&] { AutoApplication().LayoutDiagram(&WrittenTargetOf<PDiagramView>(self)); });
}

HRESULT TCoreMembers::CopyDiagram(PAutoWrapper& self)
{
    // Copying does not change the diagram view, so TargetOf is enough, where LayoutDiagram asks
    // for WrittenTargetOf.
    return self.Guard([&] { AutoApplication().CopyDiagram(&TargetOf<PDiagramView>(self)); });
}

HRESULT TCoreMembers::ExportDiagram(PAutoWrapper& self, TPicture picture, BSTR fileName)
{
    return self.Guard([&] {
        PMorvaneApplication& application = AutoApplication();
        PDiagramView& diagramView = TargetOf<PDiagramView>(self);
        const std::string file = BstrToUtf8(fileName);
        switch (picture) {
        case TPicture::pcBitmap:
            application.ExportDiagramAsBitmap(&diagramView, file);
            break;
        case TPicture::pcMetafile:
            application.ExportDiagramAsMetafile(&diagramView, file, false);
            break;
        case TPicture::pcJPEG:
            application.ExportDiagramAsJPEG(&diagramView, file);
            break;
        }
    });
}

HRESULT TCoreMembers::DocumentText(PAutoWrapper& self, TDocumentText text, BSTR* result)
{
    return TextResult(self, result, [&] {
        const PDocument& document = TargetOf<PDocument>(self);
        switch (text) {
        case TDocumentText::dtFileName:
            return document.GetFileName();
        case TDocumentText::dtVersion:
            return document.GetVersion();
        case TDocumentText::dtSymbol:
            return document.GetDocumentSymbol();
        }
        // The lambda's return type is deduced from all its returns, so this one must be a
        // std::string like the getters' results.
        return std::string();
    });
}

// `modified` picks which question is answered, modified or read-only; it sets nothing.
HRESULT TCoreMembers::DocumentFlag(PAutoWrapper& self, bool modified, VARIANT_BOOL* result)
{
    return ValueResult(self, result, [&] {
        const PDocument& document = TargetOf<PDocument>(self);
        // A document whose file is gone holds what is only in memory, as the project manager counts it.
        return Bool(modified ? CountsAsModified(document) : document.IsReadOnly());
    });
}

HRESULT TCoreMembers::DocumentElement(PAutoWrapper& self, MORVANE::IElement** result)
{
    return ObjectResult(self, result, [&] { return TargetOf<PDocument>(self).GetDocumentElement(); });
}

HRESULT TCoreMembers::SaveDocument(PAutoWrapper& self, BSTR fileName, bool rename)
{
    // Only a separately stored unit saves here; the application object refuses the rest.
    return self.Guard([&] {
        // The cast gives null when the document has no element or one that is no package, and that
        // null goes on to the application object. `fileName` is read only when `rename` is set.
        auto* package = dynamic_cast<PUMLPackage*>(TargetOf<PDocument>(self).GetDocumentElement());
        if (rename)
            AutoApplication().SaveUnitAs(package, BstrToUtf8(fileName));
        else
            AutoApplication().SaveUnit(package);
    });
}

// A wrapper of a document that is no unit document raises in TargetOf, while a unit without a
// parent document gives null with S_OK.
HRESULT TCoreMembers::ParentUnitDocument(PAutoWrapper& self, MORVANE::IUMLUnitDocument** result)
{
    return ObjectResult(
        self, result, [&] { return TargetOf<PUMLUnitDocument>(self).GetParentUnitDocument(); });
}

HRESULT TCoreMembers::SubUnitDocumentCount(PAutoWrapper& self, int32_t* result)
{
    return ValueResult(
        self, result, [&] { return TargetOf<PUMLUnitDocument>(self).GetSubUnitDocumentCount(); });
}

HRESULT TCoreMembers::SubUnitDocumentAt(PAutoWrapper& self, int32_t index, MORVANE::IUMLUnitDocument** result)
{
    return ObjectResult(
        self, result, [&] { return TargetOf<PUMLUnitDocument>(self).GetSubUnitDocumentAt(index); });
}
