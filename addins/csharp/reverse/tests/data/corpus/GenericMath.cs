using System;
using System.Numerics;

namespace Tulvo.Numerics
{
    /// <summary>A number type the generic algorithms accept.</summary>
    public interface INumberLike<TSelf> : IEquatable<TSelf>
        where TSelf : INumberLike<TSelf>
    {
        static abstract TSelf Zero { get; }
        static abstract TSelf One { get; }
        static abstract TSelf operator +(TSelf left, TSelf right);
        static abstract TSelf operator *(TSelf left, TSelf right);
        static virtual TSelf Square(TSelf value) => value * value;
        static abstract explicit operator double(TSelf value);
        TSelf Negate();
        bool IsZero => Equals(TSelf.Zero);
    }

    public readonly record struct Fixed16(int Raw) : INumberLike<Fixed16>
    {
        public const int Shift = 16;
        public static Fixed16 Zero => new(0);
        public static Fixed16 One => new(1 << Shift);
        public static Fixed16 operator +(Fixed16 left, Fixed16 right) => new(left.Raw + right.Raw);
        public static Fixed16 operator *(Fixed16 left, Fixed16 right) => new((int)(((long)left.Raw * right.Raw) >> Shift));
        public static explicit operator double(Fixed16 value) => value.Raw / (double)(1 << Shift);
        public static Fixed16 operator >>>(Fixed16 value, int shift) => new(value.Raw >>> shift);
        public static Fixed16 operator <<(Fixed16 value, int shift) => new(value.Raw << shift);
        public Fixed16 Negate() => new(-Raw);
    }

    public static class Algorithms
    {
        public static T Sum<T>(ReadOnlySpan<T> values) where T : INumberLike<T>
        {
            T total = T.Zero;
            foreach (T value in values) total += value;
            return total;
        }

        public static T Power<T>(T value, int exponent) where T : INumberLike<T>
        {
            T result = T.One;
            for (; exponent > 0; exponent >>= 1, value *= value)
                if ((exponent & 1) == 1) result *= value;
            return result;
        }

        public static TResult Dot<T, TResult>(T[] a, T[] b)
            where T : INumber<T>
            where TResult : INumber<TResult>
        {
            TResult sum = TResult.Zero;
            for (int i = 0; i < Math.Min(a.Length, b.Length); i++)
                sum += TResult.CreateChecked(a[i] * b[i]);
            return sum;
        }
    }
}
