/*
 * Connects the hand-written methods of six automation interfaces to the static functions of one
 * struct that is no template. Each specials template derives from a Base, overrides interface
 * methods on it and passes itself on as a PAutoWrapper with the caller's arguments; it checks and
 * converts nothing itself. Where several methods share one function, an enum value or a bool tells
 * it which of them was called. PSpecialsOf is then specialized for each interface, so code that
 * knows an interface and a Base reaches the matching template through Type.
 */
#pragma once

#include "automation/generated/sdk/diagram.h"
#include "automation/generated/sdk/diagram_view.h"
#include "automation/generated/sdk/document.h"
#include "automation/generated/sdk/model.h"
#include "automation/generated/sdk/uml_unit_document.h"
#include "automation/generated/sdk/view.h"
#include "automation/wrappers/auto_wrapper.h"
#include "automation/wrappers/special_members.h"

// The hand-written members of the core element, view and document interfaces, out of line.
// Changes go through the application object; the Parts' direct ones (DefaultDiagram, the
// drawing order) change the object itself with no undo step.
struct TCoreMembers {
    // IModel.
    static HRESULT PutName(PAutoWrapper& self, BSTR name);
    static HRESULT FindByName(PAutoWrapper& self, BSTR name, MORVANE::IModel** result);
    static HRESULT FindByRelativePathname(PAutoWrapper& self, BSTR path, MORVANE::IModel** result);
    static HRESULT ContainsName(PAutoWrapper& self, BSTR name, VARIANT_BOOL* result);
    // Picks the question that TestModel answers. CanContain, CanContainDiagram and CanRelocateTo
    // differ in nothing but this value and the interface of their argument, so a new value needs a
    // branch in TestModel as well as a forwarding method.
    enum class TModelTest { mtContain, mtContainDiagram, mtRelocateTo };
    // The other element is taken as an IElement so that both an IModel and an IDiagram pointer
    // convert to it; test tells the function which of them it was given.
    static HRESULT TestModel(
        PAutoWrapper& self, TModelTest test, MORVANE::IElement* other, VARIANT_BOOL* result);
    // The value must fit the wrapper it is passed with: ktModel and ktDiagram come from a model,
    // ktView from a view and ktOwnedView from a diagram view.
    enum class TKindTest { ktModel, ktDiagram, ktView, ktOwnedView };
    static HRESULT TestKind(PAutoWrapper& self, TKindTest test, BSTR kind, VARIANT_BOOL* result);
    static HRESULT CanDelete(PAutoWrapper& self, VARIANT_BOOL* result);
    static HRESULT RelocateTo(PAutoWrapper& self, MORVANE::IModel* owner);
    // aeClear carries neither index nor text, aeAdd the text, aeInsert both and aeDelete the
    // index. The callers fill an unused place with -1 or a null text, so edit has to be looked at
    // before either is used.
    enum class TAttachmentEdit { aeClear, aeAdd, aeInsert, aeDelete };
    static HRESULT EditAttachments(PAutoWrapper& self, TAttachmentEdit edit, int32_t index, BSTR text);
    static HRESULT GetAttachmentAt(PAutoWrapper& self, int32_t index, BSTR* result);
    static HRESULT GetAttachmentCount(PAutoWrapper& self, int32_t* result);
    // IDiagram.
    static HRESULT PutDefaultDiagram(PAutoWrapper& self, VARIANT_BOOL value);
    // IView.
    static HRESULT ToFront(PAutoWrapper& self, bool front);
    static HRESULT Update(PAutoWrapper& self);
    static HRESULT GetDiagramView(PAutoWrapper& self, MORVANE::IDiagramView** result);
    static HRESULT CanContainView(PAutoWrapper& self, MORVANE::IView* view, VARIANT_BOOL* result);
    static HRESULT Move(PAutoWrapper& self, int32_t dx, int32_t dy);
    static HRESULT MoveInto(PAutoWrapper& self, MORVANE::IView* container);
    // IDiagramView.
    static HRESULT CanOwnView(PAutoWrapper& self, MORVANE::IView* view, VARIANT_BOOL* result);
    // One function for two questions: copy is true for CanCopyViews and false for CanDeleteViews.
    static HRESULT CanCopyOrDeleteViews(PAutoWrapper& self, bool copy, VARIANT_BOOL* result);
    // By the COM rule for interface out parameters, the view comes back with a reference that the
    // caller releases.
    static HRESULT CreateViewOf(
        PAutoWrapper& self, MORVANE::IModel* model, int32_t x, int32_t y, MORVANE::IView** result);
    static HRESULT LayoutDiagram(PAutoWrapper& self);
    static HRESULT CopyDiagram(PAutoWrapper& self);
    enum class TPicture { pcBitmap, pcMetafile, pcJPEG };
    static HRESULT ExportDiagram(PAutoWrapper& self, TPicture picture, BSTR fileName);
    // IDocument and IUMLUnitDocument.
    enum class TDocumentText { dtFileName, dtVersion, dtSymbol };
    // Serves the FileName and Version properties and GetDocumentSymbol, chosen by text. By the COM
    // rule for out strings, the caller frees the BSTR it receives.
    static HRESULT DocumentText(PAutoWrapper& self, TDocumentText text, BSTR* result);
    static HRESULT DocumentFlag(PAutoWrapper& self, bool modified, VARIANT_BOOL* result);
    static HRESULT DocumentElement(PAutoWrapper& self, MORVANE::IElement** result);
    // Save passes a null name with rename false, SaveAs the client's name with rename true. The
    // flag is needed because the name alone can't tell them apart: a client may call SaveAs with a
    // null BSTR, which by convention is an empty string.
    static HRESULT SaveDocument(PAutoWrapper& self, BSTR fileName, bool rename);
    static HRESULT ParentUnitDocument(PAutoWrapper& self, MORVANE::IUMLUnitDocument** result);
    static HRESULT SubUnitDocumentCount(PAutoWrapper& self, int32_t* result);
    static HRESULT SubUnitDocumentAt(PAutoWrapper& self, int32_t index, MORVANE::IUMLUnitDocument** result);
};

