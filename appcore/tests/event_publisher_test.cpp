/*
 * Checks who PEventPublisher notifies, in what order, and how long it keeps its subscribers alive,
 * also when they fail, leave, join or publish during their own call. The subscribers of a test
 * write to one shared log, which is then compared with the expected entries; the number in an
 * entry is the value of the event kind. Event arguments take a separate path: the publisher reads
 * them from a PEventArgumentSource, played here by TArguments, at the moment a subscriber asks.
 */
#include "appcore/events/event_argument_source.h"
#include "appcore/events/event_publisher.h"
#include "appcore/tests/command_fixture.h"
#include "platform/mcom/com_object.h"
#include "umlmodel/generated/uml_class.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes "<name> <kind>" for each notification, then runs its reaction. It can answer a
// failure, throw, or refuse the interface as a client whose process has gone does.
class TSubscriber final : public ComObject<IEventSubscriber> {
public:
    // The alive flag lets a test see when the object is destroyed without holding a reference to
    // it. Both the flag and the log have to outlive the subscriber.
    TSubscriber(Log& log, std::string name, bool* alive = nullptr)
        : FLog(log)
        , FName(std::move(name))
        , FAlive(alive)
    {
        if (FAlive)
            *FAlive = true;
    }

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        // A failed QueryInterface must also clear the output pointer, as COM demands.
        if (Gone) {
            *object = nullptr;
            return RPC_E_DISCONNECTED;
        }
        return ComObject::QueryInterface(iid, object);
    }

    HRESULT NotifyEvent(EventKind event) override
    {
        // The reaction runs before the entry is written, so whatever it publishes appears in the
        // log ahead of this notification. Throwing comes after the entry, which leaves a trace
        // that the call was made.
        if (OnNotify)
            OnNotify(event);
        FLog.push_back(FName + " " + std::to_string(event));
        if (Throws)
            throw std::runtime_error("subscriber failed");
        return Result;
    }

    std::function<void(EventKind)> OnNotify;
    HRESULT Result = S_OK;
    bool Throws = false;
    bool Gone = false;

private:
    // Being private, the destructor can only be reached through Release, so a test cannot delete a
    // subscriber that the publisher still lists.
    ~TSubscriber() override
    {
        if (FAlive)
            *FAlive = false;
    }

    Log& FLog;
    std::string FName;
    bool* FAlive;
};

// The application object's event arguments.
struct TArguments final : PEventArgumentSource {
    int GetEventArgModelCount() const override { return static_cast<int>(Models.size()); }
    // The at call throws for a bad index, so the publisher has to check the range before it asks.
    // The tests with index -1 and 1 depend on this.
    PModel* GetEventArgModelAt(int index) const override { return Models.at(static_cast<size_t>(index)); }
    int GetEventArgViewCount() const override { return static_cast<int>(Views.size()); }
    PView* GetEventArgViewAt(int index) const override { return Views.at(static_cast<size_t>(index)); }
    PDocument* GetEventArgDocument() const override { return Document; }
    PUMLUnitDocument* GetEventArgUnit() const override { return Unit; }

    std::vector<PModel*> Models;
    std::vector<PView*> Views;
    PDocument* Document = nullptr;
    PUMLUnitDocument* Unit = nullptr;
};

class EventPublisherTest : public testing::Test {
protected:
    ComPtr<TSubscriber> Make(const std::string& name, bool* alive = nullptr)
    {
        return MakeComObject<TSubscriber>(Notified, name, alive);
    }

    // Members are destroyed in reverse order, so the publisher drops its subscribers while the log
    // they refer to still exists.
    Log Notified;
    PEventPublisher Publisher;
};

TEST_F(EventPublisherTest, SubscribingTwiceNotifiesOnce)
{
    auto s = Make("S");
    Publisher.Subscribe(s.Get(), EVK_MODELS_CHANGED);
    Publisher.Subscribe(s.Get(), EVK_MODELS_CHANGED);
    Publisher.PublishEvent(EVK_MODELS_CHANGED);
    EXPECT_EQ(Notified, Log { "S 19" });
}

