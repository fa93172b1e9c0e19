// Observer: the subject's attach, detach and notify, the observer interface with its update,
// the concrete observers realizing it, and the subject's association to its observers.
// Elements bound by name keep what they already have: applied again, nothing is doubled.
function operation(owner, name, isAbstract, parameterName, parameterType) {
  for (var i = 0; i < owner.GetOperationCount(); i++)
    if (owner.GetOperationAt(i).Name == name)
      return owner.GetOperationAt(i);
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

operation(subject, "Attach", false, "observer", observer.Name);
operation(subject, "Detach", false, "observer", observer.Name);
operation(subject, "Notify", false);
operation(observer, updateName, true, "subject", subject.Name);
for (var i = 0; i < concreteObservers.length; i++) {
  operation(concreteObservers[i], updateName, false, "subject", subject.Name);
  if (!hasDependency(concreteObservers[i], observer, "UMLRealization"))
    factory.CreateRealization(owner, concreteObservers[i], observer);
}
if (!findAssociation(subject, observer)) {
  var observers = factory.CreateAssociation(owner, subject, observer);
  observers.GetConnectionAt(0).IsNavigable = false;
  var end = observers.GetConnectionAt(1);
  end.Name = "observers";
  end.Multiplicity = "0..*";
}
