using System;
using System.Collections.Generic;
using System.Threading;

namespace Tulvo.Messaging
{
    /// <summary>Routes messages to the subscribers of their type.</summary>
    public interface IEventAggregator
    {
        IDisposable Subscribe<TMessage>(Action<TMessage> handler);
        void Publish<TMessage>(TMessage message);
        event EventHandler<MessageEventArgs> MessagePublished;
        int SubscriberCount { get; }
    }

    public class MessageEventArgs : EventArgs
    {
        public MessageEventArgs(object message) => Message = message;
        public object Message { get; }
    }

    public delegate void MessageHandler<in TMessage>(TMessage message);

    public class EventAggregator : IEventAggregator
    {
        private readonly object _gate = new object();
        private readonly Dictionary<Type, List<Delegate>> _handlers = new Dictionary<Type, List<Delegate>>();
        private EventHandler<MessageEventArgs>? _published;

        /// <summary>Raised after each message has reached its subscribers.</summary>
        public event EventHandler<MessageEventArgs> MessagePublished
        {
            add
            {
                lock (_gate) _published += value;
            }
            remove
            {
                lock (_gate) _published -= value;
            }
        }

        public int SubscriberCount
        {
            get
            {
                lock (_gate)
                {
                    int count = 0;
                    foreach (var list in _handlers.Values) count += list.Count;
                    return count;
                }
            }
        }

        public IDisposable Subscribe<TMessage>(Action<TMessage> handler)
        {
            if (handler == null) throw new ArgumentNullException(nameof(handler));
            lock (_gate)
            {
                if (!_handlers.TryGetValue(typeof(TMessage), out var list))
                    _handlers[typeof(TMessage)] = list = new List<Delegate>();
                list.Add(handler);
            }
            return new Subscription(() => Unsubscribe(typeof(TMessage), handler));
        }

        public void Publish<TMessage>(TMessage message)
        {
            Delegate[] targets;
            lock (_gate)
                targets = _handlers.TryGetValue(typeof(TMessage), out var list) ? list.ToArray() : Array.Empty<Delegate>();
            foreach (Action<TMessage> target in targets)
                target(message);
            Volatile.Read(ref _published)?.Invoke(this, new MessageEventArgs(message!));
        }

        private void Unsubscribe(Type type, Delegate handler)
        {
            lock (_gate)
                if (_handlers.TryGetValue(type, out var list))
                    list.Remove(handler);
        }

        private sealed class Subscription : IDisposable
        {
            private Action? _dispose;
            public Subscription(Action dispose) { _dispose = dispose; }
            public void Dispose() => Interlocked.Exchange(ref _dispose, null)?.Invoke();
        }
    }
}
