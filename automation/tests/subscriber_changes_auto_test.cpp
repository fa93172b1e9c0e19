// Subscribers in the program's process (add-ins) that change the model from their handlers
// while a change, an undo or a redo runs: their calls are refused with the program's message,
// and the user's step stays one whole step that undoes, redoes, is freed and saved whole.

#include "appcore/application/morvane_application.h"
#include "automation/server/automation_server.h"
#include "automation/tests/automation_fixture.h"
#include "framework/model/element_closure.h"
#include "framework/model/model.h"
#include "nls/messages/message_table.h"
#include "platform/mcom/activation.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/wide_string.h"
#include "platform/testing/temp_dir.h"
#include "umlmodel/generated/uml_project.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace MORVANE;

namespace {

using Strings = std::vector<std::string>;

// Runs its handler for every kind it hears.
class THandlingSubscriber final : public ComObject<IEventSubscriber> {
public:
    HRESULT NotifyEvent(EventKind) override
    {
        if (Handler)
            Handler();
        return S_OK;
    }
    std::function<void()> Handler;
};

class SubscriberChangesAutoTest : public AutomationTest {
protected:
    void SetUp() override
    {
        AutomationTest::SetUp();
        TAutomationServer::RegisterClassFactory();
        ASSERT_EQ(CoCreateInstance(CLSID_MorvaneApplication, nullptr, CLSCTX_LOCAL_SERVER,
                      IID_IMorvaneApplication, Application.ReceiveVoid()),
            S_OK);
        ASSERT_EQ(Application->get_UMLFactory(Factory.Receive()), S_OK);
        ASSERT_EQ(Application->get_EventPublisher(Publisher.Receive()), S_OK);
        ASSERT_EQ(Application->get_ProjectManager(Projects.Receive()), S_OK);
        Subscriber = MakeComObject<THandlingSubscriber>();
    }
    void TearDown() override
    {
        if (Publisher)
            Publisher->UnsubscribeAll(Subscriber.Get());
        Subscriber = nullptr;
        Projects = nullptr;
        Publisher = nullptr;
        Factory = nullptr;
        Application = nullptr;
        AutomationTest::TearDown();
    }

    ComPtr<IUMLNamespace> ProjectNamespace() const
    {
        ComPtr<IUMLProject> project;
        EXPECT_EQ(Application->GetProject(project.Receive()), S_OK);
        return project.As<IUMLNamespace>();
    }
    ComPtr<IUMLClass> NewClass() const
    {
        ComPtr<IUMLClass> made;
        EXPECT_EQ(Factory->CreateClass(ProjectNamespace().Get(), made.Receive()), S_OK);
        return made;
    }

    // "done", or the message of the failure.
    static std::string Answer(HRESULT hr) { return SUCCEEDED(hr) ? std::string("done") : ErrorText(); }
    // The subscriber's handler: the call it makes once per step, with its answer kept.
    void Handle(EventKind kind, std::function<std::string()> call)
    {
        Publisher->UnsubscribeAll(Subscriber.Get());
        Subscriber->Handler = [this, call] {
            if (Asked)
                return;
            Asked = true;
            Answers.push_back(call());
        };
        ASSERT_EQ(Publisher->Subscribe(Subscriber.Get(), kind), S_OK);
    }
    void Step(const std::function<HRESULT()>& step, const char* name)
    {
        Asked = false;
        EXPECT_EQ(step(), S_OK) << name;
    }

    // "Kind Pathname" of every model of the open project, sorted.
    Strings ProjectModels() const
    {
        PElementClosure closure;
        closure.Collect(App->GetProject(), PElementClosure::TFilter::NoViews);
        Strings models;
        for (PObject* object : closure.GetElements())
            if (auto* model = dynamic_cast<PModel*>(object); model && model != App->GetProject())
                models.push_back(model->GetClassName() + " " + model->GetPathname());
        std::sort(models.begin(), models.end());
        return models;
    }

    // Saved (which frees the history) and opened again: the model is what it was.
    void ExpectSavedWhole(const std::string& name)
    {
        const Strings before = ProjectModels();
        const WideString file((Files.Path() / (name + ".mvj")).string());
        EXPECT_EQ(Projects->SaveProjectAs(file.Get()), S_OK) << name;
        EXPECT_EQ(ProjectModels(), before) << name << ": the history went, the model stayed";
        EXPECT_EQ(Projects->OpenProject(file.Get()), S_OK) << name;
        EXPECT_EQ(ProjectModels(), before) << name << ": the file holds the model";
    }