TEST_F(EventPublisherTest, SubscribersHearTheirKindsInSubscriptionOrder)
{
    auto a = Make("A");
    auto b = Make("B");
    // B subscribes first although A was created first, which shows that the order of subscription
    // decides. The last kind published has no subscriber and adds nothing.
    Publisher.Subscribe(b.Get(), EVK_PROJECT_SAVED);
    Publisher.Subscribe(a.Get(), EVK_PROJECT_SAVED);
    Publisher.Subscribe(a.Get(), EVK_PROJECT_CLOSED);
    Publisher.PublishEvent(EVK_PROJECT_SAVED);
    Publisher.PublishEvent(EVK_PROJECT_CLOSED);
    Publisher.PublishEvent(EVK_PROJECT_OPENED);
    EXPECT_EQ(Notified, (Log { "B 6", "A 6", "A 8" }));
}

TEST_F(EventPublisherTest, SubscribeAllThenUnsubscribeOneKind)
{
    auto s = Make("S");
    Publisher.SubscribeAll(s.Get());
    Publisher.Unsubscribe(s.Get(), EVK_SELECTION_CHANGED);
    Log expected;
    // Goes through the whole range from 0 to kEventKindCount - 1, so each kind but the
    // unsubscribed one must be heard exactly once.
    for (int kind = 0; kind < kEventKindCount; ++kind) {
        Publisher.PublishEvent(static_cast<EventKind>(kind));
        if (kind != EVK_SELECTION_CHANGED)
            expected.push_back("S " + std::to_string(kind));
    }
    EXPECT_EQ(Notified, expected);

    Notified.clear();
    // One kind has already been left by now, and leaving all of them must cope with that.
    Publisher.UnsubscribeAll(s.Get());
    for (int kind = 0; kind < kEventKindCount; ++kind)
        Publisher.PublishEvent(static_cast<EventKind>(kind));
    EXPECT_TRUE(Notified.empty());
}

TEST_F(EventPublisherTest, NullSubscribersAndStrangersChangeNothing)
{
    auto listed = Make("Listed");
    auto stranger = Make("Stranger");
    Publisher.Subscribe(listed.Get(), EVK_VIEWS_CHANGED);
    // None of these calls may throw or disturb the list, so Listed hears the event once.
    Publisher.Subscribe(nullptr, EVK_VIEWS_CHANGED);
    Publisher.SubscribeAll(nullptr);
    Publisher.Unsubscribe(nullptr, EVK_VIEWS_CHANGED);
    Publisher.UnsubscribeAll(nullptr);
    Publisher.Unsubscribe(stranger.Get(), EVK_VIEWS_CHANGED);
    Publisher.UnsubscribeAll(stranger.Get());
    Publisher.PublishEvent(EVK_VIEWS_CHANGED);
    Publisher.PublishEvent(EVK_APPLICATION_ACTIVATE);
    EXPECT_EQ(Notified, Log { "Listed 20" });
}

TEST_F(EventPublisherTest, KindsOutsideTheListsAreRefused)
{
    auto s = Make("S");
    // The first two values lie just outside the valid range on either side, the third far beyond
    // it.
    for (const int kind : { -1, kEventKindCount, 1000 }) {
        EXPECT_THROW(Publisher.Subscribe(s.Get(), static_cast<EventKind>(kind)), EEventKindOutOfRange)
            << kind;
        EXPECT_THROW(Publisher.Unsubscribe(s.Get(), static_cast<EventKind>(kind)), EEventKindOutOfRange)
            << kind;
        EXPECT_THROW(Publisher.PublishEvent(static_cast<EventKind>(kind)), EEventKindOutOfRange) << kind;
        // A null subscriber is ignored before the kind is looked at.
        EXPECT_NO_THROW(Publisher.Subscribe(nullptr, static_cast<EventKind>(kind)));
    }
    EXPECT_TRUE(Notified.empty());
}

