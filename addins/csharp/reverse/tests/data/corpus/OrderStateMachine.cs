namespace Tulvo.Commerce.Orders;

using System;
using System.Collections.Generic;

public enum OrderState { Created, Paid, Shipped, Delivered, Cancelled, Refunded }

public enum OrderTrigger { Pay, Ship, Deliver, Cancel, Refund }

/// <summary>A move of an order from one state to another.</summary>
public sealed record Transition(OrderState From, OrderTrigger Trigger, OrderState To)
{
    public DateTimeOffset At { get; init; } = DateTimeOffset.UtcNow;
    public override string ToString() => $"{From} --{Trigger}--> {To}";
}

public abstract record OrderEvent(Guid OrderId);
public sealed record OrderPaid(Guid OrderId, decimal Amount, string Currency = "EUR") : OrderEvent(OrderId);
public sealed record OrderShipped(Guid OrderId, string Carrier, string TrackingNumber) : OrderEvent(OrderId);

public class OrderStateMachine
{
    private readonly List<Transition> _history = new();

    public OrderStateMachine(Guid orderId, OrderState initial = OrderState.Created)
    {
        OrderId = orderId;
        State = initial;
    }

    public Guid OrderId { get; }
    public OrderState State { get; private set; }
    public IReadOnlyList<Transition> History => _history;

    public event Action<Transition>? Transitioned;

    public static OrderState? Next(OrderState state, OrderTrigger trigger) => (state, trigger) switch
    {
        (OrderState.Created, OrderTrigger.Pay) => OrderState.Paid,
        (OrderState.Created or OrderState.Paid, OrderTrigger.Cancel) => OrderState.Cancelled,
        (OrderState.Paid, OrderTrigger.Ship) => OrderState.Shipped,
        (OrderState.Shipped, OrderTrigger.Deliver) => OrderState.Delivered,
        (OrderState.Paid or OrderState.Delivered, OrderTrigger.Refund) => OrderState.Refunded,
        _ => null,
    };

    public bool Fire(OrderTrigger trigger)
    {
        if (Next(State, trigger) is not { } next)
            return false;
        var transition = new Transition(State, trigger, next);
        State = next;
        _history.Add(transition);
        Transitioned?.Invoke(transition);
        return true;
    }

    public OrderEvent? Apply(OrderEvent e) => e switch
    {
        OrderPaid { Amount: > 0 } paid when Fire(OrderTrigger.Pay) => paid,
        OrderShipped shipped when Fire(OrderTrigger.Ship) => shipped,
        _ => null
    };
}
