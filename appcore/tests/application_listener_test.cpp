// Listeners of the application's events that try to change the model while a change, an undo
// or a redo runs: what they ask for is refused, and the user's step stays one whole step.

#include "appcore/application/command_executor.h"
#include "appcore/tests/application_fixture.h"
#include "framework/model/element_closure.h"
#include "framework/undo/undo_exceptions.h"
#include "nls/messages/message_table.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_project.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class ApplicationListenerTest : public ApplicationTest {
protected:
    // Runs the listener's change, once per step, and records its refusal ("" when it was
    // not refused).
    void TryChange(const std::function<void()>& change)
    {
        if (std::exchange(Asked, true))
            return;
        try {
            change();
            Refusals.push_back("");
        } catch (const EEngineBusy& error) {
            Refusals.push_back(error.what());
        }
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

    // Whatever the history holds is freed (the project saved), then the project is read back
    // from its file: the model stays what it was, and the file holds it whole.
    void ExpectSavedWhole(const std::string& name)
    {
        const Strings before = ProjectModels();
        const std::filesystem::path file = Dir.Path() / (name + ".mvj");
        ASSERT_TRUE(App->SaveProjectAs(file.string())) << name;
        EXPECT_FALSE(App->CanUndo()) << name;
        EXPECT_EQ(ProjectModels(), before) << name << ": the history went, the model stayed";
        ASSERT_TRUE(App->OpenProject(file.string())) << name;
        EXPECT_EQ(ProjectModels(), before) << name << ": the file holds the model";
        Project = App->GetProject();
    }

    PUMLPackage* Package(const std::string& name)
    {
        return static_cast<PUMLPackage*>(App->CreateModelWithName(Project, "Package", name));
    }

    static std::string Refused() { return MessageText(TMessageKey::ERR_CHANGE_WHILE_CHANGING); }

    Strings Refusals;
    bool Asked = false;
};

// The listener is installed on one of the application's events beside the recording one.
enum class THook { Deleting, Created, ModelsChanged };

void Listen(PMorvaneApplication& app, THook hook, const std::function<void()>& listener)
{
    switch (hook) {
    case THook::Deleting:
        app.OnElementsDeleting
            = [listener](PMorvaneApplication&, const POrderedSet&, const POrderedSet&) { listener(); };
        break;
    case THook::Created:
        app.OnElementsCreated
            = [listener](PMorvaneApplication&, const POrderedSet&, const POrderedSet&) { listener(); };
        break;
    case THook::ModelsChanged:
        app.OnModelsChanged = [listener](PMorvaneApplication&, const POrderedSet&) { listener(); };
        break;
    }
}

} // namespace

