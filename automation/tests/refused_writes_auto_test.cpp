#include "appcore/application/morvane_application.h"
#include "automation/tests/automation_fixture.h"
#include "framework/extensions/constraint.h"
#include "framework/extensions/extensible_model.h"
#include "framework/extensions/tagged_value.h"
#include "framework/model/model.h"
#include "nls/messages/message_table.h"
#include "platform/mcom/wide_string.h"
#include "umlmodel/generated/uml_attribute.h"
#include "umlmodel/generated/uml_project.h"

#include <functional>
#include <string>

using namespace MORVANE;

namespace {

// Every write of an element argument, generated or hand-written: an argument that names no
// element of the member's kind is refused and changes nothing, where it used to be taken for
// null (clearing a reference, a type or a tagged value) or passed over, with success.
class RefusedWritesAutoTest : public AutomationTest {
protected:
    void SetUp() override
    {
        AutomationTest::SetUp();
        IncludeTaggingProfile();
    }

    // The elements' own state, read directly.
    static std::string ReferenceText(const PElement* element, const char* reference)
    {
        const PElement* target = element->MOF_GetReference(reference);
        return target ? target->MOF_GetAttribute("Name") : "(none)";
    }
    static std::string CollectionText(const PElement* element, const char* collection)
    {
        std::string text;
        for (int i = 0; i < element->MOF_GetCollectionCount(collection); ++i)
            text += element->MOF_GetCollectionItem(collection, i)->GetGuid() + " ";
        return text;
    }
};

WideString Text(const char* text)
{
    return WideString(text);
}

TEST_F(RefusedWritesAutoTest, AnElementOfAnotherKindOrOutOfTheModelIsRefused)
{
    PModel* order = Create("Class", "Order");
    PModel* item = Create("Class", "Item");
    PModel* shop = Create("Component", "Shop");
    PModel* gone = Create("Class", "Gone");
    PModel* dependency = App->CreateModel(Project, "Dependency", 0, order, item, -1, nullptr);
    auto* attribute = dynamic_cast<PUMLAttribute*>(Create("Attribute", "total", order));
    ASSERT_TRUE(dependency && attribute);
    auto* extensible = dynamic_cast<PExtensibleModel*>(order);
    ASSERT_NE(extensible, nullptr);

    const ComPtr<IUMLClass> wrapper = Wrap<IUMLClass>(order);
    const ComPtr<IUMLClass> itemWrapper = Wrap<IUMLClass>(item);
    const ComPtr<IUMLAttribute> attributeWrapper = Wrap<IUMLAttribute>(attribute);
    const ComPtr<IUMLClass> goneWrapper = Wrap<IUMLClass>(gone);
    // Another kind, given through the interface the member declares, as a script's object is.
    const auto asComponent = [](IUnknown* other) { return reinterpret_cast<IUMLComponent*>(other); };
    const auto asDependency = [](IUnknown* other) { return reinterpret_cast<IUMLDependency*>(other); };
    const auto asClassifier = [](IUnknown* other) { return reinterpret_cast<IUMLClassifier*>(other); };
    const auto asExtensible = [](IUnknown* other) { return reinterpret_cast<IExtensibleModel*>(other); };

    // What each write would change, as it stands before.
    ASSERT_EQ(wrapper->put_Container(Wrap<IUMLComponent>(shop).Get()), S_OK);
    ASSERT_EQ(attributeWrapper->SetType(Wrap<IUMLClassifier>(item).Get()), S_OK);
    ASSERT_EQ(wrapper->SetTaggedValueAsReference(Text("Tagging").Get(), Text("Tags").Get(),
                  Text("owner").Get(), asExtensible(itemWrapper.Get())),
        S_OK);
    ASSERT_EQ(wrapper->AddReferenceToTaggedValue(Text("Tagging").Get(), Text("Tags").Get(),
                  Text("friends").Get(), asExtensible(itemWrapper.Get())),
        S_OK);
    ComPtr<IConstraint> foreign;
    ASSERT_EQ(Wrap<IExtensibleModel>(item)->AddConstraint(Text("c").Get(), Text("").Get(), foreign.Receive()),
        S_OK);
    ComPtr<IConstraint> own;
    ASSERT_EQ(wrapper->AddConstraint(Text("a").Get(), Text("").Get(), own.Receive()), S_OK);
    ASSERT_EQ(wrapper->AddConstraint(Text("b").Get(), Text("").Get(), own.Receive()), S_OK);
    App->DeleteModel(gone); // kept for undo, out of the model
    const auto state = [&] {
        const PTaggedValue* friends = extensible->GetTaggedValue("Tagging", "Tags", "friends");
        return ReferenceText(order, "Container") + "|" + ReferenceText(attribute, "Type_") + "|"
            + attribute->GetTypeExpression() + "|" + CollectionText(order, "ClientDependencies") + "|"
            + CollectionText(item, "SupplierDependencies") + "|"
            + (extensible->GetTaggedValueAsReference("Tagging", "Tags", "owner")
                    ? extensible->GetTaggedValueAsReference("Tagging", "Tags", "owner")->GetName()
                    : "(none)")
            + "|" + std::to_string(friends ? friends->GetReferenceValueCount() : 0) + "|"
            + extensible->GetConstraintAt(0)->GetName() + extensible->GetConstraintAt(1)->GetName();
    };
    const std::string before = state();
    const int steps = UndoCount();

    struct Case {
        const char* Member;
        std::function<HRESULT()> Run;
    };
    const Case cases[] = {
        { "reference put, another kind",
            [&] { return wrapper->put_Container(asComponent(itemWrapper.Get())); } },
        { "reference put, out of the model",
            [&] { return wrapper->put_Container(asComponent(goneWrapper.Get())); } },
        { "collection add", [&] { return wrapper->AddClientDependency(asDependency(itemWrapper.Get())); } },
        { "collection insert",
            [&] { return wrapper->InsertClientDependency(0, asDependency(itemWrapper.Get())); } },
        { "collection remove",
            [&] { return wrapper->RemoveClientDependency(asDependency(itemWrapper.Get())); } },
        { "type from a classifier, another kind",
            [&] { return attributeWrapper->SetType(asClassifier(Wrap<IUMLDependency>(dependency).Get())); } },
        { "type from a classifier, out of the model",
            [&] { return attributeWrapper->SetType(asClassifier(goneWrapper.Get())); } },
        { "tagged reference set",
            [&] {
                return wrapper->SetTaggedValueAsReference(Text("Tagging").Get(), Text("Tags").Get(),
                    Text("owner").Get(), asExtensible(goneWrapper.Get()));
            } },
        { "tagged reference add",
            [&] {
                return wrapper->AddReferenceToTaggedValue(Text("Tagging").Get(), Text("Tags").Get(),
                    Text("friends").Get(), asExtensible(goneWrapper.Get()));
            } },
        { "tagged reference insert",
            [&] {
                return wrapper->InsertReferenceToTaggedValue(Text("Tagging").Get(), Text("Tags").Get(),
                    Text("friends").Get(), 0, asExtensible(goneWrapper.Get()));
            } },
        { "tagged reference remove",
            [&] {
                return wrapper->RemoveReferenceFromTaggedValue(Text("Tagging").Get(), Text("Tags").Get(),
                    Text("friends").Get(), asExtensible(goneWrapper.Get()));
            } },
        { "another element's constraint moved", [&] { return wrapper->MoveConstraint(foreign.Get(), 0); } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Run(), E_UNEXPECTED) << c.Member;
        EXPECT_EQ(ErrorText(), MessageText(TMessageKey::ERR_IMPROPER_ELEMENET)) << c.Member;
        EXPECT_EQ(state(), before) << c.Member;
        EXPECT_EQ(UndoCount(), steps) << c.Member;
    }

    // Null keeps its meaning: a reference cleared, nothing added.
    ASSERT_EQ(wrapper->AddClientDependency(nullptr), S_OK);
    ASSERT_EQ(wrapper->MoveConstraint(nullptr, 0), S_OK);
    EXPECT_EQ(UndoCount(), steps);
    ASSERT_EQ(wrapper->put_Container(nullptr), S_OK);
    EXPECT_EQ(ReferenceText(order, "Container"), "(none)");
}

} // namespace
