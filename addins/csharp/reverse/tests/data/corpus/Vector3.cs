using System;
using System.Globalization;
using System.Numerics;
using System.Runtime.InteropServices;

namespace Tulvo.Mathematics
{
    /// <summary>A vector of three single-precision components.</summary>
    [StructLayout(LayoutKind.Sequential)]
    public struct Vector3 : IEquatable<Vector3>, IFormattable,
        IAdditionOperators<Vector3, Vector3, Vector3>, IMultiplyOperators<Vector3, float, Vector3>
    {
        public float X;
        public float Y;
        public float Z;

        public static readonly Vector3 Zero = new(0f, 0f, 0f);
        public static Vector3 UnitX => new(1f, 0f, 0f);
        public const float Epsilon = 1e-6f;

        public Vector3(float x, float y, float z) { X = x; Y = y; Z = z; }
        public Vector3(float value) : this(value, value, value) { }

        public readonly float Length() => MathF.Sqrt(LengthSquared());
        public readonly float LengthSquared() => X * X + Y * Y + Z * Z;

        public float this[int index]
        {
            readonly get => index switch { 0 => X, 1 => Y, 2 => Z, _ => throw new ArgumentOutOfRangeException(nameof(index)) };
            set
            {
                switch (index)
                {
                    case 0: X = value; break;
                    case 1: Y = value; break;
                    case 2: Z = value; break;
                    default: throw new ArgumentOutOfRangeException(nameof(index));
                }
            }
        }

        public static Vector3 operator +(Vector3 left, Vector3 right) => new(left.X + right.X, left.Y + right.Y, left.Z + right.Z);
        public static Vector3 operator -(Vector3 left, Vector3 right) => new(left.X - right.X, left.Y - right.Y, left.Z - right.Z);
        public static Vector3 operator -(Vector3 value) => new(-value.X, -value.Y, -value.Z);
        public static Vector3 operator *(Vector3 left, float right) => new(left.X * right, left.Y * right, left.Z * right);
        public static Vector3 operator *(float left, Vector3 right) => right * left;
        public static bool operator ==(Vector3 left, Vector3 right) => left.Equals(right);
        public static bool operator !=(Vector3 left, Vector3 right) => !(left == right);
        public static explicit operator Vector2(Vector3 value) => new(value.X, value.Y);
        public static implicit operator Vector3((float X, float Y, float Z) tuple) => new(tuple.X, tuple.Y, tuple.Z);

        public static float Dot(in Vector3 a, in Vector3 b) => a.X * b.X + a.Y * b.Y + a.Z * b.Z;
        public static Vector3 Cross(in Vector3 a, in Vector3 b)
            => new(a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X);

        public readonly void Deconstruct(out float x, out float y, out float z) => (x, y, z) = (X, Y, Z);

        public readonly bool Equals(Vector3 other) => X == other.X && Y == other.Y && Z == other.Z;
        public override readonly bool Equals(object? obj) => obj is Vector3 other && Equals(other);
        public override readonly int GetHashCode() => HashCode.Combine(X, Y, Z);
        public override readonly string ToString() => ToString("G", CultureInfo.CurrentCulture);
        public readonly string ToString(string? format, IFormatProvider? provider)
            => $"<{X.ToString(format, provider)}, {Y.ToString(format, provider)}, {Z.ToString(format, provider)}>";
    }

    public readonly record struct Vector2(float X, float Y);
}
