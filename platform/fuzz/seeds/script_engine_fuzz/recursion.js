function f(n) { return n ? f(n - 1) + node.Next.Count : 0; } f(5000);
