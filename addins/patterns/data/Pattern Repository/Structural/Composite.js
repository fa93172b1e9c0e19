// Composite: the abstract component, the composite holding its children, and the leaves.
function operation(owner, name, isAbstract, parameterName, parameterType) {
  var op = factory.CreateOperation(owner);
  op.Name = name;
  op.IsAbstract = isAbstract;
  if (parameterName) {
    var p = factory.CreateParameter(op);
    p.Name = parameterName;
    p.TypeExpression = parameterType;
  }
  return op;
}

component.IsAbstract = true;
operation(component, operationName, true);
operation(composite, operationName, false);
operation(composite, "Add", false, "child", component.Name);
operation(composite, "Remove", false, "child", component.Name);
operation(composite, "GetChild", false, "index", "int");
factory.CreateGeneralization(owner, component, composite);
for (var i = 0; i < leaves.length; i++) {
  operation(leaves[i], operationName, false);
  factory.CreateGeneralization(owner, component, leaves[i]);
}
var children = factory.CreateAssociation(owner, composite, component);
var whole = children.GetConnectionAt(0);
whole.Aggregation = 1;  // aggregate
whole.IsNavigable = false;
var parts = children.GetConnectionAt(1);
parts.Name = "children";
parts.Multiplicity = "0..*";
