using System;
using System.Numerics;
using System.Text;

namespace Tulvo.Mathematics.LinearAlgebra
{
    /// <summary>A dense matrix of doubles, stored by rows.</summary>
    public sealed class Matrix : IEquatable<Matrix>
    {
        private readonly double[,] _cells;

        public Matrix(int rows, int columns)
        {
            if (rows <= 0 || columns <= 0) throw new ArgumentOutOfRangeException(rows <= 0 ? nameof(rows) : nameof(columns));
            _cells = new double[rows, columns];
        }

        public Matrix(double[,] cells) => _cells = (double[,])cells.Clone();

        public int Rows => _cells.GetLength(0);
        public int Columns => _cells.GetLength(1);

        public double this[int row, int column]
        {
            get => _cells[row, column];
            set => _cells[row, column] = value;
        }

        public double[] this[Index row] => GetRow(row.GetOffset(Rows));

        public double[] GetRow(int row)
        {
            var result = new double[Columns];
            for (int c = 0; c < Columns; c++) result[c] = _cells[row, c];
            return result;
        }

        public static Matrix Identity(int size)
        {
            var m = new Matrix(size, size);
            for (int i = 0; i < size; i++) m[i, i] = 1.0;
            return m;
        }

        public static Matrix operator *(Matrix a, Matrix b)
        {
            if (a.Columns != b.Rows) throw new ArgumentException("Sizes do not match.");
            var result = new Matrix(a.Rows, b.Columns);
            for (int i = 0; i < a.Rows; i++)
                for (int j = 0; j < b.Columns; j++)
                {
                    double sum = 0;
                    for (int k = 0; k < a.Columns; k++) sum += a[i, k] * b[k, j];
                    result[i, j] = sum;
                }
            return result;
        }

        public static Matrix operator checked +(Matrix a, Matrix b) => Combine(a, b, static (x, y) => checked(x + y));
        public static Matrix operator +(Matrix a, Matrix b) => Combine(a, b, static (x, y) => x + y);
        public static Matrix operator *(double s, Matrix m) => Combine(m, m, (x, _) => s * x);
        public static bool operator true(Matrix m) => m.Rows > 0;
        public static bool operator false(Matrix m) => m.Rows == 0;
        public static Matrix operator ++(Matrix m) => Combine(m, m, (x, _) => x + 1);
        public static explicit operator double[,](Matrix m) => (double[,])m._cells.Clone();

        private static Matrix Combine(Matrix a, Matrix b, Func<double, double, double> op)
        {
            var result = new Matrix(a.Rows, a.Columns);
            for (int i = 0; i < a.Rows; i++)
                for (int j = 0; j < a.Columns; j++)
                    result[i, j] = op(a[i, j], b[i, j]);
            return result;
        }

        public bool Equals(Matrix? other)
        {
            if (other is null || other.Rows != Rows || other.Columns != Columns) return false;
            for (int i = 0; i < Rows; i++)
                for (int j = 0; j < Columns; j++)
                    if (Math.Abs(this[i, j] - other[i, j]) > 1e-12) return false;
            return true;
        }

        public override bool Equals(object? obj) => Equals(obj as Matrix);
        public override int GetHashCode() => HashCode.Combine(Rows, Columns, _cells[0, 0]);

        public override string ToString()
        {
            var sb = new StringBuilder();
            for (int i = 0; i < Rows; i++)
            {
                sb.Append('[');
                for (int j = 0; j < Columns; j++) sb.Append(j == 0 ? "" : ", ").Append(this[i, j]);
                sb.Append("]\n");
            }
            return sb.ToString();
        }
    }
}
