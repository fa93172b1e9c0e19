var a = new ActiveXObject("Fuzz.Node");
a.Name = "x" + a.Count;
var n = a.Next.Next; n.Link(a, true);
