package a.b;

import java.util.*;
import static java.lang.Math.max;

/** A sealed interface. */
public sealed interface Shape permits Circle, Square {
    double area();
}

record Circle(double r) implements Shape {
    public double area() { return Math.PI * r * r; }
}

final class Square implements Shape {
    private final Map<String, List<? extends Number>> cache = new HashMap<>();
    @Override public double area() { return 1; }
    enum Kind { A(1) { void f() {} }, B; Kind() {} Kind(int x) {} void f() {} }
    @interface Tag { String value() default "\u0041"; }
    Runnable r = () -> { var s = """
        text { block
        """; };
}