// Base has to convert to PAutoWrapper and declare these methods virtual, or the overrides fail to
// compile once the template is instantiated. The inherited constructors let the class be built
// with the same arguments as Base, and it adds no fields of its own that would need setting up.
template <class Base> class PModelSpecials : public Base {
    using M = TCoreMembers;

public:
    using Base::Base;

    HRESULT put_Name(BSTR Value) override { return M::PutName(*this, Value); }
    HRESULT FindByName(BSTR AName, MORVANE::IModel** ReturnValue) override
    {
        return M::FindByName(*this, AName, ReturnValue);
    }
    HRESULT FindByRelativePathname(BSTR RelPath, MORVANE::IModel** ReturnValue) override
    {
        return M::FindByRelativePathname(*this, RelPath, ReturnValue);
    }
    HRESULT ContainsName(BSTR AName, VARIANT_BOOL* ReturnValue) override
    {
        return M::ContainsName(*this, AName, ReturnValue);
    }
    HRESULT CanContain(MORVANE::IModel* AModel, VARIANT_BOOL* ReturnValue) override
    {
        return M::TestModel(*this, M::TModelTest::mtContain, AModel, ReturnValue);
    }
    HRESULT CanContainKind(BSTR Kind, VARIANT_BOOL* ReturnValue) override
    {
        return M::TestKind(*this, M::TKindTest::ktModel, Kind, ReturnValue);
    }
    HRESULT CanContainDiagram(MORVANE::IDiagram* ADiagram, VARIANT_BOOL* ReturnValue) override
    {
        return M::TestModel(*this, M::TModelTest::mtContainDiagram, ADiagram, ReturnValue);
    }
    HRESULT CanContainDiagramKind(BSTR Kind, VARIANT_BOOL* ReturnValue) override
    {
        return M::TestKind(*this, M::TKindTest::ktDiagram, Kind, ReturnValue);
    }
    HRESULT CanRelocateTo(MORVANE::IModel* AModel, VARIANT_BOOL* ReturnValue) override
    {
        return M::TestModel(*this, M::TModelTest::mtRelocateTo, AModel, ReturnValue);
    }
    HRESULT CanDelete(VARIANT_BOOL* ReturnValue) override { return M::CanDelete(*this, ReturnValue); }
    HRESULT RelocateTo(MORVANE::IModel* AOwner) override { return M::RelocateTo(*this, AOwner); }
    HRESULT ClearAttachments() override
    {
        return M::EditAttachments(*this, M::TAttachmentEdit::aeClear, -1, nullptr);
    }
    HRESULT AddAttachment(BSTR Attach) override
    {
        return M::EditAttachments(*this, M::TAttachmentEdit::aeAdd, -1, Attach);
    }
    // The one edit that needs both index and text: index 2 with "a.txt" becomes aeInsert, 2,
    // "a.txt". The index goes on as the client gave it, negative ones included, so a -1 seen in
    // EditAttachments doesn't prove that the edit has no index.
    HRESULT InsertAttachment(int32_t Index, BSTR Attach) override
    {
        return M::EditAttachments(*this, M::TAttachmentEdit::aeInsert, Index, Attach);
    }
    HRESULT DeleteAttachment(int32_t Index) override
    {
        return M::EditAttachments(*this, M::TAttachmentEdit::aeDelete, Index, nullptr);
    }
    HRESULT GetAttachmentAt(int32_t Index, BSTR* ReturnValue) override
    {
        return M::GetAttachmentAt(*this, Index, ReturnValue);
    }
    HRESULT GetAttachmentCount(int32_t* ReturnValue) override
    {
        return M::GetAttachmentCount(*this, ReturnValue);
    }
};

