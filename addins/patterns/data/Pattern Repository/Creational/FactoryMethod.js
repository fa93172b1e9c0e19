// Factory Method: the abstract creator, its subclass, the product and its realisation.
function factoryMethod(owner, isAbstract) {
  var op = factory.CreateOperation(owner);
  op.Name = factoryMethodName;
  op.IsAbstract = isAbstract;
  var result = factory.CreateParameter(op);
  result.DirectionKind = 3;
  result.TypeExpression = product.Name;
  return op;
}

creator.IsAbstract = true;
factoryMethod(creator, true);
factoryMethod(concreteCreator, false);
factory.CreateGeneralization(owner, creator, concreteCreator);
factory.CreateRealization(owner, concreteProduct, product);
factory.CreateDependency(owner, concreteCreator, concreteProduct);
