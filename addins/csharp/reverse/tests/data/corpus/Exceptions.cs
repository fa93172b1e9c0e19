using System;
using System.Runtime.Serialization;

namespace Tulvo.Storage
{
    /// <summary>Raised when the store cannot complete an operation.</summary>
    [Serializable]
    public class StorageException : Exception
    {
        public StorageException() { }
        public StorageException(string message) : base(message) { }
        public StorageException(string message, Exception innerException) : base(message, innerException) { }
        [Obsolete("Formatter-based serialization is obsolete.")]
        protected StorageException(SerializationInfo info, StreamingContext context) : base(info, context)
        {
            Key = info.GetString(nameof(Key));
        }

        public string? Key { get; init; }
        public virtual bool IsTransient => false;

        [Obsolete("Formatter-based serialization is obsolete.")]
        public override void GetObjectData(SerializationInfo info, StreamingContext context)
        {
            base.GetObjectData(info, context);
            info.AddValue(nameof(Key), Key);
        }
    }

    [Serializable]
    public sealed class ConcurrencyException : StorageException
    {
        public ConcurrencyException(string key, long expectedVersion, long actualVersion)
            : base($"'{key}' changed: expected version {expectedVersion}, found {actualVersion}.")
        {
            ExpectedVersion = expectedVersion;
            ActualVersion = actualVersion;
            Key = key;
        }

        public long ExpectedVersion { get; }
        public long ActualVersion { get; }
        public override bool IsTransient => true;
    }

    public sealed class KeyNotFoundStorageException(string key) : StorageException($"No entry '{key}'.")
    {
        public string MissingKey { get; } = key;
    }
}
