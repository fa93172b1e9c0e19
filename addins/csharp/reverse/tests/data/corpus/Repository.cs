using System;
using System.Collections.Generic;
using System.Linq;
using System.Linq.Expressions;
using System.Threading;
using System.Threading.Tasks;

namespace Tulvo.Data
{
    public interface IEntity<TKey> where TKey : IEquatable<TKey>
    {
        TKey Id { get; }
    }

    /// <summary>Stores entities of one type.</summary>
    public interface IRepository<TEntity, in TKey>
        where TEntity : class, IEntity<TKey>
        where TKey : IEquatable<TKey>
    {
        Task<TEntity?> FindAsync(TKey id, CancellationToken cancellationToken = default);
        Task<IReadOnlyList<TEntity>> ListAsync(Expression<Func<TEntity, bool>>? filter = null, int skip = 0, int take = int.MaxValue, CancellationToken cancellationToken = default);
        Task AddAsync(TEntity entity, CancellationToken cancellationToken = default);
        Task<bool> RemoveAsync(TKey id, CancellationToken cancellationToken = default);
        int Count { get; }
        TEntity? this[TKey id] { get; }
    }

    public class InMemoryRepository<TEntity, TKey> : IRepository<TEntity, TKey>
        where TEntity : class, IEntity<TKey>
        where TKey : IEquatable<TKey>
    {
        private readonly Dictionary<TKey, TEntity> _items = new Dictionary<TKey, TEntity>();
        private readonly SemaphoreSlim _lock = new SemaphoreSlim(1, 1);

        public int Count => _items.Count;
        public TEntity? this[TKey id] => _items.TryGetValue(id, out var e) ? e : null;

        public Task<TEntity?> FindAsync(TKey id, CancellationToken cancellationToken = default) => Task.FromResult(this[id]);

        public async Task<IReadOnlyList<TEntity>> ListAsync(Expression<Func<TEntity, bool>>? filter = null, int skip = 0, int take = int.MaxValue, CancellationToken cancellationToken = default)
        {
            await _lock.WaitAsync(cancellationToken).ConfigureAwait(false);
            try
            {
                IEnumerable<TEntity> query = _items.Values;
                if (filter != null) query = query.Where(filter.Compile());
                return query.Skip(skip).Take(take).ToList();
            }
            finally
            {
                _lock.Release();
            }
        }

        public async Task AddAsync(TEntity entity, CancellationToken cancellationToken = default)
        {
            await _lock.WaitAsync(cancellationToken);
            try { _items.Add(entity.Id, entity); }
            finally { _lock.Release(); }
        }

        public async Task<bool> RemoveAsync(TKey id, CancellationToken cancellationToken = default)
        {
            await _lock.WaitAsync(cancellationToken);
            try { return _items.Remove(id); }
            finally { _lock.Release(); }
        }
    }

    public sealed class Customer : IEntity<Guid>
    {
        public Guid Id { get; init; } = Guid.NewGuid();
        public string Name { get; set; } = "";
        public List<Address> Addresses { get; } = new();
        public Address? PrimaryAddress => Addresses.FirstOrDefault();
    }

    public sealed record Address(string Street, string City, string PostalCode, string Country = "DE");
}