TEST_F(EventPublisherTest, FailingSubscribersDoNotStopTheOthers)
{
    auto failing = Make("Failing");
    failing->Result = E_FAIL;
    auto throwing = Make("Throwing");
    throwing->Throws = true;
    auto gone = Make("Gone");
    auto last = Make("Last");
    for (TSubscriber* s : { failing.Get(), throwing.Get(), gone.Get(), last.Get() })
        Publisher.Subscribe(s, EVK_ELEMENTS_ADDED);
    // Set only after subscribing, so that the publisher meets the refusal while notifying and not
    // while adding the subscriber.
    gone->Gone = true;
    Publisher.PublishEvent(EVK_ELEMENTS_ADDED);
    // The first two did receive the call and logged it before failing. Gone refused its interface,
    // so NotifyEvent was never reached.
    EXPECT_EQ(Notified, (Log { "Failing 16", "Throwing 16", "Last 16" }));

    // A subscriber whose calls fail stays listed.
    gone->Gone = false;
    Notified.clear();
    Publisher.PublishEvent(EVK_ELEMENTS_ADDED);
    EXPECT_EQ(Notified, (Log { "Failing 16", "Throwing 16", "Gone 16", "Last 16" }));
}

TEST_F(EventPublisherTest, UnsubscribingInsideTheCallback)
{
    bool firstAlive = false;
    auto first = Make("First", &firstAlive);
    auto second = Make("Second");
    auto third = Make("Third");
    for (TSubscriber* s : { first.Get(), second.Get(), third.Get() })
        Publisher.Subscribe(s, EVK_MODELS_CHANGED);
    // The lists hold the only reference to First, which leaves and takes Second with it in
    // its own call: it must live until the call returns, and Second is not called.
    TSubscriber* firstObject = first.Get();
    first->OnNotify = [&](EventKind) {
        Publisher.UnsubscribeAll(second.Get());
        Publisher.UnsubscribeAll(firstObject);
    };
    // From here on the variable is empty, which is why the reaction uses the plain pointer. That
    // pointer adds no reference, so the publisher alone keeps First alive.
    first.Reset();
    ASSERT_TRUE(firstAlive);
    Publisher.PublishEvent(EVK_MODELS_CHANGED);
    // Second was listed when the publication began but left before its turn. Third is still
    // reached, although two entries ahead of it are gone.
    EXPECT_EQ(Notified, (Log { "First 19", "Third 19" }));
    EXPECT_FALSE(firstAlive);

    Notified.clear();
    Publisher.PublishEvent(EVK_MODELS_CHANGED);
    EXPECT_EQ(Notified, Log { "Third 19" });
}

TEST_F(EventPublisherTest, UnsubscribingTheLastFromTheFirstCallbackReadsNoFurther)
{
    auto first = Make("First");
    auto second = Make("Second");
    Publisher.Subscribe(first.Get(), EVK_PROJECT_CLOSING);
    Publisher.Subscribe(second.Get(), EVK_PROJECT_CLOSING);
    // The list becomes empty during the first call, so the publisher must look at it again before
    // going on to the second entry.
    first->OnNotify = [&](EventKind) {
        Publisher.Unsubscribe(first.Get(), EVK_PROJECT_CLOSING);
        Publisher.Unsubscribe(second.Get(), EVK_PROJECT_CLOSING);
    };
    Publisher.PublishEvent(EVK_PROJECT_CLOSING);
    EXPECT_EQ(Notified, Log { "First 7" });
}

