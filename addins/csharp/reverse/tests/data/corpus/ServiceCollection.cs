using System;
using System.Collections.Concurrent;
using System.Collections.Generic;
using System.Linq;
using System.Reflection;

namespace Tulvo.DependencyInjection
{
    public enum ServiceLifetime { Singleton, Scoped, Transient }

    /// <summary>Describes one registered service.</summary>
    public sealed record ServiceDescriptor(Type ServiceType, Type? ImplementationType, ServiceLifetime Lifetime)
    {
        public Func<IServiceProvider, object>? Factory { get; init; }
        public object? Instance { get; init; }

        public static ServiceDescriptor Singleton<TService, TImplementation>()
            where TService : class
            where TImplementation : class, TService
            => new(typeof(TService), typeof(TImplementation), ServiceLifetime.Singleton);
    }

    public interface IServiceCollection : IList<ServiceDescriptor>
    {
        IServiceCollection Add(ServiceDescriptor descriptor);
        IServiceProvider BuildServiceProvider(bool validateScopes = false);
    }

    public class ServiceCollection : List<ServiceDescriptor>, IServiceCollection
    {
        IServiceCollection IServiceCollection.Add(ServiceDescriptor descriptor)
        {
            base.Add(descriptor);
            return this;
        }

        public IServiceProvider BuildServiceProvider(bool validateScopes = false) => new ServiceProvider(this, validateScopes);

        private sealed class ServiceProvider : IServiceProvider, IDisposable
        {
            private readonly Dictionary<Type, ServiceDescriptor> _descriptors;
            private readonly ConcurrentDictionary<Type, object> _singletons = new();
            private readonly bool _validateScopes;
            private bool _disposed;

            internal ServiceProvider(IEnumerable<ServiceDescriptor> descriptors, bool validateScopes)
            {
                _descriptors = descriptors.GroupBy(d => d.ServiceType).ToDictionary(g => g.Key, g => g.Last());
                _validateScopes = validateScopes;
            }

            public object? GetService(Type serviceType)
            {
                ObjectDisposedException.ThrowIf(_disposed, this);
                if (!_descriptors.TryGetValue(serviceType, out var descriptor))
                    return null;
                return descriptor.Lifetime switch
                {
                    ServiceLifetime.Singleton => _singletons.GetOrAdd(serviceType, _ => Create(descriptor)),
                    _ => Create(descriptor),
                };
            }

            private object Create(ServiceDescriptor descriptor)
            {
                if (descriptor.Instance is { } instance) return instance;
                if (descriptor.Factory is not null) return descriptor.Factory(this);
                ConstructorInfo constructor = descriptor.ImplementationType!.GetConstructors()
                    .OrderByDescending(c => c.GetParameters().Length).First();
                object?[] arguments = constructor.GetParameters().Select(p => GetService(p.ParameterType)).ToArray();
                return constructor.Invoke(arguments);
            }

            public void Dispose()
            {
                if (_disposed) return;
                _disposed = true;
                foreach (var singleton in _singletons.Values.OfType<IDisposable>())
                    singleton.Dispose();
            }
        }
    }

    public static class ServiceCollectionExtensions
    {
        public static IServiceCollection AddSingleton<TService>(this IServiceCollection services, TService instance)
            where TService : class
            => services.Add(new ServiceDescriptor(typeof(TService), null, ServiceLifetime.Singleton) { Instance = instance });

        public static IServiceCollection AddTransient<TService, TImplementation>(this IServiceCollection services)
            where TService : class
            where TImplementation : class, TService, new()
            => services.Add(new ServiceDescriptor(typeof(TService), typeof(TImplementation), ServiceLifetime.Transient));

        public static T GetRequiredService<T>(this IServiceProvider provider) where T : notnull
            => (T)(provider.GetService(typeof(T)) ?? throw new InvalidOperationException($"No service for '{typeof(T).FullName}'."));
    }
}