template <class Base> class PDiagramSpecials : public Base {
public:
    using Base::Base;

    // Value is a VARIANT_BOOL, whose true is -1 and not 1, so the code that receives it should
    // compare with VARIANT_FALSE and not with 1.
    HRESULT put_DefaultDiagram(VARIANT_BOOL Value) override
    {
        return TCoreMembers::PutDefaultDiagram(*this, Value);
    }
};

template <class Base> class PViewSpecials : public Base {
    using M = TCoreMembers;

public:
    using Base::Base;

    // The bool names the end of the drawing order, true for the front and false for the back, so
    // both changes take the same path through ToFront.
    HRESULT BringToFront() override { return M::ToFront(*this, true); }
    HRESULT SendToBack() override { return M::ToFront(*this, false); }
    HRESULT Update() override { return M::Update(*this); }
    HRESULT GetDiagramView(MORVANE::IDiagramView** ReturnValue) override
    {
        return M::GetDiagramView(*this, ReturnValue);
    }
    HRESULT CanContainView(MORVANE::IView* AView, VARIANT_BOOL* ReturnValue) override
    {
        return M::CanContainView(*this, AView, ReturnValue);
    }
    HRESULT CanContainViewKind(BSTR Kind, VARIANT_BOOL* ReturnValue) override
    {
        return M::TestKind(*this, M::TKindTest::ktView, Kind, ReturnValue);
    }
    HRESULT Move(int32_t DX, int32_t DY) override { return M::Move(*this, DX, DY); }
    HRESULT MoveInto(MORVANE::IView* AContainerView) override { return M::MoveInto(*this, AContainerView); }
};

template <class Base> class PDiagramViewSpecials : public Base {
    using M = TCoreMembers;

public:
    using Base::Base;

    HRESULT CanOwnView(MORVANE::IView* AView, VARIANT_BOOL* ReturnValue) override
    {
        return M::CanOwnView(*this, AView, ReturnValue);
    }
    // Passes ktOwnedView where CanContainViewKind of PViewSpecials passes ktView. Both belong to
    // one enum, so a mix-up would compile and quietly ask TestKind the wrong question.
    HRESULT CanOwnViewKind(BSTR Kind, VARIANT_BOOL* ReturnValue) override
    {
        return M::TestKind(*this, M::TKindTest::ktOwnedView, Kind, ReturnValue);
    }
    HRESULT CanCopyViews(VARIANT_BOOL* ReturnValue) override
    {
        return M::CanCopyOrDeleteViews(*this, true, ReturnValue);
    }
    HRESULT CanDeleteViews(VARIANT_BOOL* ReturnValue) override
    {
        return M::CanCopyOrDeleteViews(*this, false, ReturnValue);
    }
    HRESULT CreateViewOf(MORVANE::IModel* AModel, int32_t X, int32_t Y, MORVANE::IView** ReturnValue) override
    {
        return M::CreateViewOf(*this, AModel, X, Y, ReturnValue);
    }
    HRESULT LayoutDiagram() override { return M::LayoutDiagram(*this); }
    HRESULT CopyDiagram() override { return M::CopyDiagram(*this); }
    HRESULT ExportDiagramAsBitmap(BSTR FileName) override
    {
        return M::ExportDiagram(*this, M::TPicture::pcBitmap, FileName);
    }
    HRESULT ExportDiagramAsMetafile(BSTR FileName) override
    {
        return M::ExportDiagram(*this, M::TPicture::pcMetafile, FileName);
    }
    HRESULT ExportDiagramAsJPEG(BSTR FileName) override
    {
        return M::ExportDiagram(*this, M::TPicture::pcJPEG, FileName);
    }
};

