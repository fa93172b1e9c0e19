/*
 * Declares the wrapper through which COM clients reach the event publisher; it adds no fields to
 * its base, so one wrapper serves as well as another.
 */
#pragma once

#include "automation/generated/sdk/event_publisher.h"
#include "automation/wrappers/auto_frame.h"

// IEventPublisher over the program's event publisher: subscriptions and the arguments of the
// event being delivered.
class PEventPublisherAuto final : public PAutoFrame<MORVANE::IEventPublisher> {
public:
    using PAutoFrame::PAutoFrame;

    // Here and in Unsubscribe, a kind outside the enumeration is raised as E_INVALIDARG.
    HRESULT Subscribe(MORVANE::IEventSubscriber* ASubscriber, MORVANE::EventKind AEvent) override;
    HRESULT SubscribeAll(MORVANE::IEventSubscriber* ASubscriber) override;
    HRESULT Unsubscribe(MORVANE::IEventSubscriber* ASubscriber, MORVANE::EventKind AEvent) override;
    HRESULT UnsubscribeAll(MORVANE::IEventSubscriber* ASubscriber) override;
    // The arguments belong to the event being delivered, so a subscriber reads them while it is
    // being notified.
    HRESULT GetEventArgModelAt(int32_t Index, MORVANE::IModel** ReturnValue) override;
    HRESULT GetEventArgModelCount(int32_t* ReturnValue) override;
    HRESULT GetEventArgViewAt(int32_t Index, MORVANE::IView** ReturnValue) override;
    HRESULT GetEventArgViewCount(int32_t* ReturnValue) override;
    HRESULT GetEventArgDocument(MORVANE::IDocument** ReturnValue) override;
    HRESULT GetEventArgUnit(MORVANE::IUMLUnitDocument** ReturnValue) override;
};