    static std::string Refused() { return MessageText(TMessageKey::ERR_CHANGE_WHILE_CHANGING); }

    ComPtr<IMorvaneApplication> Application;
    ComPtr<IUMLFactory> Factory;
    ComPtr<IEventPublisher> Publisher;
    ComPtr<IProjectManager> Projects;
    ComPtr<THandlingSubscriber> Subscriber;
    TempDir Files;
    Strings Answers;
    bool Asked = false;
};

} // namespace

// A subscriber deletes the class whose creation the user undoes: refused; undoing further,
// redoing, freeing the history and saving keep every element alive and in its place.
TEST_F(SubscriberChangesAutoTest, DeletingWhatAnUndoTakesOutIsRefused)
{
    const ComPtr<IUMLClass> other = NewClass();
    const ComPtr<IModel> k = NewClass().As<IModel>();
    Handle(EVK_ELEMENTS_DELETING, [&] { return Answer(Application->DeleteModel(k.Get())); });
    Step([&] { return Application->Undo(); }, "undo");
    EXPECT_EQ(Answers, Strings { Refused() });
    EXPECT_EQ(ProjectModels(), Strings { "UMLClass ::Class1" }) << "the undo took K out";
    Step([&] { return Application->Undo(); }, "undo again");
    EXPECT_EQ(ProjectModels(), Strings {});
    Step([&] { return Application->Redo(); }, "redo");
    Step([&] { return Application->Redo(); }, "redo again");
    EXPECT_EQ(ProjectModels(), (Strings { "UMLClass ::Class1", "UMLClass ::Class2" }));
    EXPECT_EQ(Application->ClearHistory(), S_OK);
    ExpectSavedWhole("undo");
}

// A clean-up subscriber deletes a class's association while the user deletes the class: the
// class goes with its association as one step, and saving frees the history safely.
TEST_F(SubscriberChangesAutoTest, CleaningUpWhileTheUserDeletesIsRefused)
{
    const ComPtr<IUMLClass> a = NewClass();
    const ComPtr<IUMLClass> b = NewClass();
    ComPtr<IUMLAssociation> association;
    ASSERT_EQ(Factory->CreateAssociation(ProjectNamespace().Get(), a.As<IUMLClassifier>().Get(),
                  b.As<IUMLClassifier>().Get(), association.Receive()),
        S_OK);
    const int steps = UndoCount();
    Handle(EVK_ELEMENTS_DELETING,
        [&] { return Answer(Application->DeleteModel(association.As<IModel>().Get())); });
    Step([&] { return Application->DeleteModel(a.As<IModel>().Get()); }, "delete");
    EXPECT_EQ(Answers, Strings { Refused() });
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(ProjectModels(), Strings { "UMLClass ::Class2" });
    Step([&] { return Application->Undo(); }, "undo");
    EXPECT_EQ(ProjectModels().size(), 5u) << "both classes, the association and its two ends";
    Step([&] { return Application->Redo(); }, "redo");
    ExpectSavedWhole("cleanup");
}

// A subscriber vetoes new classes by deleting them: refused; creating, undoing, redoing,
// undoing and saving leave the model whole.
TEST_F(SubscriberChangesAutoTest, VetoingNewClassesIsRefused)
{
    Handle(EVK_ELEMENTS_ADDED, [&] {
        ComPtr<IModel> added;
        const HRESULT hr = Publisher->GetEventArgModelAt(0, added.Receive());
        return Answer(FAILED(hr) ? hr : Application->DeleteModel(added.Get()));
    });
    ComPtr<IUMLClass> made;
    Step([&] { return Factory->CreateClass(ProjectNamespace().Get(), made.Receive()); }, "create");
    EXPECT_EQ(Answers, Strings { Refused() });
    EXPECT_EQ(ProjectModels(), Strings { "UMLClass ::Class1" });
    EXPECT_EQ(UndoCount(), 1);
    for (const char* step : { "Undo", "Redo", "Undo" })
        Step([&] { return step[0] == 'U' ? Application->Undo() : Application->Redo(); }, step);
    EXPECT_EQ(Answers, (Strings { Refused(), Refused() })) << "the veto of the redone class too";
    EXPECT_EQ(ProjectModels(), Strings {});
    made = nullptr;
    ExpectSavedWhole("veto");
}

