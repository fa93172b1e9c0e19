namespace Tulvo.Functional;

using System;
using System.Diagnostics.CodeAnalysis;
using System.Threading.Tasks;

/// <summary>The outcome of an operation: a value or an error.</summary>
public readonly struct Result<TValue, TError> : IEquatable<Result<TValue, TError>>
    where TError : notnull
{
    private readonly TValue? _value;
    private readonly TError? _error;

    private Result(TValue value) { _value = value; _error = default; IsSuccess = true; }
    private Result(TError error) { _value = default; _error = error; IsSuccess = false; }

    [MemberNotNullWhen(true, nameof(_value))]
    public bool IsSuccess { get; }
    public bool IsFailure => !IsSuccess;

    public TValue Value => IsSuccess ? _value! : throw new InvalidOperationException("No value.");
    public TError Error => !IsSuccess ? _error! : throw new InvalidOperationException("No error.");

    public static Result<TValue, TError> Ok(TValue value) => new(value);
    public static Result<TValue, TError> Fail(TError error) => new(error);

    public static implicit operator Result<TValue, TError>(TValue value) => Ok(value);

    public Result<TOut, TError> Map<TOut>(Func<TValue, TOut> map)
        => IsSuccess ? Result<TOut, TError>.Ok(map(_value!)) : Result<TOut, TError>.Fail(_error!);

    public async Task<Result<TOut, TError>> MapAsync<TOut>(Func<TValue, Task<TOut>> map)
        => IsSuccess ? Result<TOut, TError>.Ok(await map(_value!).ConfigureAwait(false)) : Result<TOut, TError>.Fail(_error!);

    public TOut Match<TOut>(Func<TValue, TOut> ok, Func<TError, TOut> fail) => IsSuccess ? ok(_value!) : fail(_error!);

    public bool TryGetValue([MaybeNullWhen(false)] out TValue value)
    {
        value = _value;
        return IsSuccess;
    }

    public bool Equals(Result<TValue, TError> other)
        => IsSuccess == other.IsSuccess && (IsSuccess ? Equals(_value, other._value) : Equals(_error, other._error));

    public override bool Equals(object? obj) => obj is Result<TValue, TError> other && Equals(other);
    public override int GetHashCode() => IsSuccess ? HashCode.Combine(true, _value) : HashCode.Combine(false, _error);
    public static bool operator ==(Result<TValue, TError> left, Result<TValue, TError> right) => left.Equals(right);
    public static bool operator !=(Result<TValue, TError> left, Result<TValue, TError> right) => !left.Equals(right);

    public override string ToString() => IsSuccess ? $"Ok({_value})" : $"Fail({_error})";
}

public static class Result
{
    public static Result<T, string> Try<T>(Func<T> func)
    {
        try { return func(); }
        catch (Exception e) when (e is not OutOfMemoryException) { return Result<T, string>.Fail(e.Message); }
    }
}