TEST_F(EventPublisherTest, SubscribingInsideTheCallbackHearsTheNextPublication)
{
    auto first = Make("First");
    auto late = Make("Late");
    Publisher.Subscribe(first.Get(), EVK_DOCUMENT_SAVED);
    // Late joins a running publication and is not called in it. The second publication subscribes
    // it again, which has no effect, as it is already listed.
    first->OnNotify = [&](EventKind) { Publisher.Subscribe(late.Get(), EVK_DOCUMENT_SAVED); };
    Publisher.PublishEvent(EVK_DOCUMENT_SAVED);
    EXPECT_EQ(Notified, Log { "First 10" });
    Notified.clear();
    Publisher.PublishEvent(EVK_DOCUMENT_SAVED);
    EXPECT_EQ(Notified, (Log { "First 10", "Late 10" }));
}

TEST_F(EventPublisherTest, PublishingFromInsideACallbackNotifiesInTurn)
{
    auto s = Make("S");
    Publisher.Subscribe(s.Get(), EVK_ELEMENTS_DELETING);
    Publisher.Subscribe(s.Get(), EVK_ELEMENTS_DELETED);
    // The inner event is delivered at once and not queued. Its entry comes first because a
    // reaction runs before its own entry is written. The check of the kind keeps the reaction from
    // publishing without end.
    s->OnNotify = [&](EventKind kind) {
        if (kind == EVK_ELEMENTS_DELETING)
            Publisher.PublishEvent(EVK_ELEMENTS_DELETED);
    };
    Publisher.PublishEvent(EVK_ELEMENTS_DELETING);
    EXPECT_EQ(Notified, (Log { "S 18", "S 17" }));
}

// A waiter for subscribers that answer later brackets each publication, nested ones inside,
// after every subscriber has been called.
TEST_F(EventPublisherTest, AnAnswerWaiterEndsEachPublicationAfterItsLastSubscriber)
{
    // The waiter writes to the same log as the subscribers, so its entries show where each
    // publication begins and ends among the notifications.
    struct TWaiter final : PAnswerWaiter {
        explicit TWaiter(Log& log)
            : FLog(log)
        {
        }
        void BeginPublication() override { FLog.push_back("begin"); }
        void EndPublication() noexcept override { FLog.push_back("await"); }
        Log& FLog;
    } waiter(Notified);
    Publisher.SetAnswerWaiter(&waiter);
    auto a = Make("A");
    auto b = Make("B");
    Publisher.Subscribe(a.Get(), EVK_ELEMENTS_DELETING);
    Publisher.Subscribe(b.Get(), EVK_ELEMENTS_DELETING);
    Publisher.Subscribe(b.Get(), EVK_ELEMENTS_DELETED);
    a->OnNotify = [&](EventKind) { Publisher.PublishEvent(EVK_ELEMENTS_DELETED); };
    Publisher.PublishEvent(EVK_ELEMENTS_DELETING);
    // The outer publication begins and calls A, whose reaction starts the inner one: begin, B 18,
    // await. Only then does A write its own entry, B follows with 17, and the last await closes
    // the outer publication.
    EXPECT_EQ(Notified, (Log { "begin", "begin", "B 18", "await", "A 17", "B 17", "await" }));
    // The waiter is local to this test while the publisher belongs to the fixture, so it is
    // removed before it goes out of scope. Later publications have no brackets.
    Publisher.SetAnswerWaiter(nullptr);
    Notified.clear();
    Publisher.PublishEvent(EVK_ELEMENTS_DELETED);
    EXPECT_EQ(Notified, Log { "B 18" });
}

TEST_F(EventPublisherTest, DestroyingThePublisherReleasesEverySubscriber)
{
    bool alive = false;
    {
        PEventPublisher publisher;
        auto s = Make("S", &alive);
        publisher.SubscribeAll(s.Get());
        // Leaving one kind gives up only that list's reference. The others keep the subscriber
        // alive after the test lets go of it below.
        publisher.Unsubscribe(s.Get(), EVK_OPTIONS_APPLIED);
        s.Reset();
        EXPECT_TRUE(alive);
    }
    EXPECT_FALSE(alive);
}

