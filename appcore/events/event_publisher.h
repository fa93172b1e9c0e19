#pragma once

#include "appcore/events/event_subscriber.h"
#include "platform/mcom/com_ptr.h"
#include "platform/rtl/exceptions.h"

#include <array>
#include <vector>

class PDocument;
class PEventArgumentSource;
class PModel;
class PUMLUnitDocument;
class PView;

// An event kind outside EVK_APPLICATION_ACTIVATE..EVK_VIEWS_CHANGED.
class EEventKindOutOfRange : public Exception {
public:
    EEventKindOutOfRange();
};

inline constexpr int kEventKindCount = 21;

// Subscribers that answer later (clients in other processes) are only told of the event while
// the publisher calls them, and awaited once it has called every subscriber, all together:
// one publication then waits about as long as its slowest such subscriber, not as long as all
// of them one after another. Whoever serves such subscribers installs it on the publisher.
class PAnswerWaiter {
public:
    // Before a publication calls its first subscriber; publications nest.
    virtual void BeginPublication() = 0;
    // After it has called its last one: waits for what the publication's subscribers owe.
    virtual void EndPublication() noexcept = 0;

protected:
    ~PAnswerWaiter() = default;
};

// Tells automation clients what happens: one list of subscribers per event kind, each in
// subscription order without duplicates, and the arguments of the current event read from
// the application object. The lists hold one reference on each subscriber and release it
// when it leaves a list or the publisher is destroyed.
class PEventPublisher {
public:
    // `arguments` outlives the publisher; without it there are no arguments.
    explicit PEventPublisher(const PEventArgumentSource* arguments = nullptr);
    PEventPublisher(const PEventPublisher&) = delete;
    PEventPublisher& operator=(const PEventPublisher&) = delete;
    ~PEventPublisher();

    // A null subscriber is ignored; a kind out of range raises EEventKindOutOfRange.
    // Subscribing again to a kind changes nothing, as does unsubscribing one not listed.
    void Subscribe(IEventSubscriber* subscriber, EventKind kind);
    void SubscribeAll(IEventSubscriber* subscriber);
    void Unsubscribe(IEventSubscriber* subscriber, EventKind kind);
    void UnsubscribeAll(IEventSubscriber* subscriber);

    // Calls NotifyEvent of every subscriber of the kind, in subscription order, on the
    // subscribers listed when publishing began: one that unsubscribes meanwhile is not
    // called any more, one that subscribes hears the next publication. Results and
    // failures of subscribers are ignored. A kind out of range raises EEventKindOutOfRange.
    // With an answer waiter, the publication ends by awaiting what subscribers still owe.
    void PublishEvent(EventKind kind);

    // Not owned; nil for none.
    void SetAnswerWaiter(PAnswerWaiter* waiter) { FWaiter = waiter; }
    PAnswerWaiter* GetAnswerWaiter() const { return FWaiter; }

    // Nil out of range.
    PModel* GetEventArgModelAt(int index) const;
    int GetEventArgModelCount() const;
    PView* GetEventArgViewAt(int index) const;
    int GetEventArgViewCount() const;
    PDocument* GetEventArgDocument() const;
    PUMLUnitDocument* GetEventArgUnit() const;

private:
    struct TSubscriberList {
        std::vector<ComPtr<IEventSubscriber>> Entries;
        // Counts removals, so a publication knows when its copy may hold departed entries.
        unsigned Removals = 0;
    };

    TSubscriberList& ListOf(EventKind kind);
    static void Remove(TSubscriberList& list, IEventSubscriber* subscriber);

    const PEventArgumentSource* FArguments;
    PAnswerWaiter* FWaiter = nullptr;
    std::array<TSubscriberList, kEventKindCount> FLists;
};

// The program's one publisher; nil before CreateGlobalEventPublisher and after
// FreeGlobalEventPublisher.
PEventPublisher* GlobalEventPublisher();
// Made after the application object, whose event arguments it reads; answers the existing
// one when it was made already.
PEventPublisher& CreateGlobalEventPublisher(const PEventArgumentSource& arguments);
// Releases every subscriber.
void FreeGlobalEventPublisher();
