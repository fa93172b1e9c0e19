using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Threading;
using System.Threading.Channels;
using System.Threading.Tasks;

namespace Tulvo.Pipelines
{
    /// <summary>One stage of a pipeline: reads items, writes results.</summary>
    public abstract class PipelineStage<TIn, TOut> : IAsyncDisposable
    {
        private readonly Channel<TOut> _output;
        private Task? _running;

        protected PipelineStage(int capacity = 64)
        {
            _output = Channel.CreateBounded<TOut>(new BoundedChannelOptions(capacity) { FullMode = BoundedChannelFullMode.Wait, SingleReader = true });
        }

        public ChannelReader<TOut> Output => _output.Reader;

        protected abstract ValueTask<TOut> ProcessAsync(TIn item, CancellationToken cancellationToken);

        public void Start(ChannelReader<TIn> input, CancellationToken cancellationToken = default)
        {
            _running = Task.Run(async () =>
            {
                try
                {
                    await foreach (var item in input.ReadAllAsync(cancellationToken).ConfigureAwait(false))
                        await _output.Writer.WriteAsync(await ProcessAsync(item, cancellationToken), cancellationToken);
                    _output.Writer.TryComplete();
                }
                catch (Exception ex)
                {
                    _output.Writer.TryComplete(ex);
                }
            }, cancellationToken);
        }

        public async ValueTask DisposeAsync()
        {
            if (_running is not null)
                await _running.ConfigureAwait(false);
            GC.SuppressFinalize(this);
        }
    }

    public sealed class SelectStage<TIn, TOut>(Func<TIn, TOut> selector) : PipelineStage<TIn, TOut>
    {
        protected override ValueTask<TOut> ProcessAsync(TIn item, CancellationToken cancellationToken) => new(selector(item));
    }

    public static class AsyncEnumerableExtensions
    {
        public static async IAsyncEnumerable<T> WhereAsync<T>(this IAsyncEnumerable<T> source, Func<T, ValueTask<bool>> predicate,
            [EnumeratorCancellation] CancellationToken cancellationToken = default)
        {
            await foreach (var item in source.WithCancellation(cancellationToken))
                if (await predicate(item))
                    yield return item;
        }

        public static async Task<List<T>> ToListAsync<T>(this IAsyncEnumerable<T> source, CancellationToken cancellationToken = default)
        {
            var list = new List<T>();
            await foreach (var item in source.WithCancellation(cancellationToken).ConfigureAwait(false))
                list.Add(item);
            return list;
        }
    }
}