// An add-in brackets its reaction as one step: the bracket, opened and closed while the user's
// step runs, makes that step no second one, nor costs the redo history.
TEST_F(SubscriberChangesAutoTest, ASubscribersBracketLeavesTheStepOne)
{
    Handle(EVK_ELEMENTS_ADDED, [&] {
        EXPECT_EQ(Application->BeginGroupAction(), S_OK);
        const std::string answer = Answer(Application->DeleteSelectedModels());
        EXPECT_EQ(Application->EndGroupAction(), S_OK);
        return answer;
    });
    const ComPtr<IUMLClass> made = NewClass();
    EXPECT_EQ(Answers, Strings { Refused() });
    EXPECT_EQ(UndoCount(), 1);
    VARIANT_BOOL possible = VARIANT_FALSE;
    Asked = false;
    EXPECT_EQ(Application->Undo(), S_OK);
    EXPECT_EQ(Application->CanRedo(&possible), S_OK);
    EXPECT_EQ(possible, VARIANT_TRUE) << "the class's creation can be redone";
    EXPECT_EQ(Application->CanUndo(&possible), S_OK);
    EXPECT_EQ(possible, VARIANT_FALSE);
    EXPECT_EQ(ProjectModels(), Strings {});
    Asked = false;
    EXPECT_EQ(Application->Redo(), S_OK);
    EXPECT_EQ(ProjectModels(), Strings { "UMLClass ::Class1" });
    EXPECT_EQ(UndoCount(), 1);
    // The step became a group, undone and redone inside an update that tells nobody but the
    // window.
    EXPECT_EQ(Answers, Strings { Refused() });
}

// A take-back refused while the user's step runs leaves the subscriber's bracket open and its
// own to end: ended, it joins the step, and later changes are heard and undone as before.
TEST_F(SubscriberChangesAutoTest, ABracketWhoseTakeBackIsRefusedIsStillEndedByItsSubscriber)
{
    Handle(EVK_ELEMENTS_ADDED, [&] {
        EXPECT_EQ(Application->BeginGroupAction(), S_OK);
        const std::string answer = Answer(Application->CancelGroupAction());
        EXPECT_EQ(Application->EndGroupAction(), S_OK);
        return answer;
    });
    const ComPtr<IUMLClass> made = NewClass();
    EXPECT_EQ(Answers, Strings { Refused() });
    EXPECT_FALSE(App->IsUpdating()) << "the window is refreshed again";
    EXPECT_EQ(UndoCount(), 1);
    Asked = false;
    const ComPtr<IUMLClass> next = NewClass();
    EXPECT_EQ(Answers, (Strings { Refused(), Refused() })) << "the next creation is heard";
    EXPECT_EQ(UndoCount(), 2);
    Step([&] { return Application->Undo(); }, "undo");
    Step([&] { return Application->Undo(); }, "undo again");
    EXPECT_EQ(ProjectModels(), Strings {});
}

// A delete first takes what it deletes out of the selection, and subscribers hear of that
// before the delete runs: what would free, replace or take back what is to be deleted is
// refused then too, and the delete is one step.
TEST_F(SubscriberChangesAutoTest, WhatADeleteIsAboutToTakeIsNotTakenFromItBySubscribers)
{
    ComPtr<ISelectionManager> selection;
    ASSERT_EQ(Application->get_SelectionManager(selection.Receive()), S_OK);
    const WideString kept((Files.Path() / "kept.mvj").string());
    ASSERT_EQ(Projects->SaveProjectAs(kept.Get()), S_OK);
    const struct Case {
        const char* Name;
        std::function<HRESULT(IModel*)> Call;
    } cases[] = {
        { "NewProject", [this](IModel*) { return Projects->NewProject(); } },
        { "CloseProject", [this](IModel*) { return Projects->CloseProject(); } },
        { "OpenProject", [&](IModel*) { return Projects->OpenProject(kept.Get()); } },
        { "DeleteModel", [this](IModel* doomed) { return Application->DeleteModel(doomed); } },
        // Its creation is the step before: undone, the delete would take what is not there.
        { "Undo", [this](IModel*) { return Application->Undo(); } },
    };
    for (const Case& c : cases) {
        const ComPtr<IModel> doomed = NewClass().As<IModel>();
        const int steps = UndoCount();
        ASSERT_EQ(selection->SelectModel(doomed.Get()), S_OK) << c.Name;
        Answers.clear();
        Handle(EVK_SELECTION_CHANGED, [&] { return Answer(c.Call(doomed.Get())); });
        Step([&] { return Application->DeleteModel(doomed.Get()); }, c.Name);
        Publisher->UnsubscribeAll(Subscriber.Get());
        EXPECT_EQ(Answers, Strings { Refused() }) << c.Name;
        EXPECT_EQ(ProjectModels(), Strings {}) << c.Name;
        EXPECT_EQ(UndoCount(), steps + 1) << c.Name;
        Step([&] { return Application->Undo(); }, c.Name);
        EXPECT_EQ(ProjectModels(), Strings { "UMLClass ::Class1" }) << c.Name;
        ExpectSavedWhole(c.Name);
        EXPECT_EQ(Projects->NewProject(), S_OK) << c.Name;
    }
}

