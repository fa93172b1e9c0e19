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
    void PublishEvent(EventKind kind);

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
