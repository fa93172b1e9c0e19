// The quick dialog of the real program under a real X server with a window manager, as
// window_manager_test.py starts it: a private Xvfb, openbox, and the window of another client
// titled MORVANE_WM_PEER. The program's own entry runs; presses and keys go through the X
// server (XTest), so the window manager activates the window clicked before the program sees
// the press, as on a desktop. A class placed with the palette is given a name another class
// has (the dialog is owned by the main window, for the window manager to keep it above); then,
// with the box of each refusal closed by Enter, its OK button or Esc:
//   - clicks on the canvas and on the main window's title bar show one box each; one on the
//     title bar while a box is up leaves the dialog and the box above the main window;
//   - a click on an inspector row shows one, and keys typed then never reach the dialog;
//   - a click on the other client's window and back leaves the dialog above the main window;
//   - double-clicks on another class leave one dialog open: the refused one, or, once the text
//     is one the class can take, the other class's;
//   - F1 in a note's dialog where the help cannot be opened shows a box that belongs to the
//     dialog, and a script's call asks whether to save over it; the dialog stays open under
//     each with its text, and keeps it when the key that closed the box, held as a user holds
//     it, is let go over the dialog; Ctrl+Enter then stores the text.
// While a box is up, its frame is beside the dialog's text and the dialog above the main
// window. Every failure is printed as an "error:" line; the exit status is then 3.
// MORVANE_WM_SHOTS=<folder> keeps a picture of the screen at each box and at the end.
#include "appcore/application/morvane_application.h"
#include "diagrams/editor/diagram_editor.h"
#include "diagrams/frames/working_area_frame.h"
#include "diagrams/views/generated/uml_custom_text_view.h"
#include "framework/core/html_help.h"
#include "framework/model/model.h"
#include "framework/views/node_view.h"
#include "panels/inspector/inspector_frame.h"
#include "panels/inspector/property_editor.h"
#include "panels/quick_dialogs/abstract_quick_dialog.h"
#include "platform/qt/controls/dx_inspector.h"
#include "platform/ui/message_port.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "shell/main/program_entry.h"
#include "shell/tests/window_manager/x_session.h"
#include "umlmodel/generated/uml_classes.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Generous: the program runs with the sanitizers, beside other tests.
constexpr int Timeout = 20000;
// How far down a class's box its name is.
constexpr int NameDepth = 12;
// How long a user holds a key, in milliseconds.
constexpr int KeyHold = 100;
// The client a script's call comes from, as the bridge numbers them.
constexpr uint64_t ScriptClient = 7;

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Counts the message boxes the program shows.
class TBoxWatch : public QObject {
public:
    void Start() { qApp->installEventFilter(this); }

    int GetShown() const { return static_cast<int>(FShown.size()); }
    QMessageBox* GetLast() const { return FShown.empty() ? nullptr : FShown.back().data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show
            && std::none_of(FShown.begin(), FShown.end(), [box](const auto& each) { return each == box; }))
            FShown.emplace_back(box);
        return false;
    }

private:
    std::vector<QPointer<QMessageBox>> FShown;
};

// Counts the key releases the program sees, wherever they go.
class TKeyWatch : public QObject {
public:
    void Start() { qApp->installEventFilter(this); }
    int GetReleased() const { return FReleased; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key event goes to the window first, then to its widgets: counted once.
        if (event->type() == QEvent::KeyRelease && watched->isWindowType())
            ++FReleased;
        return false;
    }

private:
    int FReleased = 0;
};

// The user's way as steps, each waited for (its state, polled; never a fixed time) and then
// done. The steps run from a timer, so they go on inside the loops of the modal boxes they
// bring up.
class TWindowManagerDriver {
public:
    TWindowManagerDriver(std::string peer, std::string shots)
        : FPeer(std::move(peer))
        , FShots(std::move(shots))
    {
    }

