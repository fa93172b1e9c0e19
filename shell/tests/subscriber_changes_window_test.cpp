// A subscriber that changes the model while the user's deletion runs, in the window: its
// change is refused, the window brings itself up to date as ever, and the save that follows
// (which frees the history) keeps the window and writes what it shows. One told that a diagram
// came to the front may take that diagram away again, freeing it: the window lets its editor
// go, whichever way the diagram came to the front; nor does it open a default diagram taken
// away while it opens the others.

#include "shell/tests/main_controller_fixture.h"

#include "appcore/application/command_executor.h"
#include "appcore/application/morvane_application.h"
#include "appcore/events/event_publisher.h"
#include "diagrams/editor/diagram_editor.h"
#include "diagrams/frames/working_area_frame.h"
#include "framework/model/diagram.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "nls/messages/message_table.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/model_explorer_panel.h"
#include "platform/mcom/com_object.h"
#include "platform/rtl/exceptions.h"
#include "shell/dialogs/new_project_form.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_project.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// Runs its handler for every kind it hears, as an add-in's subscriber would.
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

// Every live diagram that opens with its project.
std::vector<PDiagram*> DefaultDiagrams()
{
    std::vector<PDiagram*> found;
    const PMetaClass* kind = GlobalMetaModel()->FindMetaClass("Diagram");
    for (int i = 0; i < kind->GetInclusiveInstanceCount(); ++i)
        if (auto* diagram = dynamic_cast<PDiagram*>(kind->GetInclusiveInstanceAt(i));
            diagram->IsDefaultDiagram())
            found.push_back(diagram);
    return found;
}

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST_F(MainControllerTest, ACleanUpSubscriberNeitherSplitsNorBreaksADeletionFromTheModel)
{
    ActivateShown();
    const std::filesystem::path file = Files.Path() / "clean.mvj";
    FileAnswers.push_back({ file.string() });
    ASSERT_TRUE(Main->RunItemCommand("FileSave"));
    PModel* a = App->CreateModelWithName(App->GetProject(), "Class", "Alpha");
    PModel* b = App->CreateModelWithName(App->GetProject(), "Class", "Beta");
    PModel* association = App->CreateModel(App->GetProject(), "Association", 0, a, b, -1, nullptr);
    association->SetName("Links");
    const int steps = App->GetCommandExecutor().GetEngine().GetUndoCount();

    std::vector<std::string> refusals;
    bool cleaned = false;
    const auto subscriber = MakeComObject<THandlingSubscriber>();
    subscriber->Handler = [&] {
        if (std::exchange(cleaned, true))
            return;
        try {
            App->DeleteModel(association);
        } catch (const Exception& error) {
            refusals.push_back(error.what());
        }
    };
    GlobalEventPublisher()->Subscribe(subscriber.Get(), EVK_ELEMENTS_DELETING);
    App->SelectModel(a);
    // Edit > 모델 삭제, by its keys.
    QTest::keyClick(Form.get(), Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
    GlobalEventPublisher()->UnsubscribeAll(subscriber.Get());

    EXPECT_EQ(refusals, std::vector<std::string> { MessageText(TMessageKey::ERR_CHANGE_WHILE_CHANGING) });
    EXPECT_EQ(App->GetProject()->GetOwnedElementCount(), 1);
    EXPECT_EQ(App->GetCommandExecutor().GetEngine().GetUndoCount(), steps + 1) << "one step";
    PModelExplorer& explorer = Form->GetModelExplorer()->GetExplorer();
    EXPECT_EQ(explorer.FindTreeNode(a), nullptr) << "the explorer let the class go";
    EXPECT_NE(explorer.FindTreeNode(b), nullptr);
    EXPECT_TRUE(TakeMessages().empty()) << "the user is not troubled with the subscriber's refusal";

    // File > 저장 by its keys frees the history; the window stays and the file holds the model.
    QTest::keyClick(Form.get(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Form->isVisible());
    EXPECT_FALSE(App->IsModified());
    EXPECT_FALSE(App->CanUndo());
    const std::string saved = ReadFile(file);
    EXPECT_NE(saved.find("Beta"), std::string::npos);
    EXPECT_EQ(saved.find("Alpha"), std::string::npos);
    EXPECT_EQ(saved.find("Links"), std::string::npos);
    EXPECT_TRUE(App->OpenProject(file.string()));
    EXPECT_EQ(App->GetProject()->GetOwnedElementCount(), 1);
}

TEST_F(MainControllerTest, ASubscriberMayTakeAwayTheDiagramItWasToldCameToTheFront)
{
    const auto tabOf = [this](const PDiagram* diagram) {
        TWorkingAreaFrame& area = *Form->GetWorkingArea();
        for (int index = 0; index < area.GetOpenedDiagramCount(); ++index)
            if (area.GetOpenedDiagramAt(index) == diagram)
                return area.GetPageControl()->tabBar()->tabRect(index).center();
        ADD_FAILURE() << "no tab of " << diagram->GetName();
        return QPoint();
    };
    struct TCase {
        const char* Path;
        // Whether the diagram is open behind the other one before it comes to the front.
        bool OpenBehind;
        std::function<void(PDiagram* diagram)> BringToFront;
        int OpenAfter;
    };
    const TCase cases[] = {
        { "opened anew by a script", false,
            [this](PDiagram* diagram) { Main->HandleOpenDiagramRequest(diagram); }, 1 },
        { "its tab clicked", true,
            [&](const PDiagram* diagram) {
                QTest::mouseClick(
                    Form->GetWorkingArea()->GetPageControl()->tabBar(), Qt::LeftButton, {}, tabOf(diagram));
            },
            1 },
        // View > 다이어그램 닫기, by its keys, on the diagram in front of it.
        { "the diagram in front closed", true,
            [this](PDiagram*) { QTest::keyClick(Form.get(), Qt::Key_F4, Qt::ControlModifier); }, 0 },
    };
    ActivateShown();
    TWorkingAreaFrame& area = *Form->GetWorkingArea();
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Path);
        area.CloseAllDiagrams();
        PDiagram* other = App->CreateDiagram(App->GetProject(), "ClassDiagram", false);
        PDiagram* taken = App->CreateDiagram(App->GetProject(), "ClassDiagram", false);
        if (row.OpenBehind)
            Main->HandleOpenDiagramRequest(taken);
        Main->HandleOpenDiagramRequest(other);
        QApplication::processEvents();
        const PDiagramView* takenView = taken->GetDiagramView();

        // Told the diagram came to the front, it undoes the diagram's creation and empties the
        // history, which frees the diagram.
        bool tookIt = false;
        const auto subscriber = MakeComObject<THandlingSubscriber>();
        subscriber->Handler = [&] {
            if (tookIt || App->GetActiveDiagramView() != takenView)
                return;
            tookIt = true;
            App->Undo();
            App->ClearHistory();
        };
        GlobalEventPublisher()->Subscribe(subscriber.Get(), EVK_DIAGRAM_ACTIVATED);
        row.BringToFront(taken);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        GlobalEventPublisher()->UnsubscribeAll(subscriber.Get());

        EXPECT_TRUE(tookIt);
        EXPECT_EQ(area.GetOpenedDiagramCount(), row.OpenAfter);
        const PDiagramView* front
            = area.GetActiveEditor() ? area.GetActiveEditor()->GetDiagramView() : nullptr;
        EXPECT_NE(front, takenView);
        EXPECT_EQ(App->GetActiveDiagramView(), front);
        EXPECT_EQ(Enabled("ViewCloseDiagram"), front != nullptr) << "the menus show what is in front";
        EXPECT_TRUE(TakeMessages().empty());
    }
}

