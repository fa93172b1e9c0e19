// Observer: the subject's attach, detach and notify, the observer interface with its update,
// the concrete observers realizing it, and the subject's association to its observers.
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

operation(subject, "Attach", false, "observer", observer.Name);
operation(subject, "Detach", false, "observer", observer.Name);
operation(subject, "Notify", false);
operation(observer, updateName, true, "subject", subject.Name);
for (var i = 0; i < concreteObservers.length; i++) {
  operation(concreteObservers[i], updateName, false, "subject", subject.Name);
  factory.CreateRealization(owner, concreteObservers[i], observer);
}
var observers = factory.CreateAssociation(owner, subject, observer);
observers.GetConnectionAt(0).IsNavigable = false;
var end = observers.GetConnectionAt(1);
end.Name = "observers";
end.Multiplicity = "0..*";
