// Copyright (c) Tulvo. Licensed under the MIT license.
#nullable enable
using System;
using System.Collections;
using System.Collections.Generic;
using System.Collections.Specialized;
using System.ComponentModel;
using System.Diagnostics.CodeAnalysis;

namespace Tulvo.Collections.ObjectModel
{
    /// <summary>
    /// A list that raises <see cref="INotifyCollectionChanged.CollectionChanged"/> when it changes.
    /// </summary>
    /// <typeparam name="T">The type of the items.</typeparam>
    [Serializable]
    [DebuggerDisplay("Count = {Count}")]
    public class ObservableList<T> : IList<T>, IReadOnlyList<T>, INotifyCollectionChanged, INotifyPropertyChanged
    {
        private const string CountName = nameof(Count);
        private const string IndexerName = "Item[]";
        private readonly List<T> _items;
        [NonSerialized] private int _blockReentrancy;

        /// <summary>Creates an empty list.</summary>
        public ObservableList() : this(capacity: 0) { }

        /// <summary>Creates an empty list with room for <paramref name="capacity"/> items.</summary>
        public ObservableList(int capacity) => _items = new List<T>(capacity);

        public ObservableList(IEnumerable<T> collection)
        {
            ArgumentNullException.ThrowIfNull(collection);
            _items = new List<T>(collection);
        }

        public event NotifyCollectionChangedEventHandler? CollectionChanged;
        public event PropertyChangedEventHandler? PropertyChanged;

        public int Count => _items.Count;
        bool ICollection<T>.IsReadOnly => false;

        public T this[int index]
        {
            get => _items[index];
            set
            {
                CheckReentrancy();
                T old = _items[index];
                _items[index] = value;
                OnPropertyChanged(IndexerName);
                OnCollectionChanged(NotifyCollectionChangedAction.Replace, old, value, index);
            }
        }

        public void Add(T item) => Insert(_items.Count, item);

        public void Insert(int index, T item)
        {
            CheckReentrancy();
            _items.Insert(index, item);
            OnPropertyChanged(CountName);
            OnPropertyChanged(IndexerName);
            OnCollectionChanged(NotifyCollectionChangedAction.Add, item, index);
        }

        public bool Remove(T item)
        {
            int index = _items.IndexOf(item);
            if (index < 0) return false;
            RemoveAt(index);
            return true;
        }

        public void RemoveAt(int index)
        {
            CheckReentrancy();
            T removed = _items[index];
            _items.RemoveAt(index);
            OnCollectionChanged(NotifyCollectionChangedAction.Remove, removed, index);
        }

        public void Clear() { _items.Clear(); OnCollectionReset(); }
        public bool Contains(T item) => _items.Contains(item);
        public int IndexOf(T item) => _items.IndexOf(item);
        public void CopyTo(T[] array, int arrayIndex) => _items.CopyTo(array, arrayIndex);
        public List<T>.Enumerator GetEnumerator() => _items.GetEnumerator();
        IEnumerator<T> IEnumerable<T>.GetEnumerator() => GetEnumerator();
        IEnumerator IEnumerable.GetEnumerator() => GetEnumerator();

        protected virtual void OnPropertyChanged([CallerMemberName] string? propertyName = null)
            => PropertyChanged?.Invoke(this, new PropertyChangedEventArgs(propertyName));

        protected virtual void OnCollectionChanged(NotifyCollectionChangedAction action, object? item, int index)
            => CollectionChanged?.Invoke(this, new NotifyCollectionChangedEventArgs(action, item, index));

        private void OnCollectionChanged(NotifyCollectionChangedAction action, object? oldItem, object? newItem, int index)
            => CollectionChanged?.Invoke(this, new NotifyCollectionChangedEventArgs(action, newItem, oldItem, index));

        private void OnCollectionReset() => CollectionChanged?.Invoke(this, new(NotifyCollectionChangedAction.Reset));

        protected void CheckReentrancy()
        {
            if (_blockReentrancy > 0 && CollectionChanged?.GetInvocationList().Length > 1)
                throw new InvalidOperationException($"Cannot change {nameof(ObservableList<T>)} during a {nameof(CollectionChanged)} event.");
        }
    }
}
