// Singleton: the instance attribute, the access operation and the private constructor.
// A class bound by name keeps what it already has: applied again, nothing is doubled.
function findAttribute(owner, name) {
  for (var i = 0; i < owner.GetAttributeCount(); i++)
    if (owner.GetAttributeAt(i).Name == name)
      return owner.GetAttributeAt(i);
  return null;
}

function findOperation(owner, name) {
  for (var i = 0; i < owner.GetOperationCount(); i++)
    if (owner.GetOperationAt(i).Name == name)
      return owner.GetOperationAt(i);
  return null;
}

if (!findAttribute(singleton, instanceName)) {
  var instance = factory.CreateAttribute(singleton);
  instance.Name = instanceName;
  instance.TypeExpression = singleton.Name;
  instance.OwnerScope = 1;   // classifier scope
  instance.Visibility = 2;   // private
}

if (!findOperation(singleton, accessorName)) {
  var accessor = factory.CreateOperation(singleton);
  accessor.Name = accessorName;
  accessor.OwnerScope = 1;
  if (guarded)
    accessor.Concurrency = 1; // guarded
  var result = factory.CreateParameter(accessor);
  result.DirectionKind = 3;  // return
  result.TypeExpression = singleton.Name;
}

if (!findOperation(singleton, singleton.Name)) {
  var constructor = factory.CreateOperation(singleton);
  constructor.Name = singleton.Name;
  constructor.Visibility = 2;
}
