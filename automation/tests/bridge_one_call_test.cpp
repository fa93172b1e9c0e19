// The bridge serving clients of other processes (sockets driven from threads of the test) while
// the program's own calls and theirs wait for a subscriber: one call under way at a time.
#include "automation/bridge/reading_members.h"
#include "automation/generated/sdk/morvane.h"
#include "automation/generated/type_library_members.h"
#include "automation/tests/bridge_test_client.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/wide_string.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

using namespace MORVANE;
using namespace std::chrono_literals;

namespace {

// The order in which things happened, across the threads.
class TOrder {
public:
    int Next() { return ++FCount; }

private:
    std::atomic<int> FCount { 0 };
};

// The DISPID of an interface's own member, by its name.
DISPID DispatchIdOf(const IID& iid, std::string_view name)
{
    DISPID found = DISPID_UNKNOWN;
#define MORVANE_ID_ROW(I, function, types, member, kind, id, slot, tmpl, meta, metaClass, operation)         \
    if (IidOf<I> == iid && name == member)                                                                   \
        found = id;
#define MORVANE_ID_INTERFACE(I, P) MORVANE_MEMBERS_##I(MORVANE_ID_ROW)
    MORVANE_INTERFACES(MORVANE_ID_INTERFACE)
#undef MORVANE_ID_INTERFACE
#undef MORVANE_ID_ROW
    return found;
}

} // namespace

