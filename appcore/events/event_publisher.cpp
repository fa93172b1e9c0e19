/*
 * Delivers application events to subscribers and hands them the event's arguments. Each event kind
 * has its own list; PublishEvent walks a copy of it and calls each entry through Notify, which
 * keeps one subscriber's failure from reaching the rest. Subscribers may join or leave during a
 * call, which the copy and the list's removal count allow for. The arguments are not stored here
 * but read from the argument source at the time of asking. One global instance is created and
 * freed by the functions at the end.
 */
#include "appcore/events/event_publisher.h"

#include "appcore/events/event_argument_source.h"
#include "nls/messages/message_table.h"

#include <algorithm>
#include <utility>

namespace {

PEventPublisher* ThePublisher = nullptr;

using TEntries = std::vector<ComPtr<IEventSubscriber>>;

// Entries are matched by pointer, so the same interface pointer must be given to unsubscribe as
// was given to subscribe.
TEntries::iterator Find(TEntries& entries, const IEventSubscriber* subscriber)
{
    return std::find_if(entries.begin(), entries.end(),
        [subscriber](const ComPtr<IEventSubscriber>& entry) { return entry.Get() == subscriber; });
}

bool Lists(TEntries& entries, const IEventSubscriber* subscriber)
{
    return Find(entries, subscriber) != entries.end();
}

// A subscriber lives in another module, perhaps another process: nothing it does may stop
// the others from hearing the event.
void Notify(IEventSubscriber* entry, EventKind kind)
{
    // The entry is asked again for the interface before the call, and one that refuses or answers
    // null is passed over. The reference obtained lasts until the call has returned.
    try {
        ComPtr<IEventSubscriber> subscriber;
        if (SUCCEEDED(entry->QueryInterface(IID_IEventSubscriber, subscriber.ReceiveVoid())) && subscriber)
            subscriber->NotifyEvent(kind);
    } catch (...) {
    }
}

} // namespace

EEventKindOutOfRange::EEventKindOutOfRange()
    : Exception(MessageText(TMessageKey::ERR_OUT_OF_RANGE))
{
}

PEventPublisher::PEventPublisher(const PEventArgumentSource* arguments)
    : FArguments(arguments)
{
}

PEventPublisher::~PEventPublisher() = default;

// With 21 kinds the valid values are 0 to 20; -1 and 21 both raise the exception before the array
// is indexed.
PEventPublisher::TSubscriberList& PEventPublisher::ListOf(EventKind kind)
{
    if (kind < 0 || kind >= kEventKindCount)
        throw EEventKindOutOfRange();
    return FLists[static_cast<size_t>(kind)];
}

void PEventPublisher::Remove(TSubscriberList& list, IEventSubscriber* subscriber)
{
    const auto found = Find(list.Entries, subscriber);
    if (found == list.Entries.end())
        return;
    // Released after the list no longer shows it, in case the release calls back.
    ComPtr<IEventSubscriber> leaving = std::move(*found);
    list.Entries.erase(found);
    // Counted only when an entry really left. A publication compares the count for equality alone.
    ++list.Removals;
}

void PEventPublisher::Subscribe(IEventSubscriber* subscriber, EventKind kind)
{
    // Tested before the kind, so a null subscriber with a bad kind returns quietly instead of
    // raising.
    if (!subscriber)
        return;
    TSubscriberList& list = ListOf(kind);
    if (!Lists(list.Entries, subscriber))
        list.Entries.emplace_back(subscriber);
}

void PEventPublisher::SubscribeAll(IEventSubscriber* subscriber)
{
    for (int kind = 0; kind < kEventKindCount; ++kind)
        Subscribe(subscriber, static_cast<EventKind>(kind));
}

void PEventPublisher::Unsubscribe(IEventSubscriber* subscriber, EventKind kind)
{
    if (!subscriber)
        return;
    Remove(ListOf(kind), subscriber);
}

void PEventPublisher::UnsubscribeAll(IEventSubscriber* subscriber)
{
    for (int kind = 0; kind < kEventKindCount; ++kind)
        Unsubscribe(subscriber, static_cast<EventKind>(kind));
}

void PEventPublisher::PublishEvent(EventKind kind)
{
    TSubscriberList& list = ListOf(kind);
    // The copy holds its own reference on each entry, so a subscriber that unsubscribes
    // during its call stays alive until the call returns, and the walk never reads past
    // the end of a list that shrinks under it.
    const TEntries listed = list.Entries;
    const unsigned removals = list.Removals;
    // Read once, so the waiter that was told of the beginning is also told of the end, even if a
    // subscriber installs another one meanwhile.
    PAnswerWaiter* waiter = FWaiter;
    if (waiter)
        waiter->BeginPublication();
    // While nothing has been removed, the copy is trusted without a search. If the count goes from
    // 3 to 4 during a call, each later entry is looked up in the live list first, and one no
    // longer there is skipped.
    for (const ComPtr<IEventSubscriber>& entry : listed)
        if (list.Removals == removals || Lists(list.Entries, entry.Get()))
            Notify(entry.Get(), kind);
    if (waiter)
        waiter->EndPublication();
}

// Without a source the count is 0, so no index passes the test and the null source is never used.
PModel* PEventPublisher::GetEventArgModelAt(int index) const
{
    return index >= 0 && index < GetEventArgModelCount() ? FArguments->GetEventArgModelAt(index) : nullptr;
}

int PEventPublisher::GetEventArgModelCount() const
{
    return FArguments ? FArguments->GetEventArgModelCount() : 0;
}

PView* PEventPublisher::GetEventArgViewAt(int index) const
{
    return index >= 0 && index < GetEventArgViewCount() ? FArguments->GetEventArgViewAt(index) : nullptr;
}

int PEventPublisher::GetEventArgViewCount() const
{
    return FArguments ? FArguments->GetEventArgViewCount() : 0;
}

PDocument* PEventPublisher::GetEventArgDocument() const
{
    return FArguments ? FArguments->GetEventArgDocument() : nullptr;
}

PUMLUnitDocument* PEventPublisher::GetEventArgUnit() const
{
    return FArguments ? FArguments->GetEventArgUnit() : nullptr;
}

PEventPublisher* GlobalEventPublisher()
{
    return ThePublisher;
}

// A later call returns the existing publisher, and the arguments passed to it are not used.
PEventPublisher& CreateGlobalEventPublisher(const PEventArgumentSource& arguments)
{
    if (!ThePublisher)
        ThePublisher = new PEventPublisher(&arguments);
    return *ThePublisher;
}

void FreeGlobalEventPublisher()
{
    // The global is set to null before the destructor runs, so a subscriber that calls back while
    // being released finds no publisher rather than a half-destroyed one.
    delete std::exchange(ThePublisher, nullptr);
}
