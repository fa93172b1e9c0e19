/*
 * Fills a project with a fixed tree of packages, classifiers and relationships that exercises C++
 * constructs. One function does the building in a straight line: it creates an element through the
 * maker, keeps the returned handle, then adds stereotypes, tagged values and types to it. Order
 * matters, because a classifier must exist before another element can be typed by it, derive from
 * it or be associated with it. Two small helpers set boolean and string tags under one shared
 * profile name. The last part runs only when the Microsoft and managed constructs are asked for.
 */
#include "addins/cpp/tests/construct_model.h"

#include "automation/generated/client/uml_association.h"
#include "automation/generated/client/uml_association_end.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_realization.h"
#include "automation/generated/client/uml_template_parameter.h"

namespace MC = MORVANE::Client;

namespace {

// The profile name given to the tagged value setters and to SetStereotype2. The tag sets whose
// names begin with VCpp are addressed under this same profile, not one of their own.
constexpr const char* Cpp = "Cpp";

// Takes the base type ExtensibleModel, so classes, operations, parameters and association ends can
// all be passed. It can only switch a tag on; a tag that should be false is simply left unset.
void Flag(const MC::ExtensibleModel& element, const char* set, const char* tag)
{
    element.SetTaggedValueAsBoolean(Cpp, set, tag, true);
}

void Text(const MC::ExtensibleModel& element, const char* set, const char* tag, const char* value)
{
    element.SetTaggedValueAsString(Cpp, set, tag, value);
}

} // namespace