// A class is made, by a client or by the user in the window, just after the project was saved
// or made, so its change tells a subscriber that the document was modified. While the
// subscriber takes a moment to answer, another client undoes and makes a class: once the undo
// took the first class out, the new class would empty the redo history and free it before its
// maker handed it out. Those two calls wait until the making is over; then they run, and the
// first class's maker finds it gone, cleanly.
TEST(BridgeOneCallTest, AnotherClientsChangesWaitUntilTheCallUnderWayHasToldEverything)
{
    for (const bool byUser : { false, true }) {
        SCOPED_TRACE(byUser ? "made by the user" : "made by a client");
        TBridgeFixture fixture;
        const std::filesystem::path socket = fixture.Dir.Path() / "run" / "automation.sock";
        TOrder order;
        std::atomic<int> ready { 0 };
        std::atomic<bool> subscriberTold { false };
        std::atomic<bool> zDone { false };
        std::atomic<bool> yDone { false };
        std::atomic<bool> stop { false };
        std::atomic<int> zUndoAnswered { 0 };
        std::atomic<int> zMadeAnswered { 0 };
        std::atomic<int> made { 0 };
        // Whether Z was answered while S was still to answer, the making still under way.
        std::atomic<bool> zAnsweredInside { false };
        QJsonObject zUndo;
        QJsonObject zMade;
        QJsonObject yMade;
        QJsonObject yReadAfter;

        // S: subscribed to documents modified; answers the first notification only once Z's
        // calls had half a second to be answered.
        std::thread s([&] {
            TRawClient client(socket);
            const qint64 application = client.Object({ { "op", "create" } });
            const qint64 publisher = client.Object(TRawClient::Invoke(application, "EventPublisher", {}, 2));
            client.Call(TRawClient::Invoke(
                publisher, "Subscribe", { QJsonObject { { "sink", 1 } }, EVK_DOCUMENT_MODIFIED }));
            ++ready;
            bool first = true;
            while (!stop) {
                const std::optional<QJsonObject> message = client.Line(50ms);
                if (!message || !message->contains("notify"))
                    continue;
                if (first) {
                    first = false;
                    subscriberTold = true;
                    const auto until = std::chrono::steady_clock::now() + 500ms;
                    while (!zUndoAnswered && std::chrono::steady_clock::now() < until)
                        std::this_thread::sleep_for(5ms);
                    zAnsweredInside = zUndoAnswered || zMadeAnswered;
                }
                client.Send({ { "reply", message->value("notify") }, { "result", 0 } });
            }
        });
        // Z: once S was told, undoes and makes a class, both sent at once.
        std::thread z([&] {
            TRawClient client(socket);
            const qint64 application = client.Object({ { "op", "create" } });
            const qint64 project = client.Object(TRawClient::Invoke(application, "GetProject"));
            const qint64 factory = client.Object(TRawClient::Invoke(application, "UMLFactory", {}, 2));
            ++ready;
            while (!subscriberTold && !stop)
                std::this_thread::sleep_for(1ms);
            QJsonObject undo = TRawClient::Invoke(application, "Undo");
            undo["id"] = 1;
            undo["during"] = 0;
            QJsonObject make
                = TRawClient::Invoke(factory, "CreateClass", { QJsonObject { { "object", project } } });
            make["id"] = 2;
            make["during"] = 0;
            client.Send(undo);
            client.Send(make);
            while (!zUndoAnswered || !zMadeAnswered) {
                const std::optional<QJsonObject> message = client.Line();
                if (!message)
                    break;
                if (message->value("id").toInteger() == 1) {
                    zUndo = *message;
                    zUndoAnswered = order.Next();
                } else if (message->value("id").toInteger() == 2) {
                    zMade = *message;
                    zMadeAnswered = order.Next();
                }
            }
            zDone = true;
        });
        // Y: makes the first class, then reads it once Z is done.
        std::unique_ptr<std::thread> y;
        if (!byUser) {
            y = std::make_unique<std::thread>([&] {
                TRawClient client(socket);
                const qint64 application = client.Object({ { "op", "create" } });
                const qint64 project = client.Object(TRawClient::Invoke(application, "GetProject"));
                const qint64 factory = client.Object(TRawClient::Invoke(application, "UMLFactory", {}, 2));
                ++ready;
                while (ready < 3)
                    std::this_thread::sleep_for(1ms);
                yMade = client.Call(
                    TRawClient::Invoke(factory, "CreateClass", { QJsonObject { { "object", project } } }));
                made = order.Next();
                while (!zDone)
                    std::this_thread::sleep_for(1ms);
                const qint64 first = yMade.value("result").toObject().value("object").toInteger();
                yReadAfter = client.Call(TRawClient::Invoke(first, "GetClassName"));
                yDone = true;
            });
        }
        PumpUntil([&] { return ready == (byUser ? 2 : 3); });

        ComPtr<IUMLClass> userMade;
        const ComPtr<IMorvaneApplication> application = fixture.Host.NewApplication();
        if (byUser) {
            ComPtr<IUMLFactory> factory;
            ASSERT_EQ(application->get_UMLFactory(factory.Receive()), S_OK);
            const ComPtr<IUMLProject> project = fixture.Host.GetProject();
            ASSERT_EQ(factory->CreateClass(project.Get(), userMade.Receive()), S_OK);
            made = order.Next();
            ASSERT_TRUE(userMade);
            WideString name;
            EXPECT_EQ(userMade->get_Name(name.Receive()), S_OK);
            EXPECT_EQ(name.ToUtf8(), "Class1");
        }
        PumpUntil([&] { return zDone && (byUser || yDone); });
        stop = true;
        s.join();
        z.join();
        if (y)
            y->join();

        // Z's calls ran only once the making was over, in their order.
        EXPECT_GT(made, 0);
        EXPECT_FALSE(zAnsweredInside);
        if (byUser) {
            EXPECT_GT(zUndoAnswered, made);
        }
        EXPECT_GT(zMadeAnswered, zUndoAnswered);
        EXPECT_FALSE(zUndo.contains("error")) << QJsonDocument(zUndo).toJson().toStdString();
        EXPECT_TRUE(zMade.value("result").toObject().contains("object"))
            << QJsonDocument(zMade).toJson().toStdString();
        // Z's undo took the first class out and its class freed it: a later read fails cleanly.
        if (byUser) {
            WideString name;
            EXPECT_NE(userMade->get_Name(name.Receive()), S_OK);
        } else {
            EXPECT_TRUE(yMade.value("result").toObject().contains("object"))
                << QJsonDocument(yMade).toJson().toStdString();
            EXPECT_EQ(yReadAfter.value("error").toObject().value("description").toString().toStdString(),
                "The object of this automation object no longer exists");
        }
        const ComPtr<IUMLProject> project = fixture.Host.GetProject();
        int32_t count = 0;
        ASSERT_EQ(project->GetOwnedElementCount(&count), S_OK);
        EXPECT_EQ(count, 1);
    }
}