TEST_F(MainControllerTest, ADefaultDiagramTakenAwayWhileTheOthersOpenIsNotOpened)
{
    ActivateShown();
    // A project of the approach's several default diagrams, saved.
    NewProjectForm->SetDefaultApproach("UseCaseDriven");
    Main->RunItemCommand("FileNew");
    ASSERT_GE(DefaultDiagrams().size(), 2u);
    const std::filesystem::path file = Files.Path() / "defaults.mvj";
    FileAnswers.push_back({ file.string() });
    ASSERT_TRUE(Main->RunItemCommand("FileSave"));
    struct TCase {
        const char* Path;
        std::function<void()> Open;
    };
    const TCase cases[] = {
        { "File > 새 프로젝트 with the default approach", [this] { Main->RunItemCommand("FileNew"); } },
        { "File > 열기",
            [&] {
                FileAnswers.push_back({ file.string() });
                Main->RunItemCommand("FileOpen");
            } },
        { "a file dropped on the window", [&] { Main->HandleDropFiles(file.string()); } },
    };
    TWorkingAreaFrame& area = *Form->GetWorkingArea();
    for (const TCase& row : cases)
        for (const bool freed : { true, false }) {
            SCOPED_TRACE(std::string(row.Path) + (freed ? ", freed" : ", kept for undo"));
            // None open, so none comes to the front as the project before closes.
            area.CloseAllDiagrams();
            // Told the first one came to the front, it deletes one not opened yet, and empties the
            // history, which frees it, or not.
            bool tookOne = false;
            const auto subscriber = MakeComObject<THandlingSubscriber>();
            subscriber->Handler = [&] {
                if (std::exchange(tookOne, true))
                    return;
                for (PDiagram* diagram : DefaultDiagrams()) {
                    bool open = false;
                    for (int i = 0; i < area.GetOpenedDiagramCount(); ++i)
                        open = open || area.GetOpenedDiagramAt(i) == diagram;
                    if (!open) {
                        App->DeleteModel(diagram);
                        if (freed)
                            App->ClearHistory();
                        return;
                    }
                }
                ADD_FAILURE() << "every default diagram open at once";
            };
            GlobalEventPublisher()->Subscribe(subscriber.Get(), EVK_DIAGRAM_ACTIVATED);
            row.Open();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
            GlobalEventPublisher()->UnsubscribeAll(subscriber.Get());

            EXPECT_TRUE(tookOne);
            const std::vector<PDiagram*> left = DefaultDiagrams();
            EXPECT_EQ(area.GetOpenedDiagramCount(), static_cast<int>(left.size())) << "the others open";
            for (int i = 0; i < area.GetOpenedDiagramCount(); ++i)
                EXPECT_NE(std::find(left.begin(), left.end(), area.GetOpenedDiagramAt(i)), left.end());
            EXPECT_TRUE(TakeMessages().empty());
            // Saved elsewhere, so the next row opens without the save question.
            EXPECT_TRUE(App->SaveProjectAs((Files.Path() / "row.mvj").string()));
        }
}
