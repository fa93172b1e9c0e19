/*
 * Gives automation clients their subscriptions to the program's events and access to the arguments
 * of an event. Calls go through Publisher to the one global event publisher, and nothing is stored
 * in the wrapper. The two calls that name a single kind pass through WithKindChecked as well,
 * which turns an out-of-range kind into an invalid-argument error.
 */
#include "automation/server/event_publisher_auto.h"

#include "appcore/events/event_publisher.h"
#include "automation/generated/sdk/document.h"
#include "automation/generated/sdk/model.h"
#include "automation/generated/sdk/uml_unit_document.h"
#include "automation/generated/sdk/view.h"
#include "framework/model/document.h"
#include "framework/model/model.h"
#include "framework/views/view.h"
#include "platform/mcom/mcom_exceptions.h"
#include "umlmodel/uml_unit_document.h"

namespace {

PEventPublisher& Publisher()
{
    // Looked up on each call, since the publisher may not exist yet or any more; its absence
    // becomes an exception that the surrounding guard can report.
    PEventPublisher* publisher = GlobalEventPublisher();
    if (!publisher)
        throw Exception("The event publisher is not running");
    return *publisher;
}

// A kind outside the enumeration is the client's mistake, not the program's.
template <class Body> void WithKindChecked(Body&& body)
{
    // This one exception type is translated, its message kept; others travel on unchanged to the
    // enclosing Guard.
    try {
        body();
    } catch (const EEventKindOutOfRange& error) {
        throw EOleSysError(error.Message(), E_INVALIDARG);
    }
}

} // namespace

HRESULT PEventPublisherAuto::Subscribe(MORVANE::IEventSubscriber* ASubscriber, MORVANE::EventKind AEvent)
{
    // The kind check sits inside Guard, so the exception it raises anew is still caught before it
    // can reach the COM client.
    return Guard([&] { WithKindChecked([&] { Publisher().Subscribe(ASubscriber, AEvent); }); });
}

HRESULT PEventPublisherAuto::SubscribeAll(MORVANE::IEventSubscriber* ASubscriber)
{
    // There is no kind argument to be out of range, so WithKindChecked is not needed.
    return Guard([&] { Publisher().SubscribeAll(ASubscriber); });
}

HRESULT PEventPublisherAuto::Unsubscribe(MORVANE::IEventSubscriber* ASubscriber, MORVANE::EventKind AEvent)
{
    return Guard([&] { WithKindChecked([&] { Publisher().Unsubscribe(ASubscriber, AEvent); }); });
}

HRESULT PEventPublisherAuto::UnsubscribeAll(MORVANE::IEventSubscriber* ASubscriber)
{
    return Guard([&] { Publisher().UnsubscribeAll(ASubscriber); });
}

HRESULT PEventPublisherAuto::GetEventArgModelAt(int32_t Index, MORVANE::IModel** ReturnValue)
{
    // The index goes to the publisher as the client gave it; GetEventArgModelCount supplies the
    // bound for a loop.
    return ObjectResult(*this, ReturnValue, [&] { return Publisher().GetEventArgModelAt(Index); });
}

HRESULT PEventPublisherAuto::GetEventArgModelCount(int32_t* ReturnValue)
{
    return ValueResult(*this, ReturnValue, [] { return Publisher().GetEventArgModelCount(); });
}

HRESULT PEventPublisherAuto::GetEventArgViewAt(int32_t Index, MORVANE::IView** ReturnValue)
{
    return ObjectResult(*this, ReturnValue, [&] { return Publisher().GetEventArgViewAt(Index); });
}

HRESULT PEventPublisherAuto::GetEventArgViewCount(int32_t* ReturnValue)
{
    return ValueResult(*this, ReturnValue, [] { return Publisher().GetEventArgViewCount(); });
}

HRESULT PEventPublisherAuto::GetEventArgDocument(MORVANE::IDocument** ReturnValue)
{
    return ObjectResult(*this, ReturnValue, [] { return Publisher().GetEventArgDocument(); });
}

HRESULT PEventPublisherAuto::GetEventArgUnit(MORVANE::IUMLUnitDocument** ReturnValue)
{
    return ObjectResult(*this, ReturnValue, [] { return Publisher().GetEventArgUnit(); });
}
