// Adapter: the target's request, realized by the adapter, which reaches the adaptee either by
// holding it (object form) or by inheriting from it (class form).
function operation(owner, name, isAbstract) {
  var op = factory.CreateOperation(owner);
  op.Name = name;
  op.IsAbstract = isAbstract;
  return op;
}

operation(target, requestName, true);
operation(adaptee, specificRequestName, false);
operation(adapter, requestName, false);
factory.CreateRealization(owner, adapter, target);
if (form == "Class") {
  factory.CreateGeneralization(owner, adaptee, adapter);
} else {
  var association = factory.CreateAssociation(owner, adapter, adaptee);
  var held = association.GetConnectionAt(1);
  held.Name = "adaptee";
  held.Multiplicity = "1";
  association.GetConnectionAt(0).IsNavigable = false;
}
