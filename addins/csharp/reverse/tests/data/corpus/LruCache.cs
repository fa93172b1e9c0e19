using System;
using System.Collections.Generic;
using System.Diagnostics;

namespace Tulvo.Caching
{
    /// <summary>
    /// A cache of at most <see cref="Capacity"/> entries that evicts the least recently used.
    /// </summary>
    /// <remarks>Not thread-safe.</remarks>
    public class LruCache<TKey, TValue> where TKey : notnull
    {
        private readonly Dictionary<TKey, Node> _map;
        private Node? _head;
        private Node? _tail;

        /// <summary>Raised when an entry leaves the cache to make room.</summary>
        public event EventHandler<EvictedEventArgs>? Evicted;

        public LruCache(int capacity, IEqualityComparer<TKey>? comparer = null)
        {
            if (capacity < 1) throw new ArgumentOutOfRangeException(nameof(capacity));
            Capacity = capacity;
            _map = new Dictionary<TKey, Node>(capacity, comparer);
        }

        public int Capacity { get; }
        public int Count => _map.Count;
        public long Hits { get; private set; }
        public long Misses { get; private set; }

        public bool TryGet(TKey key, out TValue value)
        {
            if (_map.TryGetValue(key, out var node))
            {
                MoveToFront(node);
                Hits++;
                value = node.Value;
                return true;
            }
            Misses++;
            value = default!;
            return false;
        }

        public TValue GetOrAdd(TKey key, Func<TKey, TValue> factory)
        {
            if (TryGet(key, out var value)) return value;
            value = factory(key);
            Set(key, value);
            return value;
        }

        public void Set(TKey key, TValue value)
        {
            if (_map.TryGetValue(key, out var existing))
            {
                existing.Value = value;
                MoveToFront(existing);
                return;
            }
            if (_map.Count == Capacity && _tail is { } last)
            {
                Unlink(last);
                _map.Remove(last.Key);
                OnEvicted(new EvictedEventArgs(last.Key, last.Value));
            }
            var node = new Node(key, value);
            _map[key] = node;
            LinkFirst(node);
        }

        protected virtual void OnEvicted(EvictedEventArgs e) => Evicted?.Invoke(this, e);

        private void MoveToFront(Node node)
        {
            if (ReferenceEquals(node, _head)) return;
            Unlink(node);
            LinkFirst(node);
        }

        private void LinkFirst(Node node)
        {
            node.Next = _head;
            if (_head != null) _head.Previous = node;
            _head = node;
            _tail ??= node;
        }

        private void Unlink(Node node)
        {
            if (node.Previous != null) node.Previous.Next = node.Next; else _head = node.Next;
            if (node.Next != null) node.Next.Previous = node.Previous; else _tail = node.Previous;
            node.Next = node.Previous = null;
        }

        [DebuggerDisplay("{Key} = {Value}")]
        private sealed class Node
        {
            public Node(TKey key, TValue value) { Key = key; Value = value; }
            public readonly TKey Key;
            public TValue Value;
            public Node? Previous, Next;
        }

        public sealed class EvictedEventArgs : EventArgs
        {
            internal EvictedEventArgs(TKey key, TValue value) => (Key, Value) = (key, value);
            public TKey Key { get; }
            public TValue Value { get; }
        }
    }
}
