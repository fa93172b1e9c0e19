// Strategy: the context holding one strategy, the strategy interface and its realizations.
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

operation(context, contextOperationName, false);
operation(strategy, algorithmName, true);
for (var i = 0; i < concreteStrategies.length; i++) {
  operation(concreteStrategies[i], algorithmName, false);
  if (!hasDependency(concreteStrategies[i], strategy, "UMLRealization"))
    factory.CreateRealization(owner, concreteStrategies[i], strategy);
}
if (!findAssociation(context, strategy)) {
  var uses = factory.CreateAssociation(owner, context, strategy);
  var whole = uses.GetConnectionAt(0);
  whole.Aggregation = 1;
  whole.IsNavigable = false;
  var held = uses.GetConnectionAt(1);
  held.Name = "strategy";
  held.Multiplicity = "1";
}
