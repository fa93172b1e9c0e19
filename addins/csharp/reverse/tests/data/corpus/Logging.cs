using System;
using System.Collections.Generic;

namespace Tulvo.Logging
{
    public enum LogLevel
    {
        Trace = 0,
        Debug = 1,
        Information = 2,
        Warning = 3,
        Error = 4,
        Critical = 5,
        None = 6
    }

    /// <summary>Writes log entries of one category.</summary>
    public interface ILogger
    {
        void Log<TState>(LogLevel logLevel, EventId eventId, TState state, Exception? exception, Func<TState, Exception?, string> formatter);
        bool IsEnabled(LogLevel logLevel);
        IDisposable? BeginScope<TState>(TState state) where TState : notnull;
    }

    public interface ILogger<out TCategoryName> : ILogger
    {
    }

    public readonly struct EventId : IEquatable<EventId>
    {
        public EventId(int id, string? name = null)
        {
            Id = id;
            Name = name;
        }

        public int Id { get; }
        public string? Name { get; }

        public static implicit operator EventId(int i) => new EventId(i);
        public static bool operator ==(EventId left, EventId right) => left.Equals(right);
        public static bool operator !=(EventId left, EventId right) => !left.Equals(right);
        public bool Equals(EventId other) => Id == other.Id;
        public override bool Equals(object? obj) => obj is EventId eventId && Equals(eventId);
        public override int GetHashCode() => Id;
        public override string ToString() => Name ?? Id.ToString();
    }

    public static class LoggerExtensions
    {
        private static readonly Func<FormattedLogValues, Exception?, string> _messageFormatter = MessageFormatter;

        public static void LogDebug(this ILogger logger, string? message, params object?[] args) => logger.Log(LogLevel.Debug, message, args);
        public static void LogInformation(this ILogger logger, string? message, params object?[] args) => logger.Log(LogLevel.Information, message, args);
        public static void LogWarning(this ILogger logger, Exception? exception, string? message, params object?[] args)
            => logger.Log(LogLevel.Warning, 0, exception, message, args);
        public static void LogError(this ILogger logger, EventId eventId, Exception? exception, string? message, params object?[] args)
            => logger.Log(LogLevel.Error, eventId, exception, message, args);

        public static void Log(this ILogger logger, LogLevel logLevel, string? message, params object?[] args)
            => logger.Log(logLevel, 0, null, message, args);

        public static void Log(this ILogger logger, LogLevel logLevel, EventId eventId, Exception? exception, string? message, params object?[] args)
        {
            if (logger is null) throw new ArgumentNullException(nameof(logger));
            logger.Log(logLevel, eventId, new FormattedLogValues(message, args), exception, _messageFormatter);
        }

        private static string MessageFormatter(FormattedLogValues state, Exception? error) => state.ToString();
    }

    internal readonly struct FormattedLogValues : IReadOnlyList<KeyValuePair<string, object?>>
    {
        internal const int MaxCachedFormatters = 1024;
        private const string NullFormat = "[null]";
        private readonly string _originalMessage;
        private readonly object?[]? _values;

        public FormattedLogValues(string? format, params object?[]? values)
        {
            _originalMessage = format ?? NullFormat;
            _values = values;
        }

        public KeyValuePair<string, object?> this[int index]
        {
            get
            {
                if (index < 0 || index >= Count) throw new IndexOutOfRangeException(nameof(index));
                return index == Count - 1 ? new("{OriginalFormat}", _originalMessage) : new($"{index}", _values![index]);
            }
        }

        public int Count => (_values?.Length ?? 0) + 1;

        public IEnumerator<KeyValuePair<string, object?>> GetEnumerator()
        {
            for (int i = 0; i < Count; ++i)
                yield return this[i];
        }

        System.Collections.IEnumerator System.Collections.IEnumerable.GetEnumerator() => GetEnumerator();

        public override string ToString() => _values is null ? _originalMessage : string.Format(_originalMessage.Replace("{", "{{").Replace("}", "}}"), _values);
    }
}