// What frees or replaces elements under the running step is refused too.
TEST_F(SubscriberChangesAutoTest, ProjectOperationsOfASubscriberAreRefusedWhileAStepRuns)
{
    const WideString kept((Files.Path() / "kept.mvj").string());
    const struct Case {
        const char* Name;
        std::function<HRESULT()> Call;
    } cases[] = {
        { "NewProject", [this] { return Projects->NewProject(); } },
        { "CloseProject", [this] { return Projects->CloseProject(); } },
        { "OpenProject", [this, &kept] { return Projects->OpenProject(kept.Get()); } },
    };
    ASSERT_EQ(Projects->SaveProjectAs(kept.Get()), S_OK);
    for (const Case& c : cases) {
        const ComPtr<IModel> doomed = NewClass().As<IModel>();
        Answers.clear();
        Handle(EVK_ELEMENTS_DELETING, [&] { return Answer(c.Call()); });
        Step([&] { return Application->DeleteModel(doomed.Get()); }, c.Name);
        EXPECT_EQ(Answers, Strings { Refused() }) << c.Name;
        EXPECT_EQ(ProjectModels(), Strings {}) << c.Name;
        Step([&] { return Application->Undo(); }, c.Name);
        EXPECT_EQ(ProjectModels(), Strings { "UMLClass ::Class1" }) << c.Name;
        Publisher->UnsubscribeAll(Subscriber.Get());
        EXPECT_EQ(Projects->NewProject(), S_OK) << c.Name;
    }
}

// Once a change is made, a subscriber told that the document was modified may change the model:
// it takes the new element back and frees it (an undo, then a change that empties the redo
// history; a delete of an end, then the history cleared) before the call that made it returns.
// That call answers no element, and nothing of what it held is touched after it was freed.
TEST_F(SubscriberChangesAutoTest, WhatASubscriberFreesBeforeTheMakingReturnsFailsTheMaking)
{
    struct TRow {
        const char* Name;
        bool Association;
        Strings Left;
    };
    const TRow rows[] = {
        { "undone and replaced", false, { "UMLClass ::Class1", "UMLClass ::Class2" } },
        { "an end deleted and the history cleared", true, { "UMLClass ::Class2" } },
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        ASSERT_EQ(Projects->NewProject(), S_OK);
        const ComPtr<IUMLClass> a = NewClass();
        const ComPtr<IUMLClass> b = row.Association ? NewClass() : nullptr;
        // Saved, so the next change tells that the document was modified.
        ASSERT_EQ(Projects->SaveProjectAs(WideString((Files.Path() / "freed.mvj").string()).Get()), S_OK);
        Handle(EVK_DOCUMENT_MODIFIED, [&] {
            if (!row.Association) {
                const HRESULT undone = Application->Undo();
                ComPtr<IUMLClass> replacing;
                return Answer(FAILED(undone)
                        ? undone
                        : Factory->CreateClass(ProjectNamespace().Get(), replacing.Receive()));
            }
            const HRESULT deleted = Application->DeleteModel(a.As<IModel>().Get());
            return Answer(FAILED(deleted) ? deleted : Application->ClearHistory());
        });
        if (row.Association) {
            ComPtr<IUMLAssociation> made;
            Asked = false;
            EXPECT_EQ(Factory->CreateAssociation(ProjectNamespace().Get(), a.As<IUMLClassifier>().Get(),
                          b.As<IUMLClassifier>().Get(), made.Receive()),
                E_UNEXPECTED);
            EXPECT_FALSE(made);
        } else {
            ComPtr<IUMLClass> made;
            Asked = false;
            EXPECT_EQ(Factory->CreateClass(ProjectNamespace().Get(), made.Receive()), E_UNEXPECTED);
            EXPECT_FALSE(made);
        }
        // Made, and gone again before the call returned: told as such, not as nothing made.
        EXPECT_EQ(ErrorText(), MessageText(TMessageKey::ERR_MADE_ELEMENT_TAKEN_BACK));
        EXPECT_EQ(Answers.back(), "done");
        Publisher->UnsubscribeAll(Subscriber.Get());
        EXPECT_EQ(ProjectModels(), row.Left);
    }
}
