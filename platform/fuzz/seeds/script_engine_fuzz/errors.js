try { node.Fail("m"); } catch (e) { node.name = e.message; }
node.Count = "12"; node.Link("bad", 1);