// What a listener asks for while a step runs is refused with the message; the step is one
// entry, undoes and redoes whole, and once the history is freed the model and its file hold
// exactly what the user sees.
TEST_F(ApplicationListenerTest, AListenerCannotChangeTheModelWhileAStepRuns)
{
    struct Case {
        const char* Name;
        THook Hook;
        // Makes what the case needs and answers the user's step and the listener's change.
        std::function<std::pair<std::function<void()>, std::function<void()>>()> Prepare;
        Strings AfterStep;
        // The step is an undo, which adds no entry.
        bool Undoes = false;
    };
    const Case cases[] = {
        // Undoing a class's creation, a listener deletes the class the undo takes out.
        { "DeleteDuringUndoOfCreation", THook::Deleting,
            [this] {
                PUMLClass* k = CreateClass("K");
                return std::pair { std::function<void()>([this] { App->Undo(); }),
                    std::function<void()>([this, k] { App->DeleteModel(k); }) };
            },
            {}, true },
        // A clean-up listener deletes a class's association while the user deletes the class.
        { "CleanUpWhileDeleting", THook::Deleting,
            [this] {
                PUMLClass* a = CreateClass("A");
                PUMLClass* b = CreateClass("B");
                PModel* association = Create(Project, "Association", a, b);
                return std::pair { std::function<void()>([this, a] { App->DeleteModel(a); }),
                    std::function<void()>([this, association] { App->DeleteModel(association); }) };
            },
            { "UMLClass ::B" } },
        // A listener vetoes new classes by deleting them.
        { "VetoNewClasses", THook::Created,
            [this] {
                return std::pair { std::function<void()>([this] { CreateClass("V"); }),
                    std::function<void()>([this] {
                        if (PModel* made = App->GetEventArgModelAt(0))
                            App->DeleteModel(made);
                    }) };
            },
            { "UMLClass ::V" } },
        // Undoing a package's deletion brings it back; a listener deletes it again meanwhile.
        { "DeleteWhatUndoBringsBack", THook::Created,
            [this] {
                PUMLPackage* p = Package("P");
                CreateClass("Inside", p);
                App->DeleteModel(p);
                return std::pair { std::function<void()>([this] { App->Undo(); }),
                    std::function<void()>([this, p] { App->DeleteModel(p); }) };
            },
            { "UMLClass ::P::Inside", "UMLPackage ::P" }, true },
        // Other changes on or beside what is being deleted.
        { "RenameWhatIsDeleted", THook::Deleting,
            [this] {
                PUMLClass* c = CreateClass("C");
                return std::pair { std::function<void()>([this, c] { App->DeleteModel(c); }),
                    std::function<void()>([this, c] { App->RenameModel(c, "Renamed"); }) };
            },
            {} },
        { "RelocateBesideWhatIsDeleted", THook::Deleting,
            [this] {
                PUMLClass* c = CreateClass("C");
                PUMLClass* d = CreateClass("D");
                PUMLPackage* p = Package("P");
                return std::pair { std::function<void()>([this, c] { App->DeleteModel(c); }),
                    std::function<void()>([this, d, p] { App->RelocateModel(d, p); }) };
            },
            { "UMLClass ::D", "UMLPackage ::P" } },
        { "CreateWhileDeleting", THook::Deleting,
            [this] {
                PUMLClass* c = CreateClass("C");
                return std::pair { std::function<void()>([this, c] { App->DeleteModel(c); }),
                    std::function<void()>([this] { CreateClass("New"); }) };
            },
            {} },
        { "RenameWhileRenaming", THook::ModelsChanged,
            [this] {
                PUMLClass* c = CreateClass("C");
                return std::pair { std::function<void()>([this, c] { App->RenameModel(c, "User"); }),
                    std::function<void()>([this, c] { App->RenameModel(c, c->GetName() + "!"); }) };
            },
            { "UMLClass ::User" } },
        // Operations that free or replace elements under the running command.
        { "CloseTheProjectWhileDeleting", THook::Deleting,
            [this] {
                PUMLClass* c = CreateClass("C");
                return std::pair { std::function<void()>([this, c] { App->DeleteModel(c); }),
                    std::function<void()>([this] { App->CloseProject(); }) };
            },
            {} },
        { "NewProjectDuringUndo", THook::Deleting,
            [this] {
                CreateClass("C");
                return std::pair { std::function<void()>([this] { App->Undo(); }),
                    std::function<void()>([this] { App->NewProject(""); }) };
            },
            {}, true },
        // Undo and redo would take back or bring back a step under the one that runs.
        { "UndoWhileCreating", THook::Created,
            [this] {
                CreateClass("Old");
                return std::pair { std::function<void()>([this] { CreateClass("New"); }),
                    std::function<void()>([this] { App->Undo(); }) };
            },
            { "UMLClass ::New", "UMLClass ::Old" } },
        { "RedoDuringUndo", THook::Deleting,
            [this] {
                CreateClass("C");
                CreateClass("D");
                App->Undo();
                return std::pair { std::function<void()>([this] { App->Undo(); }),
                    std::function<void()>([this] { App->Redo(); }) };
            },
            {}, true },
        { "MergeAUnitWhileDeletingIt", THook::Deleting,
            [this] {
                EXPECT_TRUE(App->SaveProjectAs((Dir.Path() / "units.mvj").string()));
                PUMLPackage* p = Package("U");
                App->SeparateUnit(p, (Dir.Path() / "U.mvu").string());
                PUMLPackage* q = Package("Q");
                return std::pair { std::function<void()>([this, q] { App->DeleteModel(q); }),
                    std::function<void()>([this, p] { App->MergeUnit(p); }) };
            },
            { "UMLPackage ::U" } },
    };
    for (const Case& c : cases) {
        App->NewProject("");
        Project = App->GetProject();
        auto [step, change] = c.Prepare();
        const int entries = UndoCount() + RedoCount();
        Refusals.clear();
        Asked = false;
        Listen(*App, c.Hook, [&, change] { TryChange(change); });
        step();
        Listen(*App, c.Hook, [] {});
        EXPECT_EQ(Refusals, Strings { Refused() }) << c.Name;
        EXPECT_EQ(ProjectModels(), c.AfterStep) << c.Name;
        EXPECT_EQ(UndoCount() + RedoCount(), entries + (c.Undoes ? 0 : 1))
            << c.Name << ": one step, nothing more";
        // The step undoes and redoes whole, then the history is freed.
        const Strings after = ProjectModels();
        const bool undone = RedoCount() > 0;
        if (undone) {
            App->Redo();
            App->Undo();
        } else {
            App->Undo();
            App->Redo();
        }
        EXPECT_EQ(ProjectModels(), after) << c.Name;
        ExpectSavedWhole(c.Name);
    }
}

// Saving, clearing the history and reading stay open to listeners while a step runs; the
// step then goes with the history.
TEST_F(ApplicationListenerTest, AListenerMaySaveWhileAStepRuns)
{
    PUMLClass* c = CreateClass("C");
    const std::filesystem::path file = Dir.Path() / "saved.mvj";
    Listen(*App, THook::Deleting, [&] { TryChange([&] { App->SaveProjectAs(file.string()); }); });
    App->DeleteModel(c);
    Listen(*App, THook::Deleting, [] {});
    EXPECT_EQ(Refusals, Strings { "" });
    EXPECT_FALSE(App->CanUndo());
    EXPECT_FALSE(App->CanRedo());
    EXPECT_TRUE(ProjectModels().empty());
    ExpectSavedWhole("after");
}
