// Adapter: the target's request, realized by the adapter, which reaches the adaptee either by
// holding it (object form) or by inheriting from it (class form).
// Elements bound by name keep what they already have: applied again, nothing is doubled.
function operation(owner, name, isAbstract) {
  for (var i = 0; i < owner.GetOperationCount(); i++)
    if (owner.GetOperationAt(i).Name == name)
      return owner.GetOperationAt(i);
  var op = factory.CreateOperation(owner);
  op.Name = name;
  op.IsAbstract = isAbstract;
  return op;
}

function hasDependency(client, supplier, kind) {
  for (var i = 0; i < client.GetClientDependencyCount(); i++) {
    var dependency = client.GetClientDependencyAt(i);
    if (dependency.Supplier === supplier && dependency.IsKindOf(kind))
      return true;
  }
  return false;
}

function hasGeneralization(parent, child) {
  for (var i = 0; i < child.GetGeneralizationCount(); i++)
    if (child.GetGeneralizationAt(i).Parent === parent)
      return true;
  return false;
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

operation(target, requestName, true);
operation(adaptee, specificRequestName, false);
operation(adapter, requestName, false);
if (!hasDependency(adapter, target, "UMLRealization"))
  factory.CreateRealization(owner, adapter, target);
if (form == "Class") {
  if (!hasGeneralization(adaptee, adapter))
    factory.CreateGeneralization(owner, adaptee, adapter);
} else if (!findAssociation(adapter, adaptee)) {
  var association = factory.CreateAssociation(owner, adapter, adaptee);
  var held = association.GetConnectionAt(1);
  held.Name = "adaptee";
  held.Multiplicity = "1";
  association.GetConnectionAt(0).IsNavigable = false;
}
