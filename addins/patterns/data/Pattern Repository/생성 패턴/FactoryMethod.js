// Factory Method: the abstract creator, its subclass, the product and its realisation.
// Elements bound by name keep what they already have: applied again, nothing is doubled.
function factoryMethod(owner, isAbstract) {
  for (var i = 0; i < owner.GetOperationCount(); i++)
    if (owner.GetOperationAt(i).Name == factoryMethodName)
      return owner.GetOperationAt(i);
  var op = factory.CreateOperation(owner);
  op.Name = factoryMethodName;
  op.IsAbstract = isAbstract;
  var result = factory.CreateParameter(op);
  result.DirectionKind = 3;
  result.TypeExpression = product.Name;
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

creator.IsAbstract = true;
factoryMethod(creator, true);
factoryMethod(concreteCreator, false);
if (!hasGeneralization(creator, concreteCreator))
  factory.CreateGeneralization(owner, creator, concreteCreator);
if (!hasDependency(concreteProduct, product, "UMLRealization"))
  factory.CreateRealization(owner, concreteProduct, product);
if (!hasDependency(concreteCreator, concreteProduct, "UMLDependency"))
  factory.CreateDependency(owner, concreteCreator, concreteProduct);
