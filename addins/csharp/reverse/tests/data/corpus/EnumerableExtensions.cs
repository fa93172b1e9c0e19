using System;
using System.Collections.Generic;
using System.Linq;

namespace Tulvo.Linq
{
    /// <summary>Operators missing from the standard query operators.</summary>
    public static partial class EnumerableExtensions
    {
        public static IEnumerable<TSource[]> Batch<TSource>(this IEnumerable<TSource> source, int size)
        {
            if (source is null) throw new ArgumentNullException(nameof(source));
            if (size <= 0) throw new ArgumentOutOfRangeException(nameof(size), size, "Size must be positive.");
            return Iterator();

            IEnumerable<TSource[]> Iterator()
            {
                var bucket = new List<TSource>(size);
                foreach (var item in source)
                {
                    bucket.Add(item);
                    if (bucket.Count == size)
                    {
                        yield return bucket.ToArray();
                        bucket.Clear();
                    }
                }
                if (bucket.Count > 0)
                    yield return bucket.ToArray();
            }
        }

        public static IEnumerable<(TFirst First, TSecond Second)> ZipLongest<TFirst, TSecond>(
            this IEnumerable<TFirst> first, IEnumerable<TSecond> second, TFirst firstDefault = default!, TSecond secondDefault = default!)
        {
            using var a = first.GetEnumerator();
            using var b = second.GetEnumerator();
            bool hasA, hasB;
            while ((hasA = a.MoveNext()) | (hasB = b.MoveNext()))
                yield return (hasA ? a.Current : firstDefault, hasB ? b.Current : secondDefault);
        }

        public static Dictionary<TKey, List<TSource>> ToLookupDictionary<TSource, TKey>(this IEnumerable<TSource> source, Func<TSource, TKey> keySelector)
            where TKey : notnull
            => (from item in source
                group item by keySelector(item) into g
                orderby g.Key
                select g).ToDictionary(g => g.Key, g => g.ToList());

        public static TSource? MaxByOrDefault<TSource, TKey>(this IEnumerable<TSource> source, Func<TSource, TKey> selector, IComparer<TKey>? comparer = null)
        {
            comparer ??= Comparer<TKey>.Default;
            using var e = source.GetEnumerator();
            if (!e.MoveNext()) return default;
            TSource best = e.Current;
            TKey bestKey = selector(best);
            while (e.MoveNext())
            {
                var key = selector(e.Current);
                if (comparer.Compare(key, bestKey) > 0) (best, bestKey) = (e.Current, key);
            }
            return best;
        }

        public static IEnumerable<T> Flatten<T>(this IEnumerable<T> roots, Func<T, IEnumerable<T>?> children)
        {
            var stack = new Stack<T>(roots.Reverse());
            while (stack.Count > 0)
            {
                var node = stack.Pop();
                yield return node;
                foreach (var child in children(node)?.Reverse() ?? Enumerable.Empty<T>())
                    stack.Push(child);
            }
        }
    }
}
