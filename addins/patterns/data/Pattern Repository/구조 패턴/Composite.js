// Composite: the abstract component, the composite holding its children, and the leaves.
// Elements bound by name keep what they already have: applied again, nothing is doubled.
function findOperation(owner, name) {
  for (var i = 0; i < owner.GetOperationCount(); i++)
    if (owner.GetOperationAt(i).Name == name)
      return owner.GetOperationAt(i);
  return null;
}

function operation(owner, name, isAbstract, parameterName, parameterType) {
  var op = findOperation(owner, name);
  if (op)
    return op;
  op = factory.CreateOperation(owner);
  op.Name = name;
  op.IsAbstract = isAbstract;
  if (parameterName) {
    var p = factory.CreateParameter(op);
    p.Name = parameterName;
    p.TypeExpression = parameterType;
  }
  return op;
}

function generalize(parent, child) {
  for (var i = 0; i < child.GetGeneralizationCount(); i++)
    if (child.GetGeneralizationAt(i).Parent === parent)
      return;
  factory.CreateGeneralization(owner, parent, child);
}

function findAssociation(a, b) {
  for (var i = 0; i < a.GetAssociationCount(); i++) {
    var association = a.GetAssociationAt(i).Association;
    if (association.GetConnectionCount() != 2)
      continue;
    var first = association.GetConnectionAt(0).Participant;
    var second = association.GetConnectionAt(1).Participant;
    if ((first === a && second === b) || (first === b && second === a))
      return association;
  }
  return null;
}

component.IsAbstract = true;
operation(component, operationName, true);
operation(composite, operationName, false);
operation(composite, "Add", false, "child", component.Name);
operation(composite, "Remove", false, "child", component.Name);
operation(composite, "GetChild", false, "index", "int");
generalize(component, composite);
for (var i = 0; i < leaves.length; i++) {
  operation(leaves[i], operationName, false);
  generalize(component, leaves[i]);
}
if (!findAssociation(composite, component)) {
  var children = factory.CreateAssociation(owner, composite, component);
  var whole = children.GetConnectionAt(0);
  whole.Aggregation = 1;  // aggregate
  whole.IsNavigable = false;
  var parts = children.GetConnectionAt(1);
  parts.Name = "children";
  parts.Multiplicity = "0..*";
}
