/*
 * Builds one UML model, package by package, that exercises the C# constructs a generator has to
 * write. The small helpers put stereotypes and tagged values of the CSharp profile on elements,
 * and the long function below makes the elements through the model maker and links them. The
 * setters are const members, so the const handles used throughout still change the elements they
 * refer to. Order matters: a classifier must exist before it can serve as a type, base or
 * association end, and later sections reuse handles from earlier ones, as when Box takes Point and
 * Canvas's enumeration as field types.
 */
#include "addins/csharp/tests/construct_model.h"

#include "automation/generated/client/uml_association.h"
#include "automation/generated/client/uml_association_end.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_realization.h"

namespace MC = MORVANE::Client;

namespace {

// The profile name passed with each tag and each profile stereotype set here. Plain UML
// stereotypes such as "create" go through SetStereotype without it.
constexpr const char* CSharp = "CSharp";

// Writes true and has no way to write false, so an element that is not flagged simply has no value
// set for the tag.
void Flag(const MC::ExtensibleModel& element, const char* set, const char* tag)
{
    element.SetTaggedValueAsBoolean(CSharp, set, tag, true);
}

void Text(const MC::ExtensibleModel& element, const char* set, const char* tag, const char* value)
{
    element.SetTaggedValueAsString(CSharp, set, tag, value);
}

// The tag set and the tag share one name. Attributes, parameters and association ends all take the
// value this way, since each converts to the extensible base type.
void Dimension(const MC::ExtensibleModel& element, int count)
{
    element.SetTaggedValueAsInteger(CSharp, "CSharpDimension", "CSharpDimension", count);
}

// Models a property, event or indexer as an operation whose profile stereotype tells which of them
// it is. A false getter or setter leaves its tag unset. The type and parameters are left to the
// caller, who adds them to the returned operation.
MC::UMLOperation Accessor(const kit::TModelMaker& make, const MC::UMLClassifier& owner, const char* name,
    const char* stereotype, bool getter, bool setter)
{
    const MC::UMLOperation made = make.Operation(owner, name);
    made.SetStereotype2(CSharp, stereotype);
    if (getter)
        Flag(made, "CSharpOperation", "CSharpGetter");
    if (setter)
        Flag(made, "CSharpOperation", "CSharpSetter");
    return made;
}

} // namespace

