// Singleton: the instance attribute, the access operation and the private constructor.
var instance = factory.CreateAttribute(singleton);
instance.Name = instanceName;
instance.TypeExpression = singleton.Name;
instance.OwnerScope = 1;   // classifier scope
instance.Visibility = 2;   // private

var accessor = factory.CreateOperation(singleton);
accessor.Name = accessorName;
accessor.OwnerScope = 1;
if (guarded)
  accessor.Concurrency = 1; // guarded
var result = factory.CreateParameter(accessor);
result.DirectionKind = 3;  // return
result.TypeExpression = singleton.Name;

var constructor = factory.CreateOperation(singleton);
constructor.Name = singleton.Name;
constructor.Visibility = 2;