// The project is a const reference, yet the model grows through it: these objects are handles, and
// their setters can be called on const handles, which is why the locals below are const too.
void BuildConstructModel(const kit::TModelMaker& make, const MC::UMLProject& project, bool msAndManaged)
{
    const MC::UMLPackage model = make.Package(project, "Model");
    const MC::UMLPackage geo = make.Package(model, "Geo");

    const MC::UMLEnumeration color = make.Enumeration(geo, "Color", { "Red", "Green", "Blue" });
    // Indexes count from zero, so this picks Green, the second literal. Reordering the list above
    // would move the explicit 5 to another literal.
    Text(color.GetLiteralAt(1), "CppEnumLiteral", "CppEnumLiteralValue", "5");

    const MC::UMLInterface shapeInterface = make.Interface(geo, "IShape");
    make.Operation(shapeInterface, "draw");
    make.Result(make.Operation(shapeInterface, "area", 0, true), "double");

    const MC::UMLClass shape = make.Class(geo, "Shape");
    shape.SetIsAbstract(true);
    make.Attribute(shape, "name", "std::string");
    make.Attribute(shape, "color", color, 1);
    // Classifier scope, frozen changeability and an initial value are combined on one attribute,
    // the model's form of a static constant that starts at 0.
    const MC::UMLAttribute count = make.Attribute(shape, "count", "int", 2);
    count.SetOwnerScope(MORVANE::skClassifier);
    count.SetChangeability(MORVANE::ckFrozen);
    count.SetInitialValue("0");
    make.Attribute(shape, "tag", "char", 3);
    // The attribute's type is Shape itself. C++ does not allow a class to hold a member of its own
    // type by value, so the pointer tag is needed for the declaration to be valid.
    Text(make.Attribute(shape, "next", shape, 2), "CppPointer", "CppPointer", "*");
    // The width is an integer tag, so neither helper fits. Three bits of an unsigned field hold 0
    // to 7.
    make.Attribute(shape, "flags", "unsigned", 2)
        .SetTaggedValueAsInteger(Cpp, "CppBitField", "CppBitField", 3);
    Flag(make.Attribute(shape, "cache", "int", 2), "CppMemberData", "CppMutable");
    Flag(make.Attribute(shape, "ticks", "int", 2), "CppMemberData", "CppVolatile");
    const MC::UMLOperation move = make.Operation(shape, "move");
    make.Parameter(move, "dx", "int");
    // Only the last parameter has a default, as C++ requires defaults to trail: move(1) would mean
    // dx = 1, dy = 0.
    make.Parameter(move, "dy", "int").SetDefaultValue("0");
    make.Result(make.Operation(shape, "area", 0, true), "double");
    const MC::UMLOperation describe = make.Operation(shape, "describe");
    make.Result(describe, "std::string");
    Flag(describe, "CppConst", "CppConst");
    Flag(describe, "CppVirtual", "CppVirtual");
    // The owner is Shape, not the package, which makes this a nested enumeration, in contrast to
    // Color.
    make.Enumeration(shape, "Kind", { "Round", "Angular" }).SetVisibility(MORVANE::vkPrivate);

    const MC::UMLClass point = make.Class(geo, "Point");
    point.SetStereotype2(Cpp, "CppStruct");
    make.Attribute(point, "x", "double");
    make.Attribute(point, "y", "double");

    const MC::UMLClass circle = make.Class(geo, "Circle");
    // Generalize takes the parent before the child, while Realize on the next step takes the class
    // before the interface. Swapping either pair reverses the relationship.
    make.Generalize(geo, shape, circle);
    make.Realize(geo, circle, shapeInterface);
    make.Operation(circle, "draw");
    make.Attribute(circle, "radius", "double", 2).SetInitialValue("1.0");
    make.Compose(geo, circle, point, "center", 2);

    // A virtual base.
    const MC::UMLClass square = make.Class(geo, "Square");
    make.Generalize(geo, shape, square);
    // Index 0 is valid because the preceding call has just given Square its single generalization.
    // The virtual tag belongs to that relationship and not to either class.
    Flag(square.GetGeneralizationAt(0), "CppVirtual", "CppVirtual");

    const MC::UMLClass canvas = make.Class(geo, "Canvas");
    make.Associate(geo, canvas, shape, "shapes");
    // Back again: the two headers include each other.
    make.Associate(geo, shape, canvas, "owner", 1);
    const MC::UMLOperation add = make.Operation(canvas, "add");
    const MC::UMLParameter added = make.Parameter(add, "shape", "");
    // SetType_ links the parameter to the Shape element itself instead of to a type spelled as
    // text. Shape is abstract, so C++ could not accept it by value, hence the pointer tag that
    // follows.
    added.SetType_(shape);
    Text(added, "CppPointer", "CppPointer", "*");
    make.Parameter(make.Operation(canvas, "fill"), "value", "");
    // A constructor and a destructor whose operations are named otherwise.
    const MC::UMLOperation init = make.Operation(canvas, "Init");
    init.SetStereotype("create");
    make.Parameter(init, "capacity", "int");
    make.Operation(canvas, "Finish").SetStereotype("destroy");
    make.Parameter(make.Operation(canvas, "bounds"), "box", "Point", MORVANE::pdkOut).SetType_(point);
    const MC::UMLOperation total = make.Operation(canvas, "total");
    total.SetOwnerScope(MORVANE::skClassifier);
    make.Result(total, "int");
    Flag(make.Operation(canvas, "size", 1), "CppMemberFunction", "CppInline");
    const MC::UMLParameter first = make.Result(make.Operation(canvas, "first"), "");
    first.SetType_(shape);
    Text(first, "CppPointer", "CppPointer", "*");
    // An association end's own keywords.
    const MC::UMLAssociationEnd origin = make.Associate(geo, canvas, point, "origin", 2);
    origin.SetChangeability(MORVANE::ckFrozen);
    Flag(origin, "CppMemberData", "CppVolatile");

    const MC::UMLClass number = make.Class(geo, "Number");
    number.SetStereotype2(Cpp, "CppUnion");
    make.Attribute(number, "i", "int");
    make.Attribute(number, "f", "float");

    make.Class(geo, "Alias").SetStereotype2(Cpp, "CppTypedef");

    const MC::UMLClass widget = make.Class(geo, "Widget");
    // Constructor and destructor share the class name here, with no tilde on the second. The
    // stereotypes "create" and "destroy" are what tell them apart.
    make.Operation(widget, "Widget").SetStereotype("create");
    const MC::UMLOperation destructor = make.Operation(widget, "Widget");
    destructor.SetStereotype("destroy");
    Flag(destructor, "CppVirtual", "CppVirtual");
    // The name is the bare symbol; the stereotype marks the operation as an operator. The const
    // tag here concerns the operation, and the one on "other" below concerns the parameter.
    const MC::UMLOperation equals = make.Operation(widget, "==");
    equals.SetStereotype2(Cpp, "CppOperator");
    Flag(equals, "CppConst", "CppConst");
    make.Result(equals, "bool");
    const MC::UMLParameter other = make.Parameter(equals, "other", "", MORVANE::pdkInout);
    other.SetType_(widget);
    Flag(other, "CppConst", "CppConst");
    const MC::UMLOperation macro = make.Operation(widget, "DECLARE_WIDGET");
    macro.SetStereotype2(Cpp, "CppMacro");
    make.Parameter(macro, "a", "int");
    make.Parameter(macro, "b", "int");

    const MC::UMLClass base = make.Class(geo, "Base");
    make.Operation(base, "run", 0, true);

    const MC::UMLPackage sub = make.Package(geo, "Sub");
    const MC::UMLClass box = make.Class(sub, "Box");
    // Members below refer to T by its spelling, since they are given the text "T" as their type.
    // Renaming the parameter means changing those strings as well.
    make.TemplateParameter(box, "T", "Type");
    make.TemplateParameter(box, "N", "Integer");
    make.TemplateParameter(box, "A", "");
    Text(make.Attribute(box, "items", "T", 2), "CppPointer", "CppPointer", "*");
    const MC::UMLOperation get = make.Operation(box, "get");
    make.Result(get, "T");
    Flag(get, "CppConst", "CppConst");
    // T() value-initializes, so the default also suits built-in types: for int it gives 0.
    make.Parameter(make.Operation(box, "put"), "value", "T").SetDefaultValue("T()");
    const MC::UMLOperation convert = make.Operation(box, "convert");
    // U is introduced only by this header text and is no template parameter of Box. The result and
    // the parameter below repeat the name, so the three must change together.
    Text(convert, "CppMemberFunction", "CppFunctionTemplate", "template <class U>");
    make.Result(convert, "U");
    make.Parameter(convert, "u", "U");
    const MC::UMLClass inner = make.Class(box, "Inner");
    make.Operation(inner, "g");
    // Named outside the class, a template and the classes nested in it take their arguments.
    make.Result(make.Operation(box, "self"), "").SetType_(box);
    make.Result(make.Operation(box, "firstInner"), "").SetType_(inner);
    make.Parameter(make.Operation(box, "swap"), "other", "").SetType_(box);

    // Packages that use each other's classifiers: bases, a realized interface, an enumeration,
    // a class nested in another used from outside it, results and parameters of either, and
    // two classes pointing at each other across the packages.
    const MC::UMLPackage probe = make.Package(model, "Probe");
    // Both packages share one parent and are created before their contents, so classifiers can be
    // placed in either one as the relationships need.
    const MC::UMLPackage a = make.Package(probe, "A");
    const MC::UMLPackage b = make.Package(probe, "B");
    const MC::UMLEnumeration fuel = make.Enumeration(a, "Fuel", { "Petrol", "Diesel" });
    const MC::UMLInterface driveable = make.Interface(a, "IDriveable");
    make.Parameter(make.Operation(driveable, "drive"), "km", "int");
    make.Result(make.Operation(driveable, "tank"), "").SetType_(fuel);
    const MC::UMLClass vehicle = make.Class(a, "Vehicle");
    const MC::UMLClass part = make.Class(vehicle, "Part");
    make.Attribute(part, "weight", "int");
    make.Attribute(vehicle, "spare", part);
    make.Result(make.Operation(vehicle, "firstPart"), "").SetType_(part);
    const MC::UMLClass car = make.Class(b, "Car");
    make.Generalize(b, vehicle, car);
    make.Realize(b, car, driveable);
    make.Attribute(car, "fuel", fuel);
    // Part is nested in Vehicle, and C++ cannot forward declare a nested class from outside its
    // enclosing class. Holding one by value therefore needs the full definition of Vehicle.
    make.Attribute(car, "wheel", part);
    const MC::UMLOperation refuel = make.Operation(car, "refuel");
    make.Parameter(refuel, "other", "").SetType_(vehicle);
    make.Result(refuel, "").SetType_(fuel);
    const MC::UMLClass driver = make.Class(b, "Driver");
    make.Associate(b, driver, vehicle, "vehicle");
    // The first argument is the package that owns the association, so B owns this one too although
    // it starts at Vehicle in A. It makes A refer to B, closing the circle between the packages.
    make.Associate(b, vehicle, driver, "driver", 1);
    const MC::UMLClass garage = make.Class(b, "Garage");
    make.TemplateParameter(garage, "T", "Type");
    make.Attribute(garage, "spare", part);
    make.Parameter(make.Operation(garage, "park"), "car", "").SetType_(car);

    // A composite whose part navigates back to its whole, and classes named in Korean that one
    // class holds both of.
    const MC::UMLPackage shop = make.Package(model, "Shop");
    const MC::UMLClass order = make.Class(shop, "Order");
    const MC::UMLClass line = make.Class(shop, "Line");
    // Compose returns the part's end, named "lines". Its other side is the end at Order, which is
    // then made navigable and named so that Line can reach its whole.
    const MC::UMLAssociationEnd whole = make.Compose(shop, order, line, "lines").GetOtherSide();
    whole.SetIsNavigable(true);
    whole.SetName("order");
    make.Result(make.Operation(line, "owner"), "").SetType_(order);
    const MC::UMLClass card = make.Class(shop, "카드결제");
    // Korean names are used for classes, an operation and attributes, so non-ASCII text reaches
    // each of those kinds of element.
    make.Operation(card, "승인");
    const MC::UMLClass cart = make.Class(shop, "장바구니");
    make.Attribute(cart, "합계", "int");
    const MC::UMLClass sheet = make.Class(shop, "주문서");
    make.Attribute(sheet, "결제", card);
    make.Attribute(sheet, "바구니", cart);

    // Two classes of one name in two packages, the second holding the first; in one folder the
    // second is refused, in folders of their packages both are written.
    const MC::UMLPackage dup = make.Package(model, "Dup");
    const MC::UMLClass item = make.Class(make.Package(dup, "P1"), "Item");
    make.Attribute(item, "weight", "int");
    const MC::UMLClass sameNamed = make.Class(make.Package(dup, "P2"), "Item");
    // The type is set from the handle of the first Item. The text "Item" alone could not tell
    // which of the two classes is meant.
    make.Attribute(sameNamed, "other", item);
    make.Parameter(make.Operation(sameNamed, "take"), "from", "").SetType_(item);

    // What was built above is the same for both values of the flag; the rest only adds to Geo. A
    // construct placed below this point is absent from the plain model.
    if (!msAndManaged)
        return;
    const MC::UMLClass handler = make.Class(geo, "Handler");
    // The delegate stereotype is put on a class here and on an operation, Fire, further down, so
    // both forms are present.
    handler.SetStereotype2(Cpp, "CppDelegate");
    make.Parameter(make.Operation(handler, "Invoke"), "x", "int");
    const MC::UMLClass managed = make.Class(geo, "Managed");
    Flag(managed, "VCppGc", "Cpp__Gc");
    managed.SetIsLeaf(true);
    Flag(make.Attribute(managed, "changed", "EventHandler"), "VCppEvent", "Cpp__Event");
    Flag(make.Attribute(managed, "handle", "int", 2), "VCppW64", "Cpp__W64");
    Flag(make.Operation(managed, "get_Size"), "VCppMemberFunction", "Cpp__Property");
    Flag(make.Operation(managed, "quick"), "VCppMemberFunction", "Cpp__Fastcall");
    Flag(make.Operation(managed, "call"), "VCppMemberFunction", "Cpp__Stdcall");
    Flag(make.Operation(managed, "hot"), "VCppMemberFunction", "Cpp__ForceInline");
    // The tag set here is one of the plain ones, unlike its neighbours, but the exception type is
    // still present only when the flag is true. It is text, so Text is used and not Flag.
    Text(make.Operation(managed, "reset"), "CppMemberFunction", "CppThrow", "std::bad_alloc");
    Flag(make.Operation(managed, "small"), "VCppMemberFunction", "Cpp__Inline");
    Flag(make.Operation(managed, "plain"), "VCppMemberFunction", "Cpp__Cdecl");
    make.Operation(managed, "Fire").SetStereotype2(Cpp, "CppDelegate");
    // Both ends of this association are the same class. The returned end takes tags from two
    // different sets, one of them also used for the mutable attribute of Shape.
    const MC::UMLAssociationEnd listeners = make.Associate(geo, managed, managed, "listeners");
    Flag(listeners, "VCppEvent", "Cpp__Event");
    Flag(listeners, "CppMemberData", "CppMutable");
    Flag(make.Class(geo, "Value"), "VCppValue", "Cpp__Value");
    // This uses the same tag set as the class Managed but a different tag in it, and puts it on an
    // interface.
    Flag(make.Interface(geo, "IManaged"), "VCppGc", "Cpp__Nogc");
}