void BuildConstructModel(const kit::TModelMaker& make, const MC::UMLProject& project)
{
    const MC::UMLPackage model = make.Package(project, "Model");
    const MC::UMLPackage geo = make.Package(model, "Geo");
    geo.SetDocumentation("Geometry.");
    const MC::UMLPackage util = make.Package(model, "Util");
    // The importer comes before the imported package: Geo imports Util.
    make.Import(model, geo, util);

    // Enumerations, with and without a base type and literal values.
    const MC::UMLEnumeration color = make.Enumeration(geo, "Color", { "Red", "Green", "Blue" });
    Text(color.GetLiteralAt(1), "CSharpEnumerationLiteral", "CShapEnumLiteralValue", "5");
    const MC::UMLEnumeration size = make.Enumeration(geo, "Size", { "Small", "Large" });
    Text(size, "CSharpEnumeration", "CSharpBasetype", "byte");
    // The edge case of an enumeration that has no literals.
    make.Enumeration(geo, "Empty", {});

    // Interfaces: one inherits another; an abstract operation, a property, an event, an indexer.
    const MC::UMLInterface drawable = make.Interface(geo, "IDrawable");
    make.Operation(drawable, "Draw").SetDocumentation("Draws it.");
    const MC::UMLInterface shapeInterface = make.Interface(geo, "IShape");
    // The parent comes before the child here: IShape inherits IDrawable. Realize takes the
    // opposite order, with the implementing class before the interface, so the two calls are easy
    // to mix up.
    make.Generalize(geo, drawable, shapeInterface);
    make.Result(make.Operation(shapeInterface, "Area"), "double");
    make.Parameter(make.Operation(shapeInterface, "Scale", 0, true), "factor", "double");
    make.Result(Accessor(make, shapeInterface, "Corners", "CSharpProperty", true, true), "int");
    make.Result(
        Accessor(make, shapeInterface, "Changed", "CSharpEvent", false, false), "System.EventHandler");
    // An indexer has no name of its own in C#, so the operation is called "this". The handle is
    // kept because both a result and an index parameter go on it.
    const MC::UMLOperation item = Accessor(make, shapeInterface, "this", "CSharpIndexer", true, false);
    make.Result(item, "int");
    make.Parameter(item, "i", "int");

    // An abstract class implementing the interface, with fields of every modifier.
    const MC::UMLClass shape = make.Class(geo, "Shape");
    // The property Sides below is abstract, and C# allows abstract members only in an abstract
    // class.
    shape.SetIsAbstract(true);
    // The line break inside the text makes this a documentation of two lines, unlike the one-line
    // texts elsewhere.
    shape.SetDocumentation("A shape.\r\nAny shape.");
    make.Realize(geo, shape, shapeInterface);
    make.Attribute(shape, "name", "string").SetDocumentation("Its name.");
    const MC::UMLAttribute count = make.Attribute(shape, "count", "int");
    // Class scope, frozen changeability and an initial value are combined on one field, so their
    // effects must work together in a single declaration.
    count.SetOwnerScope(MORVANE::skClassifier);
    count.SetChangeability(MORVANE::ckFrozen);
    count.SetInitialValue("0");
    // The type is given as the enumeration element itself, while the neighbouring fields give
    // theirs as text. Both ways of typing a field need to be covered.
    make.Attribute(shape, "color", color, 1);
    make.Attribute(shape, "tag", "char", 2);
    Flag(make.Attribute(shape, "ticks", "int", 2), "CSharpField", "CSharpVolatile");
    const MC::UMLAttribute sides = make.Attribute(shape, "MaxSides", "int");
    // A C# constant must have a value in its declaration, so the initial value belongs with the
    // const flag on the next line.
    sides.SetInitialValue("12");
    Flag(sides, "CSharpField", "CSharpConst");
    Dimension(make.Attribute(shape, "values", "int", 2), 2);
    // This field and the next carry the same internal flag and differ in the visibility argument,
    // 3 here and 1 there, so the flag is met in combination with two visibilities.
    Flag(make.Attribute(shape, "key", "string", 3), "CSharpClassMember", "CSharpInternal");
    Flag(make.Attribute(shape, "hint", "string", 1), "CSharpClassMember", "CSharpInternal");
    // An empty type name covers a field that has no type in the model.
    Flag(make.Attribute(shape, "raw", "", 2), "CSharpExtend", "CSharpUnsafe");
    make.Operation(shape, "Render", 0, true).SetDocumentation("Renders it.");
    const MC::UMLOperation describe = make.Operation(shape, "Describe");
    make.Result(describe, "string");
    // Circle has an operation with the same name, no parameters and the same result type, flagged
    // as an override. C# accepts that only if the base operation is virtual, abstract or itself an
    // override, so the two must be changed together.
    Flag(describe, "CSharpOperation", "CSharpVirtual");
    const MC::UMLOperation move = make.Operation(shape, "Move", 1);
    // The three parameters cover inout, out and a default value. The one with the default stands
    // last because C# requires optional parameters to follow the required ones.
    make.Parameter(move, "dx", "int", MORVANE::pdkInout);
    make.Parameter(move, "dy", "int", MORVANE::pdkOut);
    make.Parameter(move, "step", "int").SetDefaultValue("1");
    const MC::UMLOperation total = make.Operation(shape, "Total");
    total.SetOwnerScope(MORVANE::skClassifier);
    make.Result(total, "int");
    // A constructor is an operation marked with the UML stereotype "create", and the destructor
    // below is marked "destroy". Both have the same name, so the stereotype is what tells them
    // apart.
    const MC::UMLOperation shapeMaker = make.Operation(shape, "Shape", 1);
    shapeMaker.SetStereotype("create");
    make.Parameter(shapeMaker, "id", "int");
    make.Operation(shape, "Shape").SetStereotype("destroy");
    // The accessor helper has no argument for abstractness, so it is set on the returned
    // operation.
    const MC::UMLOperation abstractSides = Accessor(make, shape, "Sides", "CSharpProperty", true, false);
    abstractSides.SetIsAbstract(true);
    make.Result(abstractSides, "int");

    // A sealed class below it: overrides, a hiding field, operators, params, extern.
    const MC::UMLClass circle = make.Class(geo, "Circle");
    // A leaf class cannot be a base, so no later section may derive from Circle.
    circle.SetIsLeaf(true);
    make.Generalize(geo, shape, circle);
    make.Attribute(circle, "radius", "double", 2).SetInitialValue("1.0");
    // Shape already has a field called "name". The flag marks this one as hiding it on purpose, so
    // renaming either field would empty the case.
    Flag(make.Attribute(circle, "name", "string"), "CSharpExtend", "CSharpNew");
    const MC::UMLOperation circleMaker = make.Operation(circle, "Circle");
    circleMaker.SetStereotype("create");
    make.Parameter(circleMaker, "id", "int");
    // The one constructor made in Shape takes an id, so C# needs an explicit base call here. The
    // text "base(id)" refers to the parameter by name, and renaming that parameter would break it.
    Text(circleMaker, "CSharpOperation", "CSharpConstructorInitializer", "base(id)");
    const MC::UMLOperation overriding = make.Operation(circle, "Describe");
    make.Result(overriding, "string");
    Flag(overriding, "CSharpOperation", "CSharpOverride");
    const MC::UMLOperation plus = make.Operation(circle, "+");
    plus.SetStereotype2(CSharp, "CSharpOperator");
    // The type name is left empty and the type is then set to the Circle element. C# requires at
    // least one operand of an operator to be of the class that declares it.
    make.Parameter(plus, "a", "", MORVANE::pdkIn).SetType_(circle);
    make.Parameter(plus, "b", "", MORVANE::pdkIn).SetType_(circle);
    make.Result(plus, "").SetType_(circle);
    // A conversion operator has its target type as its name, so "double" with a parameter of type
    // Circle reads as Circle to double. No result is set because the name already holds it. The
    // implicit flag here and the explicit one below give the two forms.
    const MC::UMLOperation toDouble = make.Operation(circle, "double");
    toDouble.SetStereotype2(CSharp, "CSharpOperator");
    Flag(toDouble, "CSharpOperation", "CSharpImplicit");
    make.Parameter(toDouble, "c", "").SetType_(circle);
    const MC::UMLOperation toInt = make.Operation(circle, "int");
    toInt.SetStereotype2(CSharp, "CSharpOperator");
    Flag(toInt, "CSharpOperation", "CSharpExplicit");
    make.Parameter(toInt, "c", "").SetType_(circle);
    const MC::UMLOperation sum = make.Operation(circle, "Sum");
    make.Result(sum, "int");
    // C# wants a params parameter to come last, and it takes an array, hence the flag together
    // with dimension 1.
    const MC::UMLParameter values = make.Parameter(sum, "values", "int");
    Flag(values, "CSharpParameter", "CSharpParams");
    Dimension(values, 1);
    const MC::UMLOperation native = make.Operation(circle, "Native");
    native.SetOwnerScope(MORVANE::skClassifier);
    Flag(native, "CSharpOperation", "CSharpExtern");

    // A struct (its nested class is left out) and a delegate.
    const MC::UMLClass point = make.Class(geo, "Point");
    point.SetStereotype2(CSharp, "CSharpStruct");
    make.Attribute(point, "X", "double");
    make.Attribute(point, "Y", "double");
    make.Class(point, "Hidden");
    // The delegate takes its name from the operation, ShapeHandler, not from the class,
    // HandlerType. The names differ on purpose, so that using the wrong one shows, also in the
    // Canvas field typed by this class further down.
    const MC::UMLClass handler = make.Class(geo, "HandlerType");
    handler.SetStereotype2(CSharp, "CSharpDelegate");
    make.Parameter(make.Operation(handler, "ShapeHandler"), "sender", "object");

    // A class with association ends, nested types, accessors and events.
    const MC::UMLClass canvas = make.Class(geo, "Canvas");
    // Associate returns the association end, which stands for a field of Canvas. The dimension is
    // therefore set on the end, just as it is on an attribute.
    Dimension(make.Associate(geo, canvas, shape, "shapes", 2), 1);
    // An end without a name: there is no text from which a field name could be copied.
    make.Associate(geo, canvas, point, "", 2);
    // Canvas is associated with itself, and the end is both static and frozen, so one field
    // combines a self reference with two modifiers.
    const MC::UMLAssociationEnd registry = make.Associate(geo, canvas, canvas, "Registry", 0);
    Flag(registry, "CSharpExtend", "CSharpStatic");
    registry.SetChangeability(MORVANE::ckFrozen);
    make.Result(Accessor(make, canvas, "Width", "CSharpProperty", true, false), "int");
    const MC::UMLOperation click = Accessor(make, canvas, "Click", "CSharpEvent", false, false);
    make.Result(click, "System.EventHandler");
    // Click is flagged with both add and remove, while Resized below has neither. The pair covers
    // an event with accessors and one without.
    Flag(click, "CSharpOperation", "CSharpAdd");
    Flag(click, "CSharpOperation", "CSharpRemove");
    make.Result(Accessor(make, canvas, "Resized", "CSharpEvent", false, false), "System.EventHandler");
    const MC::UMLOperation cell = Accessor(make, canvas, "this", "CSharpIndexer", true, true);
    make.Result(cell, "").SetType_(shape);
    make.Parameter(cell, "i", "int");
    // The owner passed is the class Canvas instead of a package, and that is what makes this and
    // the following types nested.
    make.Operation(make.Class(canvas, "Layer"), "Clear");
    const MC::UMLClass slot = make.Class(canvas, "Slot");
    slot.SetStereotype2(CSharp, "CSharpStruct");
    make.Attribute(slot, "index", "int");
    const MC::UMLClass painter = make.Class(canvas, "PainterType");
    painter.SetStereotype2(CSharp, "CSharpDelegate");
    make.Parameter(make.Operation(painter, "Painter"), "target", "").SetType_(canvas);
    // The handle is kept because Box, in another package, uses this nested enumeration as a field
    // type. The nested class of Point has the same simple name, so the owner is needed to tell
    // them apart.
    const MC::UMLEnumeration hidden = make.Enumeration(canvas, "Hidden", { "A" });
    make.Parameter(make.Operation(make.Interface(canvas, "IListener"), "Heard"), "kind", "").SetType_(hidden);

    // A namespace inside a namespace; a class importing another namespace; an interface
    // reached twice.
    const MC::UMLPackage sub = make.Package(geo, "Sub");
    const MC::UMLClass box = make.Class(sub, "Box");
    // Here the importer is a class, and on the next line it is the package that holds the class.
    // Box thus has Geo through its own import and Util through that of Sub.
    make.Import(sub, box, geo);
    make.Import(model, sub, util);
    make.Attribute(box, "corner", point);
    // The type is given as text, and the class Helper is made only further down, in Util.
    make.Attribute(box, "helper", "Helper");
    make.Attribute(box, "hidden", hidden);
    const MC::UMLInterface first = make.Interface(sub, "IFirst");
    make.Operation(first, "One");
    const MC::UMLInterface second = make.Interface(sub, "ISecond");
    make.Generalize(sub, first, second);
    make.Result(make.Operation(second, "Two"), "bool");
    const MC::UMLClass both = make.Class(sub, "Both");
    // IFirst is reached directly and again through ISecond, which inherits it. The derived
    // interface is realized first, so the direct one comes when it has already been met once.
    make.Realize(sub, both, second);
    make.Realize(sub, both, first);
    make.Operation(both, "One");

    const MC::UMLClass helper = make.Class(util, "Helper");
    const MC::UMLOperation helperName = make.Operation(helper, "Name");
    helperName.SetOwnerScope(MORVANE::skClassifier);
    make.Result(helperName, "string");

    // A field typed by a delegate class: the delegate's name.
    make.Attribute(canvas, "onShape", handler);

    // Packages that use each other's classifiers: bases, a realized interface, an enumeration, a
    // class nested in another used from outside it, results, parameters and association ends of
    // either, a composite whose part navigates back to its whole; a class named like a
    // namespace, which hides it in its own; members and a namespace named like C# keywords.
    const MC::UMLPackage probe = make.Package(model, "Probe");
    const MC::UMLPackage a = make.Package(probe, "A");
    const MC::UMLPackage b = make.Package(probe, "B");
    const MC::UMLPackage c = make.Package(probe, "C");
    // "internal" is a C# keyword, so it can be an identifier only when written as @internal. The
    // class Gear inside makes other packages name this namespace.
    const MC::UMLPackage reserved = make.Package(probe, "internal");
    // The literal "default" is a C# keyword too, this time as an enumeration member.
    const MC::UMLEnumeration fuel = make.Enumeration(a, "Fuel", { "Petrol", "default" });
    const MC::UMLInterface driveable = make.Interface(a, "IDriveable");
    make.Parameter(make.Operation(driveable, "Drive"), "km", "int");
    make.Result(make.Operation(driveable, "Tank"), "").SetType_(fuel);
    const MC::UMLClass vehicle = make.Class(a, "Vehicle");
    vehicle.SetIsAbstract(true);
    // Part is nested in Vehicle and used in three places: as a field and in operations of Vehicle
    // itself, and as the type of a field of Car, which lies in another package.
    const MC::UMLClass part = make.Class(vehicle, "Part");
    make.Attribute(part, "weight", "int");
    make.Attribute(vehicle, "spare", part);
    make.Result(make.Operation(vehicle, "FirstPart"), "").SetType_(part);
    make.Parameter(make.Operation(vehicle, "Inspect", 0, true), "part", "").SetType_(part);
    const MC::UMLClass gear = make.Class(reserved, "Gear");
    const MC::UMLClass car = make.Class(b, "Car");
    // The base class, the realized interface and the enumeration all live in A, so B depends on A
    // in three different ways.
    make.Generalize(b, vehicle, car);
    make.Realize(b, car, driveable);
    make.Attribute(car, "fuel", fuel);
    make.Attribute(car, "wheel", part);
    make.Attribute(car, "gear", gear);
    // The next lines use the keywords base, object, event and params as names of fields, an
    // operation and parameters. The field "object" has the type Fuel, so its name must not be
    // taken for the type object.
    make.Attribute(car, "base", "int");
    make.Attribute(car, "object", fuel);
    const MC::UMLOperation refuel = make.Operation(car, "Refuel");
    make.Parameter(refuel, "other", "").SetType_(vehicle);
    make.Result(refuel, "").SetType_(fuel);
    const MC::UMLOperation happen = make.Operation(car, "event");
    make.Parameter(happen, "object", "string");
    make.Parameter(happen, "params", "", MORVANE::pdkOut).SetType_(gear);
    const MC::UMLClass order = make.Class(b, "Order");
    const MC::UMLClass line = make.Class(a, "Line");
    // Compose takes the whole before the part and returns the end at the part, the one named
    // "lines". Order in B thereby refers to Line in A.
    const MC::UMLAssociationEnd lines = make.Compose(b, order, line, "lines");
    Dimension(lines, 1);
    // The opposite end is made navigable, so Line also refers back to Order. With that, A depends
    // on B as well as B on A. The end is named with another keyword.
    const MC::UMLAssociationEnd whole = lines.GetOtherSide();
    whole.SetIsNavigable(true);
    whole.SetName("class");
    // Reverse engineering renames a class whose name its namespace holds already; its
    // constructor and destructor keep the name they were read with.
    const MC::UMLClass renamed = make.Class(b, "OrderEvaluatorTests_1");
    // The operation is named OrderEvaluatorTests while its class is OrderEvaluatorTests_1. The
    // stereotype must therefore decide that it is a constructor, because comparing names would
    // fail.
    const MC::UMLOperation renamedMaker = make.Operation(renamed, "OrderEvaluatorTests");
    renamedMaker.SetStereotype("create");
    make.Parameter(renamedMaker, "order", "").SetType_(order);
    make.Operation(renamed, "OrderEvaluatorTests").SetStereotype("destroy");
    // Inside namespace C the simple name A now means this class and not the namespace Probe.A.
    // Truck needs Vehicle as its base and Line as a field type from that namespace, so a reference
    // starting with just "A." would not reach them.
    make.Class(c, "A");
    const MC::UMLClass truck = make.Class(c, "Truck");
    make.Generalize(c, vehicle, truck);
    make.Attribute(truck, "load", line);

    // Classes of one name in two packages: each is meant where it is named.
    const MC::UMLPackage dup = make.Package(model, "Dup");
    const MC::UMLPackage p1 = make.Package(dup, "P1");
    const MC::UMLPackage p2 = make.Package(dup, "P2");
    const MC::UMLClass item1 = make.Class(p1, "Item");
    const MC::UMLClass item2 = make.Class(p2, "Item");
    // Within P2 the bare name Item means the class of P2. This field must therefore name the one
    // in P1 by more than its simple name, while the next field refers to its own class.
    make.Attribute(item2, "other", item1);
    make.Attribute(item2, "next", item2);
    const MC::UMLClass user = make.Class(p2, "User");
    make.Attribute(user, "first", item1);
    make.Attribute(user, "second", item2);
    // The same choice between the two classes has to hold for a result type, not just for fields.
    make.Result(make.Operation(user, "Take"), "").SetType_(item1);

    // A class directly in the base package: no namespace.
    const MC::UMLClass program = make.Class(model, "Program");
    program.SetDocumentation("The entry.");
    make.Operation(program, "Run").SetOwnerScope(MORVANE::skClassifier);
}