// Nothing is kept here between calls, so a property read after Save or SaveAs asks the document
// functions again and can't return a stale copy from this class.
template <class Base> class PDocumentSpecials : public Base {
    using M = TCoreMembers;

public:
    using Base::Base;

    HRESULT get_FileName(BSTR* Value) override
    {
        return M::DocumentText(*this, M::TDocumentText::dtFileName, Value);
    }
    HRESULT get_Version(BSTR* Value) override
    {
        return M::DocumentText(*this, M::TDocumentText::dtVersion, Value);
    }
    // The literals in this and the next method choose the property to read, true for Modified and
    // false for ReadOnly; they are not values to set.
    HRESULT get_Modified(VARIANT_BOOL* Value) override { return M::DocumentFlag(*this, true, Value); }
    HRESULT get_ReadOnly(VARIANT_BOOL* Value) override { return M::DocumentFlag(*this, false, Value); }
    HRESULT GetDocumentSymbol(BSTR* ReturnValue) override
    {
        return M::DocumentText(*this, M::TDocumentText::dtSymbol, ReturnValue);
    }
    HRESULT GetDocumentElement(MORVANE::IElement** ReturnValue) override
    {
        return M::DocumentElement(*this, ReturnValue);
    }
    HRESULT Save() override { return M::SaveDocument(*this, nullptr, false); }
    HRESULT SaveAs(BSTR FileName) override { return M::SaveDocument(*this, FileName, true); }
};

template <class Base> class PUnitDocumentSpecials : public Base {
public:
    using Base::Base;

    HRESULT get_ParentUnitDocument(MORVANE::IUMLUnitDocument** Value) override
    {
        return TCoreMembers::ParentUnitDocument(*this, Value);
    }
    HRESULT GetSubUnitDocumentCount(int32_t* Value) override
    {
        return TCoreMembers::SubUnitDocumentCount(*this, Value);
    }
    HRESULT GetSubUnitDocumentAt(int32_t Index, MORVANE::IUMLUnitDocument** Value) override
    {
        return TCoreMembers::SubUnitDocumentAt(*this, Index, Value);
    }
};

// These partial specializations fix the interface and leave Base open. They have to be seen before
// the first use of PSpecialsOf with their interface, or the general template would be taken there
// instead, so a source that builds such wrappers must include this header before that use.
template <class Base> struct PSpecialsOf<MORVANE::IModel, Base> {
    using Type = PModelSpecials<Base>;
};
template <class Base> struct PSpecialsOf<MORVANE::IDiagram, Base> {
    using Type = PDiagramSpecials<Base>;
};
template <class Base> struct PSpecialsOf<MORVANE::IView, Base> {
    using Type = PViewSpecials<Base>;
};
// Needs its own entry beside the one for IView, because a specialization matches the exact
// interface type and does not follow inheritance between interfaces.
template <class Base> struct PSpecialsOf<MORVANE::IDiagramView, Base> {
    using Type = PDiagramViewSpecials<Base>;
};
template <class Base> struct PSpecialsOf<MORVANE::IDocument, Base> {
    using Type = PDocumentSpecials<Base>;
};
template <class Base> struct PSpecialsOf<MORVANE::IUMLUnitDocument, Base> {
    using Type = PUnitDocumentSpecials<Base>;
};
