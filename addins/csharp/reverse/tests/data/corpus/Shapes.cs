using System;
using System.Collections.Generic;

namespace Tulvo.Drawing.Shapes
{
    public interface IShape
    {
        double Area { get; }
        double Perimeter { get; }
        void Draw(ICanvas canvas);
    }

    public interface ICanvas
    {
        void Line(double x1, double y1, double x2, double y2);
        void Arc(double cx, double cy, double radius, double start = 0, double sweep = 2 * Math.PI);
    }

    /// <summary>Base of every shape; keeps the position.</summary>
    public abstract class Shape : IShape, IComparable<Shape>
    {
        protected internal double X;
        internal protected double Y;
        private protected int Version;
        protected static int Created;

        protected Shape(double x, double y) { X = x; Y = y; Created++; }

        public abstract double Area { get; }
        public virtual double Perimeter => 0;
        public abstract void Draw(ICanvas canvas);
        public virtual void MoveBy(double dx, double dy) { X += dx; Y += dy; Version++; }
        public int CompareTo(Shape? other) => other is null ? 1 : Area.CompareTo(other.Area);
        public override string ToString() => $"{GetType().Name} at ({X}, {Y})";
    }

    public class Circle : Shape
    {
        public Circle(double x, double y, double radius) : base(x, y) => Radius = radius;
        public double Radius { get; }
        public override double Area => Math.PI * Radius * Radius;
        public override double Perimeter => 2 * Math.PI * Radius;
        public override void Draw(ICanvas canvas) => canvas.Arc(X, Y, Radius);
    }

    public class Rectangle : Shape
    {
        public Rectangle(double x, double y, double width, double height) : base(x, y) { Width = width; Height = height; }
        public Rectangle(double size) : this(0, 0, size, size) { }
        public double Width { get; protected set; }
        public double Height { get; protected set; }
        public override double Area => Width * Height;
        public sealed override double Perimeter => 2 * (Width + Height);
        public override void Draw(ICanvas canvas)
        {
            canvas.Line(X, Y, X + Width, Y);
            canvas.Line(X + Width, Y, X + Width, Y + Height);
            canvas.Line(X + Width, Y + Height, X, Y + Height);
            canvas.Line(X, Y + Height, X, Y);
        }
    }

    public sealed class Square : Rectangle
    {
        public Square(double x, double y, double side) : base(x, y, side, side) { }
        public new double Width { get => base.Width; set => base.Width = base.Height = value; }
        public new void MoveBy(double dx, double dy) => base.MoveBy(dx, dy);
    }

    public sealed class Group : Shape, IEnumerable<IShape>
    {
        private readonly List<IShape> _children = new();
        public Group() : base(0, 0) { }
        public void Add(IShape shape) => _children.Add(shape);
        public override double Area { get { double a = 0; foreach (var c in _children) a += c.Area; return a; } }
        public override void Draw(ICanvas canvas) { foreach (var child in _children) child.Draw(canvas); }
        public IEnumerator<IShape> GetEnumerator() => _children.GetEnumerator();
        System.Collections.IEnumerator System.Collections.IEnumerable.GetEnumerator() => GetEnumerator();
    }
}