    void Start(TMainForm& form, PMain& main)
    {
        FForm = &form;
        FMain = &main;
        FBoxes.Start();
        FKeys.Start();
        // The New Project dialog of the first activation is cancelled: the project made from
        // the default approach stays.
        auto* newProject = new QTimer(&form);
        QObject::connect(newProject, &QTimer::timeout, [newProject] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && dialog->inherits("TNewProjectForm")) {
                dialog->reject();
                newProject->stop();
            }
        });
        newProject->start(50);
        Script();
        FDeadline.start();
        FTimer = new QTimer(&form);
        QObject::connect(FTimer, &QTimer::timeout, [this] { Tick(); });
        FTimer->start(20);
    }

    int Failures() const { return FFailures; }

private:
    struct TStep {
        std::string What;
        std::function<bool()> Ready;
        std::function<void()> Act;
        // The act presses a button: not before the last press is out of double-click reach,
        // as a user's next click is.
        bool Presses = false;
    };

    void Then(
        std::string what, std::function<bool()> ready, std::function<void()> act = {}, bool presses = false)
    {
        FSteps.push_back({ std::move(what), std::move(ready), std::move(act), presses });
    }

    void Do(std::function<void()> act)
    {
        Then(
            "", [] { return true; }, std::move(act));
    }

    void Press(std::function<void()> act)
    {
        Then(
            "", [] { return true; }, std::move(act), true);
    }

    void Tick()
    {
        if (FNext >= FSteps.size()) {
            Finish();
            return;
        }
        const TStep& step = FSteps[FNext];
        if (step.Presses && FLastPress.isValid()
            && FLastPress.elapsed() <= QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
            return;
        }
        if (step.Ready()) {
            if (!step.What.empty())
                std::cout << step.What << std::endl;
            ++FNext;
            FDeadline.restart();
            if (step.Act)
                step.Act();
        } else if (FDeadline.elapsed() > Timeout) {
            Fail("timed out waiting for " + step.What + " (" + State() + ")");
        }
    }

    void Fail(const std::string& text)
    {
        std::cout << "error: " << text << std::endl;
        ++FFailures;
        Shot("failure");
        // The way stops at its first failure: what follows would only fail after it.
        FNext = FSteps.size();
    }

    bool Expect(bool condition, const std::string& text)
    {
        if (!condition)
            Fail(text);
        return condition;
    }

    // The program ends as a user ends it, without saving; boxes left up are answered (from a
    // timer of their own: a timer never fires again while its own slot runs a box's loop).
    void Finish()
    {
        FTimer->stop();
        auto* answer = new QTimer(FForm);
        QObject::connect(answer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                if (QAbstractButton* no = box->button(QMessageBox::No))
                    no->click();
                else
                    box->reject();
            } else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dialog->reject();
            }
        });
        answer->start(50);
        QTimer::singleShot(0, FForm, [this] {
            for (QWidget* dialog : Dialogs())
                dialog->close();
            if (QAction* exit = FForm->Item("FileExit"))
                exit->trigger();
        });
    }

    void Shot(const std::string& name)
    {
        if (FShots.empty())
            return;
        const QString file = QString::fromStdString(FShots)
            + QStringLiteral("/%1-%2.png")
                  .arg(++FShotCount, 2, 10, QLatin1Char('0'))
                  .arg(QString::fromStdString(name));
        QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    }

    static PMorvaneApplication& App() { return *GlobalMorvaneApplication(); }

    PDiagramEditor* Editor() const { return FForm->GetWorkingArea()->GetActiveEditor(); }

    // The quick dialogs shown now.
    static std::vector<QWidget*> Dialogs()
    {
        std::vector<QWidget*> shown;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->inherits("PAbstractQuickDialog"))
                shown.push_back(window);
        return shown;
    }

    static QWidget* OnlyDialog()
    {
        const std::vector<QWidget*> shown = Dialogs();
        return shown.size() == 1 ? shown.front() : nullptr;
    }

    // The view the one dialog shown is open on.
    static PView* QuickDialogView()
    {
        const auto* dialog = qobject_cast<PAbstractQuickDialog*>(OnlyDialog());
        return dialog ? dialog->GetView() : nullptr;
    }

    static QPlainTextEdit* EditOf(QWidget* dialog)
    {
        return dialog ? dialog->findChild<QPlainTextEdit*>(QStringLiteral("NameEdit")) : nullptr;
    }

    static std::string TextOf(QWidget* dialog)
    {
        const QPlainTextEdit* edit = EditOf(dialog);
        return edit ? edit->toPlainText().toStdString() : std::string();
    }

    // The one dialog shown, active with the keys in its edit, no box up.
    static bool DialogActive()
    {
        QWidget* dialog = OnlyDialog();
        return dialog && QApplication::activeWindow() == dialog
            && QApplication::focusWidget() == EditOf(dialog) && !QApplication::activeModalWidget();
    }

    std::string State() const
    {
        const QWidget* active = QApplication::activeWindow();
        std::string state = "boxes shown " + std::to_string(FBoxes.GetShown()) + ", dialogs shown "
            + std::to_string(Dialogs().size()) + ", active window "
            + (active ? active->metaObject()->className() : std::string("none"));
        if (QWidget* dialog = OnlyDialog())
            state += ", dialog text \"" + TextOf(dialog) + "\"";
        return state;
    }

    // Presses at a point of the screen, through the X server.
    void PressAt(QPoint global, int count = 1)
    {
        FX.Click(global.x(), global.y(), count);
        FLastPress.restart();
    }

    void Click(const QWidget* widget, QPoint at, int count = 1) { PressAt(widget->mapToGlobal(at), count); }

    void ClickCanvas(QPoint at, int count = 1) { Click(Editor()->viewport(), at, count); }

    // Whether the window manager stacks the first window above the second.
    bool Above(const QWidget* upper, const QWidget* lower) const
    {
        const std::vector<unsigned long> stacking = FX.Stacking();
        const auto upperAt = std::find(stacking.begin(), stacking.end(), upper->winId());
        const auto lowerAt = std::find(stacking.begin(), stacking.end(), lower->winId());
        return upperAt != stacking.end() && lowerAt != stacking.end() && upperAt > lowerAt;
    }

    // Keys typed, and waited for until the program has seen them all.
    void TypeAndWait(const std::string& text)
    {
        Do([this, text] {
            FKeysBefore = FKeys.GetReleased();
            FX.Type(text);
        });
        const int count = static_cast<int>(text.size());
        Then("the keys \"" + text + "\" in the program",
            [this, count] { return FKeys.GetReleased() >= FKeysBefore + count; });
    }

    // A class placed with the palette where the user clicks; its quick dialog opens. The point
    // of its name is kept.
    void PlaceClass(QPoint at, QPoint* name)
    {
        Press([this, at] {
            FForm->Item("ClassHandlerButton")->trigger();
            ClickCanvas(at);
        });
        Then("the quick dialog of a class placed at " + std::to_string(at.x()), DialogActive, [this, name] {
            const auto* view = dynamic_cast<const PNodeView*>(QuickDialogView());
            if (Expect(view != nullptr, "no class at the click") && name)
                *name = QPoint(view->GetLeft() + view->GetWidth() / 2, view->GetTop() + NameDepth);
        });
    }

    // The refusal's one box up with the keys, its frame beside the dialog's text and the dialog
    // above the main window (also after a click on the main window's title bar meanwhile, when
    // asked); closed by Enter, its OK button or Esc in turn; the dialog back with the refused
    // text and the keys.
    void OneBoxThenBack(const std::string& cause, bool titleBarMeanwhile = false)
    {
        Then(
            "the box of " + cause,
            [this] {
                QMessageBox* box = FBoxes.GetLast();
                return FBoxes.GetShown() > FBoxCount && box && box->isVisible()
                    && QApplication::activeWindow() == box;
            },
            [this, cause] {
                if (Expect(FBoxes.GetShown() == FBoxCount + 1,
                        cause + ": " + std::to_string(FBoxes.GetShown() - FBoxCount) + " boxes")) {
                    ++FBoxCount;
                }
            });
        Then("the box of " + cause + " beside the text, its frame counted", [this] {
            QMessageBox* box = FBoxes.GetLast();
            QWidget* dialog = OnlyDialog();
            return box && dialog
                && !box->frameGeometry().intersects(
                    dialog->mask().boundingRect().translated(dialog->mapToGlobal(QPoint(0, 0))));
        });
        Then(
            "the dialog above the main window while the box of " + cause + " is up",
            [this] { return OnlyDialog() && Above(OnlyDialog(), FForm); }, [this, cause] { Shot(cause); });
        if (titleBarMeanwhile) {
            Press([this] {
                ClickTitleBar();
                FX.AskWindowManager();
            });
            Then(
                "the window manager done with the click on the title bar",
                [this] { return FX.WindowManagerAnswered(); },
                [this] {
                    Shot("title bar clicked while the box is up");
                    QWidget* dialog = OnlyDialog();
                    Expect(dialog && Above(dialog, FForm) && Above(FBoxes.GetLast(), FForm),
                        "the main window raised over the dialog and its box");
                });
        }
        Press([this] {
            QMessageBox* box = FBoxes.GetLast();
            switch (FClosing++ % 3) {
            case 0:
                FX.Key("Return");
                break;
            case 1:
                if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                    Click(ok, ok->rect().center());
                break;
            default:
                FX.Key("Escape");
                break;
            }
        });
        Then("the dialog back with the keys after the box of " + cause, DialogActive, [this, cause] {
            Expect(TextOf(OnlyDialog()) == Refused,
                cause + ": the dialog's text is \"" + TextOf(OnlyDialog()) + "\"");
        });
    }

    // A press on the main window's title bar, which the window manager takes.
    void ClickTitleBar()
    {
        const QRect frame = FForm->frameGeometry();
        const QRect client = FForm->geometry();
        if (Expect(frame.top() < client.top(), "the main window has no title bar"))
            PressAt({ frame.center().x(), (frame.top() + client.top()) / 2 });
    }

    void Script()
    {
        Then(
            "the project", [this] { return FMain->IsFirstActivationDone() && App().GetProject(); },
            [this] {
                FForm->setGeometry(40, 60, 1200, 820);
                FForm->activateWindow();
            });
        Then(
            "the main window active", [this] { return QApplication::activeWindow() == FForm; },
            [this] {
                PModel* shop
                    = App().CreateModel(App().GetProject(), "Model", 0, nullptr, nullptr, -1, nullptr);
                FMain->HandleOpenDiagramRequest(App().CreateDiagram(shop, "ClassDiagram", false));
            });
        Then("the diagram's editor", [this] { return Editor() && Editor()->viewport()->isVisible(); });

        PlaceClass({ 80, 80 }, &FCustomerName);
        Do([this] {
            Expect(FX.TransientOwner(OnlyDialog()->winId()) == FForm->winId(),
                "the window manager is not told that the main window owns the dialog");
        });
        TypeAndWait("Customer");
        Do([this] { FX.Key("Return"); });
        Then("the first class named", [] { return Dialogs().empty(); });
        PlaceClass({ 360, 80 }, nullptr);
        Do([this] {
            FSecond = QuickDialogView() ? QuickDialogView()->GetModel() : nullptr;
            FSecondName = FSecond ? FSecond->GetName() : "";
            FX.Type(Refused);
            FX.Key("Return");
        });
        OneBoxThenBack("Enter on a name another class has");

        const QPoint empty(560, 420);
        for (int cycle = 1; cycle <= 3; ++cycle) {
            Press([this, empty] { ClickCanvas(empty); });
            OneBoxThenBack("click " + std::to_string(cycle) + " on the canvas");
        }

        Press([this] { ClickTitleBar(); });
        OneBoxThenBack("a click on the main window's title bar");
        Press([this, empty] { ClickCanvas(empty); });
        OneBoxThenBack("a click on the canvas, and one on the title bar while its box is up", true);

        // The keys typed while the click's box is up go to the box, never to the dialog.
        Press([this] {
            TdxInspector& grid = *FForm->GetInspector()->GetPropertyEditor()->GetInspector();
            if (Expect(grid.GetRowCount() > 1, "the inspector shows no rows")) {
                TdxInspectorRow* row = grid.GetRowAt(1);
                Click(grid.viewport(), grid.visualRect(grid.indexFromItem(row->GetItem(), 1)).center());
            }
        });
        Then("the box of a click on an inspector row", [this] { return FBoxes.GetShown() > FBoxCount; });
        TypeAndWait("kind");
        Do([this] {
            Expect(
                TextOf(OnlyDialog()) == Refused, "keys went to the dialog: \"" + TextOf(OnlyDialog()) + "\"");
        });
        OneBoxThenBack("a click on an inspector row");

        Press([this] {
            const unsigned long peer = FX.FindWindow(FPeer);
            const std::optional<TXSession::TRect> area = peer ? FX.Area(peer) : std::nullopt;
            if (Expect(area.has_value(), "no window titled " + FPeer))
                PressAt({ area->X + 20, area->Y + 10 });
        });
        Then(
            "the dialog applying its text as another client's window takes the activation",
            [this] { return FBoxes.GetShown() > FBoxCount || Dialogs().empty(); },
            [this, empty] {
                Shot("another client");
                ClickCanvas(empty);
            },
            true);
        OneBoxThenBack("a click on another client's window, and one back on the canvas");
        Do([this] { Expect(Above(OnlyDialog(), FForm), "the dialog is under the main window"); });

        Press([this] { ClickCanvas(FCustomerName, 2); });
        OneBoxThenBack("a double-click on another class");
        // A name the class can take typed over the text: the next double-click applies it and
        // opens the other class's dialog in its place.
        Do([this] { FX.Key("a", false, true); });
        TypeAndWait("Order");
        Press([this] { ClickCanvas(FCustomerName, 2); });
        Then(
            "one dialog, the other class's, after the name was applied",
            [this] {
                QWidget* dialog = OnlyDialog();
                return FSecond && FSecond->GetName() == "Order" && dialog && TextOf(dialog) == "Customer"
                    && DialogActive();
            },
            [this] {
                Shot("end");
                Expect(FBoxes.GetShown() == FBoxCount,
                    std::to_string(FBoxes.GetShown() - FBoxCount) + " boxes more than one per refusal");
                Expect(FSecondName != "Order", "the class had that name before");
                FX.Key("Escape");
            });
        Then("Esc closing the dialog", [] { return Dialogs().empty(); });

        // F1 in a note's dialog where the help cannot be opened: its box belongs to the dialog,
        // which neither applies nor closes under it, and has the text back for Ctrl+Enter.
        Press([this] {
            FForm->Item("NoteHandlerButton")->trigger();
            ClickCanvas({ 640, 100 });
        });
        Then(
            "the quick dialog of a note placed",
            [] { return DialogActive() && OnlyDialog()->inherits("PNoteQuickDialog"); },
            [this] { FNote = dynamic_cast<PUMLCustomTextView*>(QuickDialogView()); });
        TypeAndWait("memo");
        // A box over the note's dialog closed by a key held as a user holds it: the box goes on
        // the press, the release reaches the dialog, which never saw the press and does nothing.
        const struct {
            std::string Cause;
            bool Script;
            std::string Key;
        } boxes[] = {
            { "F1 in the note's dialog", false, "Return" },
            { "F1 in the note's dialog", false, "Escape" },
            { "a script's question", true, "Escape" },
        };
        for (const auto& box : boxes)
            BoxOverTheNote(box.Cause, box.Script, box.Key);
        Do([this] { FX.Key("Return", false, true); });
        Then(
            "Ctrl+Enter storing the note's text",
            [this] { return Dialogs().empty() && FNote && FNote->GetText() == "memo\r\n"; },
            [this] {
                Shot("note stored");
                Expect(FBoxes.GetShown() == FBoxCount, "a box more than one per F1 and question");
            });
    }

    // The note's dialog open with "memo" typed: a box comes over it, from F1 where the help
    // cannot be opened (a box the dialog owns) or from a script's call that asks whether to save
    // (the project is modified), and is closed by the key held about 100 ms. The dialog is
    // there after the key's release with its text, nothing stored; the script's call is
    // answered as declined.
    void BoxOverTheNote(const std::string& cause, bool script, const std::string& key)
    {
        const std::string what = cause + " closed by " + key;
        Do([this, script] {
            if (!script) {
                SetHelpFileName("no_such_help/index.htm");
                FX.Key("F1");
                return;
            }
            FScriptAnswered = false;
            // As the bridge runs a client's call: from the loop, outside any of the window's.
            QTimer::singleShot(0, FForm, [this] {
                TClientCall call;
                const TScopedCaller caller(&App(), ScriptClient);
                FScriptClosed = App().CloseProject();
                FScriptDeclined = call.GetDeclined().size();
                FScriptAnswered = true;
            });
        });
        Then(
            "the box of " + what,
            [this] {
                QMessageBox* box = FBoxes.GetLast();
                return FBoxes.GetShown() > FBoxCount && box && box->isVisible()
                    && QApplication::activeWindow() == box;
            },
            [this, script] {
                ++FBoxCount;
                QWidget* dialog = OnlyDialog();
                QMessageBox* box = FBoxes.GetLast();
                Expect(dialog && TextOf(dialog) == "memo" && FNote && FNote->GetText().empty(),
                    "the note's dialog applied or closed under the box (" + State() + ")");
                Expect(script || (dialog && FX.TransientOwner(box->winId()) == dialog->winId()),
                    "the window manager is not told that the note's dialog owns the box");
            });
        Then(
            "the note's dialog and the box above the main window",
            [this] {
                return OnlyDialog() && Above(OnlyDialog(), FForm) && Above(FBoxes.GetLast(), OnlyDialog());
            },
            [this, what, key] {
                Shot(what);
                FX.KeyDown(key);
                FKeyHeld.restart();
            },
            true);
        Then(
            "the box gone on the press of " + key + ", the note's dialog back with the keys",
            [this] { return FKeyHeld.elapsed() >= KeyHold && DialogActive(); },
            [this, key] {
                FKeysBefore = FKeys.GetReleased();
                FX.KeyUp(key);
            });
        Then(
            "the release of " + key + " in the program", [this] { return FKeys.GetReleased() > FKeysBefore; },
            [this, what, script] {
                Shot("the note's dialog after " + what);
                Expect(DialogActive() && OnlyDialog()->inherits("PNoteQuickDialog"),
                    "the note's dialog went with the release after " + what + " (" + State() + ")");
                Expect(TextOf(OnlyDialog()) == "memo" && FNote && FNote->GetText().empty(),
                    "the note's text after " + what + " (" + State() + ")");
                Expect(!script || (FScriptAnswered && !FScriptClosed && FScriptDeclined == 1),
                    "the script's call is not answered as declined");
            });
    }

    inline static const std::string Refused = "Customer";

    TXSession FX;
    TBoxWatch FBoxes;
    TKeyWatch FKeys;
    std::string FPeer;
    std::string FShots;
    TMainForm* FForm = nullptr;
    PMain* FMain = nullptr;
    std::vector<TStep> FSteps;
    std::size_t FNext = 0;
    QTimer* FTimer = nullptr;
    QElapsedTimer FDeadline;
    QElapsedTimer FLastPress;
    QPoint FCustomerName;
    PModel* FSecond = nullptr;
    PUMLCustomTextView* FNote = nullptr;
    std::string FSecondName;
    int FBoxCount = 0;
    int FClosing = 0;
    int FKeysBefore = 0;
    int FShotCount = 0;
    int FFailures = 0;
    QElapsedTimer FKeyHeld;
    bool FScriptAnswered = false;
    bool FScriptClosed = false;
    std::size_t FScriptDeclined = 0;
};

} // namespace

int main(int argc, char** argv)
{
    TXSession probe;
    if (!probe.IsOpen()) {
        std::cout << "error: no X server with XTest on DISPLAY" << std::endl;
        return 3;
    }
    // Before the program starts: its windows must be managed from the first.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Timeout);
    while (!probe.HasWindowManager()) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::cout << "error: no window manager came up" << std::endl;
            return 3;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    TWindowManagerDriver driver(Environment("MORVANE_WM_PEER"), Environment("MORVANE_WM_SHOTS"));
    const int status
        = RunMorvane(argc, argv, [&driver](TMainForm& form, PMain& main) { driver.Start(form, main); });
    if (status != EXIT_SUCCESS) {
        std::cout << "error: the program ended with status " << status << std::endl;
        return status;
    }
    return driver.Failures() > 0 ? 3 : EXIT_SUCCESS;
}
