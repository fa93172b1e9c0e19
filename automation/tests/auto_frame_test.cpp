/*
 * Checks the wrapper that stands between automation clients and one model element. The tests make
 * elements directly, wrap them, act on one side and look at the other. Property writes become
 * undoable commands while Tag is set directly, so the undo count tells which path a call took.
 * Failures come back as an HRESULT together with a text and an interface GUID that ErrorText
 * reads. The later tests free the element under a wrapper that is still held, and pass in elements
 * that must be refused.
 */
#include "appcore/application/morvane_application.h"
#include "automation/tests/automation_fixture.h"
#include "automation/wrappers/auto_wrapper.h"
#include "framework/model/model.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/wide_string.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_interface.h"
#include "umlmodel/generated/uml_project.h"

using namespace MORVANE;

namespace {

// An element argument from a client whose GetGuid fails, with error information of its own.
class TBrokenElement final : public ComObject<IElement, ISupportErrorInfo> {
public:
    // By COM's rules this answer tells the caller that the error information left by an IElement
    // member belongs to that call and may be passed on.
    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override { return iid == IID_IElement ? S_OK : S_FALSE; }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
    HRESULT get_Tag(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_Tag(BSTR) override { return E_NOTIMPL; }
    // The only member that fails with a code and text of its own. The others answer E_NOTIMPL, so
    // the two cannot be confused if a caller asks for more than the GUID.
    HRESULT GetGuid(BSTR*) override { return ErrorResult(E_ACCESSDENIED, IID_IElement, "no identity here"); }
    HRESULT GetMetaClass(IMetaClass**) override { return E_NOTIMPL; }
    HRESULT GetContainingDocument(IDocument**) override { return E_NOTIMPL; }
    HRESULT IsDocumentElement(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT IsReadOnly(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT GetClassName(BSTR*) override { return E_NOTIMPL; }
    HRESULT IsKindOf(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT MOF_GetAttribute(BSTR, BSTR*) override { return E_NOTIMPL; }
    HRESULT MOF_GetReference(BSTR, IElement**) override { return E_NOTIMPL; }
    HRESULT MOF_GetCollectionItem(BSTR, int32_t, IElement**) override { return E_NOTIMPL; }
    HRESULT MOF_GetCollectionCount(BSTR, int32_t*) override { return E_NOTIMPL; }
};

// Takes over the string through Adopt, so the caller must neither free nor read it afterwards.
std::string Text(BSTR text)
{
    return WideString::Adopt(text).ToUtf8();
}

using WrapperTest = AutomationTest;

TEST_F(WrapperTest, OneCachedWrapperPerElementWithOneIdentity)
{
    PModel* model = Create("Class", "Order");
    const ComPtr<IUMLClass> first = Wrap<IUMLClass>(model);
    const ComPtr<IElement> again = Wrap<IElement>(model);
    ASSERT_TRUE(first);
    ASSERT_TRUE(again);
    // Pointers of different interface types are brought to IUnknown before they are compared;
    // equal addresses mean that both requests gave the same wrapper.
    EXPECT_EQ(static_cast<IUnknown*>(first.Get()), static_cast<IUnknown*>(again.Get()));
    EXPECT_EQ(model->GetAutomationObject(), model->GetAutomationObject());
    EXPECT_TRUE(model->GetAutomationObject()->IsComponentWrapper());

    // Every interface of the chain, IUnknown and IDispatch answer the same object.
    for (const IID* iid :
        { &IID_IUnknown, &IID_IDispatch, &IID_IElement, &IID_IModel, &IID_IUMLClassifier, &IID_IUMLClass }) {
        ComPtr<IUnknown> asked;
        ASSERT_EQ(first->QueryInterface(*iid, asked.ReceiveVoid()), S_OK);
        EXPECT_EQ(asked.Get(), static_cast<IUnknown*>(first.Get()));
    }
    ComPtr<IUnknown> other;
    // A class does not implement the interface of another meta class, so the query is refused and
    // the out pointer stays null.
    EXPECT_EQ(first->QueryInterface(IID_IUMLInterface, other.ReceiveVoid()), E_NOINTERFACE);
    EXPECT_FALSE(other);

    const ComPtr<ISupportErrorInfo> support = first.As<ISupportErrorInfo>();
    ASSERT_TRUE(support);
    // Only the wrapper's most derived interface claims error information; the inherited IElement
    // answers S_FALSE although it can be queried. Failures of inherited members therefore carry
    // the GUID of IUMLClass too, as the tests below check.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IUMLClass), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IElement), S_FALSE);
    EXPECT_EQ(WrapperInterfaceOf(first.Get()), IID_IUMLClass);
}

TEST_F(WrapperTest, ReadsGoStraightToTheElement)
{
    // A name outside ASCII shows that the text survives the way from UTF-8 in the model to a wide
    // string and back.
    PModel* model = Create("Class", "주문");
    const ComPtr<IUMLClass> wrapper = Wrap<IUMLClass>(model);
    BSTR name = nullptr;
    ASSERT_EQ(wrapper->get_Name(&name), S_OK);
    EXPECT_EQ(Text(name), "주문");
    // The out variables start at a value other than the expected one, so a getter that succeeds
    // without writing its result is caught.
    MORVANE::UMLVisibilityKind visibility = MORVANE::vkPackage;
    ASSERT_EQ(wrapper->get_Visibility(&visibility), S_OK);
    EXPECT_EQ(visibility, MORVANE::vkPublic);
    VARIANT_BOOL isAbstract = VARIANT_TRUE;
    ASSERT_EQ(wrapper->get_IsAbstract(&isAbstract), S_OK);
    EXPECT_EQ(isAbstract, VARIANT_FALSE);
    IUMLNamespace* owner = nullptr;
    ASSERT_EQ(wrapper->get_Namespace(&owner), S_OK);
    // The getter hands out a counted reference. Adopt takes it over without adding another, so it
    // is released exactly once.
    const ComPtr<IUMLNamespace> held = ComPtr<IUMLNamespace>::Adopt(owner);
    EXPECT_EQ(static_cast<IUnknown*>(owner), WrappedProject().Get());
}

TEST_F(WrapperTest, WritesAreUndoableCommandsAndUnchangedValuesAddNone)
{
    PModel* model = Create("Class", "Order");
    const ComPtr<IUMLClass> wrapper = Wrap<IUMLClass>(model);
    const int before = UndoCount();
    ASSERT_EQ(wrapper->put_Visibility(MORVANE::vkPrivate), S_OK);
    EXPECT_EQ(model->MOF_GetAttribute("Visibility"), "vkPrivate");
    EXPECT_EQ(UndoCount(), before + 1);
    // The same value again succeeds but adds no step, so the count stays at before + 1.
    ASSERT_EQ(wrapper->put_Visibility(MORVANE::vkPrivate), S_OK);
    EXPECT_EQ(UndoCount(), before + 1);
    // Any non-zero Boolean is true.
    ASSERT_EQ(wrapper->put_IsAbstract(static_cast<VARIANT_BOOL>(1)), S_OK);
    // VARIANT_TRUE is -1, so a setter that compared with it would have taken the 1 written above
    // for false.
    EXPECT_EQ(model->MOF_GetAttribute("IsAbstract"), "True");
    // Two steps are taken back, IsAbstract first and then Visibility. Had the repeated write added
    // a step, Visibility would still be vkPrivate after two undos.
    App->Undo();
    App->Undo();
    EXPECT_EQ(model->MOF_GetAttribute("Visibility"), "vkPublic");
}

TEST_F(WrapperTest, AnOrdinalOutsideTheEnumerationIsRefused)
{
    PModel* model = Create("Class", "Order");
    const ComPtr<IUMLClass> wrapper = Wrap<IUMLClass>(model);
    const int before = UndoCount();
    // 257 would shrink to 1 if it were cut to a byte before the check, so the range must be tested
    // on the full value. -1 covers the lower side.
    for (const int ordinal : { 4, 257, -1 }) {
        IID guid {};
        EXPECT_EQ(wrapper->put_Visibility(static_cast<MORVANE::UMLVisibilityKind>(ordinal)), E_INVALIDARG)
            << ordinal;
        EXPECT_NE(ErrorText(&guid).find("is not a literal of UMLVisibilityKind"), std::string::npos);
        EXPECT_EQ(guid, IID_IUMLClass);
    }
    EXPECT_EQ(model->MOF_GetAttribute("Visibility"), "vkPublic");
    EXPECT_EQ(UndoCount(), before);
}

TEST_F(WrapperTest, FailuresBecomeResultsWithErrorInformation)
{
    const ComPtr<IUMLClass> wrapper = Wrap<IUMLClass>(Create("Class", "Order"));
    BSTR value = nullptr;
    const WideString name("NoSuch");
    EXPECT_EQ(wrapper->MOF_GetAttribute(name.Get(), &value), E_UNEXPECTED);
    // A failed getter leaves the string null, so the client has nothing to free.
    EXPECT_EQ(value, nullptr);
    IID guid {};
    EXPECT_EQ(ErrorText(&guid), "There is no such Attribute (NoSuch)");
    EXPECT_EQ(guid, IID_IUMLClass);

    // Without the program's window the pickers say what is missing; their setting still reads.
    ComPtr<IElementSelector> selector;
    // Getting the selector succeeds without a window; only the act of picking fails, so a client
    // can still read and prepare its settings.
    ASSERT_EQ(NewApplicationObject()->get_ElementSelector(selector.Receive()), S_OK);
    ComPtr<IModel> chosen;
    EXPECT_EQ(selector->GetSelectedModel(chosen.Receive()), E_UNEXPECTED);
    EXPECT_EQ(ErrorText(), "The element selector is not available in this program");
    VARIANT_BOOL allowNull = VARIANT_FALSE;
    EXPECT_EQ(selector->get_AllowNull(&allowNull), S_OK);
    EXPECT_EQ(allowNull, VARIANT_TRUE);
}

TEST_F(WrapperTest, AWrapperWhoseElementEndedFailsEveryMember)
{
    PModel* model = Create("Class", "Order");
    // This reference keeps the wrapper alive but not the element, which is how a client can come
    // to hold a wrapper with nothing behind it.
    const ComPtr<IUMLClass> wrapper = Wrap<IUMLClass>(model);
    App->DeleteModel(model);
    // Deleting alone is not enough here, because the history keeps the element for undo.
    App->ClearHistory(); // frees the deleted element
    BSTR name = nullptr;
    EXPECT_EQ(wrapper->get_Name(&name), E_UNEXPECTED);
    EXPECT_EQ(name, nullptr);
    IID guid {};
    EXPECT_EQ(ErrorText(&guid), "The object of this automation object no longer exists");
    EXPECT_EQ(guid, IID_IUMLClass);
    // Writers and inherited members fail in the same way as the getter, before they touch the
    // element.
    EXPECT_EQ(wrapper->put_Visibility(MORVANE::vkPrivate), E_UNEXPECTED);
    EXPECT_EQ(wrapper->GetGuid(&name), E_UNEXPECTED);
}

TEST_F(WrapperTest, TheTargetCastsToEachClassAsItStandsInAnyOrder)
{
    PModel* model = Create("Class", "Order");
    // A plain pointer that takes no reference; the wrapper lives as long as the element does, and
    // later through the reference taken further down.
    auto* wrapper = static_cast<PAutoWrapper*>(model->GetAutomationObject());
    ASSERT_TRUE(wrapper);
    // Pairs a target class with the address its cast must give, null where the element is not of
    // that class. The cast is a function pointer, so the same casts can be run in different
    // orders.
    struct TCase {
        const char* Class;
        const void* Expected;
        const void* (*Cast)(const PAutoWrapper&);
    };
    const TCase cases[] = {
        { "PModel", static_cast<PModel*>(model),
            [](const PAutoWrapper& self) -> const void* { return self.TargetAs<PModel>(); } },
        { "PUMLClass", dynamic_cast<PUMLClass*>(model),
            [](const PAutoWrapper& self) -> const void* { return self.TargetAs<PUMLClass>(); } },
        { "PUMLInterface", nullptr,
            [](const PAutoWrapper& self) -> const void* { return self.TargetAs<PUMLInterface>(); } },
        { "PElement", static_cast<PElement*>(model),
            [](const PAutoWrapper& self) -> const void* { return self.TargetAs<PElement>(); } },
    };
    // Forwards, backwards and forwards again: no answer depends on the casts asked before it.
    for (int round = 0; round < 3; ++round)
        for (int at = 0; at < 4; ++at) {
            // Round 1 runs from index 3 down to 0 and the other two from 0 to 3, so each cast is
            // asked after different ones.
            const TCase& wanted = cases[round == 1 ? 3 - at : at];
            // Compared as untyped addresses, with no conversion between class pointers, so a
            // result that points at the wrong base part of the element is noticed.
            EXPECT_EQ(wanted.Cast(*wrapper), wanted.Expected) << wanted.Class << " in round " << round;
            EXPECT_EQ(&wrapper->Element(), static_cast<PElement*>(model)) << wanted.Class;
        }

    // Without this reference the wrapper could go together with its element, and the calls below
    // would use a freed object.
    const ComPtr<IUMLClass> held = Wrap<IUMLClass>(model);
    App->DeleteModel(model);
    App->ClearHistory(); // frees the deleted element
    // Even the cast to PUMLInterface, which gave null before, now throws: a missing element is
    // reported before the question of its class arises.
    for (const TCase& wanted : cases)
        EXPECT_THROW(wanted.Cast(*wrapper), EAutoObjectDead) << wanted.Class;
    EXPECT_THROW(wrapper->Element(), EAutoObjectDead);
}

TEST_F(WrapperTest, ElementArgumentsAreFoundByGuidInTheDeclaredMetaClass)
{
    PModel* supplier = Create("Class", "Base");
    PModel* client = Create("Class", "Derived");
    PModel* component = Create("Component", "Shop");
    PModel* dependency = App->CreateModel(Project, "Dependency", 0, client, supplier, -1, nullptr);
    ASSERT_NE(dependency, nullptr);
    const ComPtr<IUMLClass> wrapper = Wrap<IUMLClass>(client);

    // A component found by its GUID becomes the reference; an element of another meta class
    // (or a GUID that names nothing there) is refused and leaves it.
    ASSERT_EQ(wrapper->put_Container(Wrap<IUMLComponent>(component).Get()), S_OK);
    EXPECT_EQ(client->MOF_GetReference("Container"), component);
    // The cast passes a class under the component's interface type, as a careless client might.
    // The call still works because the GUID is read through the IElement part that both interfaces
    // share. The refusal comes from looking that GUID up among components.
    EXPECT_EQ(wrapper->put_Container(reinterpret_cast<IUMLComponent*>(Wrap<IUMLClass>(supplier).Get())),
        E_UNEXPECTED);
    EXPECT_EQ(client->MOF_GetReference("Container"), component);

    // Starts at 7, so the -1 expected first must have been written by the call. Null is simply not
    // found, which is no failure.
    int32_t index = 7;
    ASSERT_EQ(wrapper->IndexOfClientDependency(nullptr, &index), S_OK);
    EXPECT_EQ(index, -1);
    ASSERT_EQ(wrapper->IndexOfClientDependency(Wrap<IUMLDependency>(dependency).Get(), &index), S_OK);
    EXPECT_EQ(index, 0);
    // The supplier keeps no entry for this dependency; the list belongs to the client end, so the
    // same element gives 0 there and -1 here.
    ASSERT_EQ(
        Wrap<IUMLClass>(supplier)->IndexOfClientDependency(Wrap<IUMLDependency>(dependency).Get(), &index),
        S_OK);
    EXPECT_EQ(index, -1);

    // Null adds nothing and succeeds; items out of range are null.
    const int before = UndoCount();
    EXPECT_EQ(wrapper->AddClientDependency(nullptr), S_OK);
    EXPECT_EQ(UndoCount(), before);
    // The client has one dependency, so 0 is the only valid index, and -1 and 1 lie directly on
    // either side of it.
    for (const int32_t at : { -1, 1 }) {
        // Starts as a non-null address that is never followed, so a null afterwards proves that
        // the member cleared it.
        IUMLDependency* item = reinterpret_cast<IUMLDependency*>(&index);
        EXPECT_EQ(wrapper->GetClientDependencyAt(at, &item), S_OK);
        EXPECT_EQ(item, nullptr);
    }

    // A client's element whose GetGuid fails makes the member fail with that code and text.
    ASSERT_EQ(wrapper->put_Container(Wrap<IUMLComponent>(component).Get()), S_OK);
    const auto broken = MakeComObject<TBrokenElement>();
    EXPECT_EQ(wrapper->put_Container(reinterpret_cast<IUMLComponent*>(static_cast<IElement*>(broken.Get()))),
        E_ACCESSDENIED);
    // The text is the argument's own and not a general one of the wrapper, so the client can tell
    // which object failed.
    EXPECT_EQ(ErrorText(), "no identity here");
    EXPECT_EQ(client->MOF_GetReference("Container"), component);
}

TEST_F(WrapperTest, TagIsWrittenDirectlyWithoutUndo)
{
    PModel* model = Create("Class", "Order");
    const ComPtr<IElement> wrapper = Wrap<IElement>(model);
    const int before = UndoCount();
    const WideString tag("꼬리표");
    ASSERT_EQ(wrapper->put_Tag(tag.Get()), S_OK);
    EXPECT_EQ(model->GetTag(), "꼬리표");
    // Undo cannot take a tag back, and writing one must not put a step in the user's history.
    EXPECT_EQ(UndoCount(), before);
    BSTR guid = nullptr;
    ASSERT_EQ(wrapper->GetGuid(&guid), S_OK);
    EXPECT_EQ(Text(guid), model->GetGuid());
    BSTR className = nullptr;
    ASSERT_EQ(wrapper->GetClassName(&className), S_OK);
    // Create was asked for "Class", while the element reports its class name with the UML prefix.
    EXPECT_EQ(Text(className), "UMLClass");
}

} // namespace