TEST_F(EventPublisherTest, GlobalPublisher)
{
    const TArguments arguments;
    ASSERT_EQ(GlobalEventPublisher(), nullptr);
    bool alive = false;
    PEventPublisher& publisher = CreateGlobalEventPublisher(arguments);
    // A second call returns the existing publisher instead of replacing it, so subscriptions made
    // earlier survive.
    EXPECT_EQ(&CreateGlobalEventPublisher(arguments), &publisher);
    EXPECT_EQ(GlobalEventPublisher(), &publisher);
    // The temporary pointer ends with this statement, which leaves the publisher's reference as
    // the only one.
    publisher.Subscribe(Make("S", &alive).Get(), EVK_APPLICATION_RESTORE);
    EXPECT_TRUE(alive);
    // Frees the subscribers along with the publisher, before the arguments it was created with go
    // out of scope. It also resets the global pointer to null, as the check at the start of this
    // test expects.
    FreeGlobalEventPublisher();
    EXPECT_EQ(GlobalEventPublisher(), nullptr);
    EXPECT_FALSE(alive);
}

// The arguments as a subscriber reads them during its call.
class EventArgumentsTest : public CommandTest {
protected:
    // Declared before the publisher, which takes its address, so the arguments are destroyed after
    // it.
    TArguments Arguments;
    PEventPublisher Publisher { &Arguments };
    Log Notified;
};

TEST_F(EventArgumentsTest, SubscriberReadsTheModelsAboutToBeDeleted)
{
    PUMLClass* a = NewClass("A");
    PUMLClass* b = NewClass("B");
    auto s = MakeComObject<TSubscriber>(Notified, "S");
    Publisher.Subscribe(s.Get(), EVK_ELEMENTS_DELETING);
    Publisher.Subscribe(s.Get(), EVK_ELEMENTS_DELETED);
    // Holds one list for each notification, so what was readable during the first call can be told
    // apart from the second.
    std::vector<std::vector<PModel*>> read;
    s->OnNotify = [&](EventKind) {
        std::vector<PModel*> models;
        for (int i = 0; i < Publisher.GetEventArgModelCount(); ++i)
            models.push_back(Publisher.GetEventArgModelAt(i));
        read.push_back(models);
        EXPECT_EQ(Publisher.GetEventArgViewCount(), 0);
    };

    Arguments.Models = { a, b };
    Publisher.PublishEvent(EVK_ELEMENTS_DELETING);
    // Cleared between the two events. The second call must find no models, which shows that the
    // publisher keeps no copy from the first.
    Arguments.Models.clear();
    Publisher.PublishEvent(EVK_ELEMENTS_DELETED);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], (std::vector<PModel*> { a, b }));
    EXPECT_TRUE(read[1].empty());
}

TEST_F(EventArgumentsTest, ReadersAnswerNilOutOfRangeAndWithoutArguments)
{
    Arguments.Models = { NewClass("A") };
    // There is one model, so -1 and 1 are the nearest indices outside the range. The publisher
    // answers null itself and does not pass them on to the source.
    EXPECT_EQ(Publisher.GetEventArgModelAt(-1), nullptr);
    EXPECT_EQ(Publisher.GetEventArgModelAt(1), nullptr);
    EXPECT_EQ(Publisher.GetEventArgViewAt(0), nullptr);
    EXPECT_EQ(Publisher.GetEventArgDocument(), nullptr);
    EXPECT_EQ(Publisher.GetEventArgUnit(), nullptr);

    // Without a source the publisher still answers each reader, with zero for counts and null for
    // objects, so a subscriber needs no special case.
    const PEventPublisher alone;
    EXPECT_EQ(alone.GetEventArgModelCount(), 0);
    EXPECT_EQ(alone.GetEventArgModelAt(0), nullptr);
    EXPECT_EQ(alone.GetEventArgViewCount(), 0);
    EXPECT_EQ(alone.GetEventArgViewAt(0), nullptr);
    EXPECT_EQ(alone.GetEventArgDocument(), nullptr);
    EXPECT_EQ(alone.GetEventArgUnit(), nullptr);
}

} // namespace