// A subscriber in the program's process (an add-in) that shows a box runs the event loop inside
// a client's call: another client's undo and new class wait until that call is over too.
TEST(BridgeOneCallTest, AnEventLoopRunInsideAClientsCallServesNoOtherChange)
{
    TBridgeFixture fixture;
    const std::filesystem::path socket = fixture.Dir.Path() / "run" / "automation.sock";
    std::atomic<int> ready { 0 };
    std::atomic<bool> told { false };
    std::atomic<bool> zSent { false };
    std::atomic<bool> zDone { false };
    std::atomic<bool> yDone { false };
    QJsonObject yMade;
    QJsonObject zUndo;
    // Pumps the event loop for a moment once Z has sent its calls, as a box would.
    struct TBoxShowingSubscriber final : public ComObject<IEventSubscriber> {
        HRESULT NotifyEvent(EventKind) override
        {
            if (*Told)
                return S_OK;
            *Told = true;
            const auto until = std::chrono::steady_clock::now() + 500ms;
            while (!*Sent && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(5ms);
            const auto shown = std::chrono::steady_clock::now() + 300ms;
            while (std::chrono::steady_clock::now() < shown)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            return S_OK;
        }
        std::atomic<bool>* Told = nullptr;
        std::atomic<bool>* Sent = nullptr;
    };
    const ComPtr<TBoxShowingSubscriber> subscriber = MakeComObject<TBoxShowingSubscriber>();
    subscriber->Told = &told;
    subscriber->Sent = &zSent;
    const ComPtr<IMorvaneApplication> application = fixture.Host.NewApplication();
    ComPtr<IEventPublisher> publisher;
    ASSERT_EQ(application->get_EventPublisher(publisher.Receive()), S_OK);
    ASSERT_EQ(publisher->Subscribe(subscriber.Get(), EVK_DOCUMENT_MODIFIED), S_OK);
    std::thread z([&] {
        TRawClient client(socket);
        const qint64 application = client.Object({ { "op", "create" } });
        const qint64 project = client.Object(TRawClient::Invoke(application, "GetProject"));
        const qint64 factory = client.Object(TRawClient::Invoke(application, "UMLFactory", {}, 2));
        ++ready;
        while (!told)
            std::this_thread::sleep_for(1ms);
        QJsonObject undo = TRawClient::Invoke(application, "Undo");
        undo["id"] = 1;
        undo["during"] = 0;
        QJsonObject make
            = TRawClient::Invoke(factory, "CreateClass", { QJsonObject { { "object", project } } });
        make["id"] = 2;
        make["during"] = 0;
        client.Send(undo);
        client.Send(make);
        zSent = true;
        for (int answers = 0; answers < 2;) {
            const std::optional<QJsonObject> message = client.Line();
            if (!message)
                break;
            if (message->value("id").toInteger() == 1)
                zUndo = *message;
            answers += message->contains("id") ? 1 : 0;
        }
        zDone = true;
    });
    std::thread y([&] {
        TRawClient client(socket);
        const qint64 application = client.Object({ { "op", "create" } });
        const qint64 project = client.Object(TRawClient::Invoke(application, "GetProject"));
        const qint64 factory = client.Object(TRawClient::Invoke(application, "UMLFactory", {}, 2));
        ++ready;
        while (ready < 2)
            std::this_thread::sleep_for(1ms);
        yMade = client.Call(
            TRawClient::Invoke(factory, "CreateClass", { QJsonObject { { "object", project } } }));
        yDone = true;
    });
    PumpUntil([&] { return zDone && yDone; });
    z.join();
    y.join();
    publisher->UnsubscribeAll(subscriber.Get());
    EXPECT_TRUE(yMade.value("result").toObject().contains("object"))
        << QJsonDocument(yMade).toJson().toStdString();
    EXPECT_FALSE(zUndo.contains("error")) << QJsonDocument(zUndo).toJson().toStdString();
    const ComPtr<IUMLProject> project = fixture.Host.GetProject();
    int32_t count = 0;
    ASSERT_EQ(project->GetOwnedElementCount(&count), S_OK);
    EXPECT_EQ(count, 1);
}

// The user's own action in the window counts as a call under way: a change the application
// runs that is no client's (a listener in the program runs the event loop while it is told),
// and a box up (the program's probe). Meanwhile another client's read is served, and its new
// class waits until the action is over.
TEST(BridgeOneCallTest, TheUsersActionIsACallUnderWay)
{
    for (const bool box : { false, true }) {
        SCOPED_TRACE(box ? "a box up" : "the user's change");
        TBridgeFixture fixture;
        const std::filesystem::path socket = fixture.Dir.Path() / "run" / "automation.sock";
        std::atomic<bool> ready { false };
        std::atomic<bool> acting { false };
        std::atomic<bool> zSent { false };
        std::atomic<bool> readInside { false };
        std::atomic<bool> madeInside { false };
        std::atomic<bool> zDone { false };
        QJsonObject zMade;
        fixture.Bridge.SetUserActionProbe([&] { return box && acting; });
        std::thread z([&] {
            TRawClient client(socket);
            const qint64 application = client.Object({ { "op", "create" } });
            const qint64 project = client.Object(TRawClient::Invoke(application, "GetProject"));
            const qint64 factory = client.Object(TRawClient::Invoke(application, "UMLFactory", {}, 2));
            ready = true;
            while (!acting)
                std::this_thread::sleep_for(1ms);
            const QJsonObject read = client.Call(TRawClient::Invoke(project, "GetClassName"));
            readInside = acting && read.value("result").toString() == "UMLProject";
            QJsonObject make
                = TRawClient::Invoke(factory, "CreateClass", { QJsonObject { { "object", project } } });
            make["id"] = 100;
            make["during"] = 0;
            client.Send(make);
            zSent = true;
            const std::optional<QJsonObject> answer = client.Line();
            madeInside = acting.load();
            if (answer)
                zMade = *answer;
            zDone = true;
        });
        // What the action does while it is under way: the event loop runs for a moment once Z
        // has sent its new class.
        const auto pumpInside = [&] {
            const auto until = std::chrono::steady_clock::now() + 5s;
            while (!zSent && std::chrono::steady_clock::now() < until)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            const auto shown = std::chrono::steady_clock::now() + 300ms;
            while (std::chrono::steady_clock::now() < shown)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        };
        // A listener in the program that runs the event loop while the user's change tells it.
        struct TLoopRunningSubscriber final : public ComObject<IEventSubscriber> {
            HRESULT NotifyEvent(EventKind) override
            {
                if (const std::function<void()> pump = std::exchange(Pump, nullptr))
                    pump();
                return S_OK;
            }
            std::function<void()> Pump;
        };
        const ComPtr<TLoopRunningSubscriber> subscriber = MakeComObject<TLoopRunningSubscriber>();
        if (!box)
            subscriber->Pump = pumpInside;
        const ComPtr<IMorvaneApplication> application = fixture.Host.NewApplication();
        ComPtr<IEventPublisher> publisher;
        ASSERT_EQ(application->get_EventPublisher(publisher.Receive()), S_OK);
        ASSERT_EQ(publisher->Subscribe(subscriber.Get(), EVK_ELEMENTS_ADDED), S_OK);
        PumpUntil([&] { return ready.load(); });
        acting = true;
        if (box) {
            pumpInside();
        } else {
            ComPtr<IUMLFactory> factory;
            ASSERT_EQ(application->get_UMLFactory(factory.Receive()), S_OK);
            ComPtr<IUMLClass> made;
            EXPECT_EQ(factory->CreateClass(fixture.Host.GetProject().Get(), made.Receive()), S_OK);
        }
        acting = false;
        PumpUntil([&] { return zDone.load(); });
        z.join();
        publisher->UnsubscribeAll(subscriber.Get());

        EXPECT_TRUE(readInside);
        EXPECT_FALSE(madeInside);
        EXPECT_TRUE(zMade.value("result").toObject().contains("object"))
            << QJsonDocument(zMade).toJson().toStdString();
        int32_t count = 0;
        ASSERT_EQ(fixture.Host.GetProject()->GetOwnedElementCount(&count), S_OK);
        EXPECT_EQ(count, box ? 1 : 2);
    }
}

// Another client's change sent while the subscribers hear of a save is made once the save is
// over, the history's clearing included: it keeps its undo step and leaves the project modified.
TEST(BridgeOneCallTest, AChangeSentWhileASaveIsToldKeepsItsUndoStep)
{
    TBridgeFixture fixture;
    const std::filesystem::path socket = fixture.Dir.Path() / "run" / "automation.sock";
    std::atomic<int> ready { 0 };
    std::atomic<bool> told { false };
    std::atomic<bool> answered { false };
    std::atomic<bool> stop { false };
    QJsonObject zMade;
    std::thread s([&] {
        TRawClient client(socket);
        const qint64 application = client.Object({ { "op", "create" } });
        const qint64 publisher = client.Object(TRawClient::Invoke(application, "EventPublisher", {}, 2));
        client.Call(
            TRawClient::Invoke(publisher, "Subscribe", { QJsonObject { { "sink", 1 } }, EVK_PROJECT_SAVED }));
        ++ready;
        while (!stop) {
            const std::optional<QJsonObject> message = client.Line(50ms);
            if (!message || !message->contains("notify"))
                continue;
            if (!told) {
                told = true;
                const auto until = std::chrono::steady_clock::now() + 500ms;
                while (!answered && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(5ms);
            }
            client.Send({ { "reply", message->value("notify") }, { "result", 0 } });
        }
    });
    std::thread z([&] {
        TRawClient client(socket);
        const qint64 application = client.Object({ { "op", "create" } });
        const qint64 project = client.Object(TRawClient::Invoke(application, "GetProject"));
        const qint64 factory = client.Object(TRawClient::Invoke(application, "UMLFactory", {}, 2));
        ++ready;
        while (!told && !stop)
            std::this_thread::sleep_for(1ms);
        zMade = client.Call(
            TRawClient::Invoke(factory, "CreateClass", { QJsonObject { { "object", project } } }));
        answered = true;
    });
    PumpUntil([&] { return ready == 2; });
    const ComPtr<IMorvaneApplication> application = fixture.Host.NewApplication();
    ComPtr<IProjectManager> projects;
    ASSERT_EQ(application->get_ProjectManager(projects.Receive()), S_OK);
    ASSERT_EQ(projects->SaveProject(), S_OK);
    EXPECT_FALSE(answered);
    PumpUntil([&] { return answered.load(); });
    stop = true;
    s.join();
    z.join();
    EXPECT_TRUE(zMade.value("result").toObject().contains("object"))
        << QJsonDocument(zMade).toJson().toStdString();
    VARIANT_BOOL canUndo = VARIANT_FALSE;
    ASSERT_EQ(application->CanUndo(&canUndo), S_OK);
    EXPECT_EQ(canUndo, VARIANT_TRUE);
    VARIANT_BOOL modified = VARIANT_FALSE;
    ASSERT_EQ(projects->get_Modified(&modified), S_OK);
    EXPECT_EQ(modified, VARIANT_TRUE);
}

// What waits while another call is under way and what is served meanwhile: reads by their
// member's template or by the list of members written by hand that only read.
TEST(BridgeOneCallTest, OnlyMembersThatReadCountAsReads)
{
    struct TRow {
        const IID* Iid;
        const char* Member;
        DISPID Id;
        WORD Flags;
        bool Reads;
    };
    const TRow rows[] = {
        { &IID_IUMLClass, "GetClassName", 0x206, DISPATCH_METHOD, true },
        { &IID_IUMLClass, "GetClassName as get", 0x206, DISPATCH_PROPERTYGET, false },
        { &IID_IUMLClass, "Name get", 0x300, DISPATCH_PROPERTYGET, true },
        { &IID_IUMLClass, "Name get as method", 0x300, DISPATCH_METHOD, true },
        { &IID_IUMLClass, "Name put", 0x300, DISPATCH_PROPERTYPUT, false },
        { &IID_IMorvaneApplication, "GetProject", 0, DISPATCH_METHOD, true },
        { &IID_IMorvaneApplication, "Undo", 0, DISPATCH_METHOD, false },
        { &IID_IMorvaneApplication, "EventPublisher", 0, DISPATCH_PROPERTYGET, true },
        { &IID_IUMLFactory, "CreateClass", 0, DISPATCH_METHOD, false },
        { &IID_IProjectManager, "SaveProject", 0, DISPATCH_METHOD, false },
        { &IID_IElementSelector, "Execute", 0, DISPATCH_METHOD, false },
        { &IID_IPoints, "AddPoint", 0, DISPATCH_METHOD, false },
        { &IID_IPoints, "GetPointCount", 0, DISPATCH_METHOD, true },
        { &IID_NULL, "anything of an unknown interface", 0x200, DISPATCH_PROPERTYGET, false },
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Member);
        // Found by name, as a client asks for it, unless given.
        const DISPID id = row.Id != 0 ? row.Id : DispatchIdOf(*row.Iid, row.Member);
        ASSERT_NE(id, DISPID_UNKNOWN);
        EXPECT_EQ(OnlyReads(*row.Iid, id, row.Flags), row.Reads);
    }
    EXPECT_EQ(UnknownReadingMembers(), std::vector<std::string>());
}
