// Strategy: the context holding one strategy, the strategy interface and its realizations.
function operation(owner, name, isAbstract) {
  var op = factory.CreateOperation(owner);
  op.Name = name;
  op.IsAbstract = isAbstract;
  return op;
}

operation(context, contextOperationName, false);
operation(strategy, algorithmName, true);
for (var i = 0; i < concreteStrategies.length; i++) {
  operation(concreteStrategies[i], algorithmName, false);
  factory.CreateRealization(owner, concreteStrategies[i], strategy);
}
var uses = factory.CreateAssociation(owner, context, strategy);
var whole = uses.GetConnectionAt(0);
whole.Aggregation = 1;
whole.IsNavigable = false;
var held = uses.GetConnectionAt(1);
held.Name = "strategy";
held.Multiplicity = "1";
