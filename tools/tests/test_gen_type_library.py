"""The type library generator: reading, the checks on small sources, the DISPID and slot rules,
the C++ it writes and that .clang-format leaves that C++ alone.
Run with: python3 -m unittest discover -s tools/tests"""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

import gen_type_library  # noqa: E402
from modelgen.metamodel import MetaTableReader  # noqa: E402
from modelgen.table import TableError  # noqa: E402
from modelgen.type_library import read_type_library  # noqa: E402
from modelgen.type_library_checker import TypeLibraryChecker  # noqa: E402
from modelgen.type_library_client import plural  # noqa: E402
from modelgen.type_library_emitter import TypeLibraryEmitter, braced_constant  # noqa: E402

REPO_ROOT = Path(__file__).resolve().parent.parent.parent
META = """\
enumeration ShapeKind skBox skRound
framework Element PElement abstract
  attribute  Tag      String
class Shape PShape parent=Element
  attribute  Kind     ShapeKind default=skBox
  attribute  Filled   Boolean
  reference  Owner    Shape     opposite=Parts(collection) readonly
  collection Parts    Shape     item=Part opposite=Owner(reference) aggregation=composite readonly
  collection Links    Shape     item=Link opposite=Linked(collection)
  collection Linked   Shape     item=Linked opposite=Links(collection)
class Round PRound parent=Shape
"""
SOURCE = """\
library DEMO {00000000-0000-0000-0000-000000000001} version=1.0 locale=0x409 help=DEMO Library
enumeration ShapeKind {00000000-0000-0000-0000-000000000002} skBox skRound
interface IElement {00000000-0000-0000-0000-000000000003} parent=IDispatch over=Element dispids=0x200+
  property Tag BSTR get=attribute-read put=special
  method GetGuid -> BSTR template=attribute-read
interface IShape {00000000-0000-0000-0000-000000000004} parent=IElement over=Shape dispids=0x300-0x312
  property Kind ShapeKind get=attribute-read put=attribute-write
  property Filled VARIANT_BOOL get=attribute-read put=attribute-write
  property Owner IShape get=reference-read
  collection Part IShape meta=Parts readonly
  collection Link IShape meta=Links
  collection Linked IShape meta=Linked
interface IRound {00000000-0000-0000-0000-000000000005} parent=IShape over=Round empty
interface ICallback {00000000-0000-0000-0000-000000000006} parent=IUnknown
  method Notify What:long
registration Demo Shape
"""


def library_from(text: str):
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "library.txt"
        path.write_text(text, encoding="utf-8")
        return read_type_library(path)


def meta_table():
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "meta.txt"
        path.write_text(META, encoding="utf-8")
        return MetaTableReader(path).read()


def errors_of(text: str) -> list[str]:
    table = meta_table()
    return TypeLibraryChecker(library_from(text), [table], ordered=(table,)).run()


class ReaderTest(unittest.TestCase):
    def test_members_expand_in_slot_order_with_their_dispids(self):
        library = library_from(SOURCE)
        shape = library.interfaces["IShape"]
        names = [m.cpp_name for m in shape.members]
        self.assertEqual(names[:5], ["get_Kind", "put_Kind", "get_Filled", "put_Filled", "get_Owner"])
        self.assertEqual(names[5:7], ["GetPartCount", "GetPartAt"])
        self.assertEqual(names[7:14], ["AddLink", "RemoveLink", "InsertLink", "DeleteLink", "IndexOfLink",
                                       "GetLinkCount", "GetLinkAt"])
        # A property's get and put share a DISPID; slots count every function.
        self.assertEqual([m.dispid for m in shape.members[:6]], [0x300, 0x300, 0x301, 0x301, 0x302, 0x303])
        self.assertEqual(shape.members[0].slot, 7 + 3)
        self.assertEqual(library.interfaces["ICallback"].members[0].slot, 3)
        self.assertEqual(library.interfaces["ICallback"].members[0].dispid, 0x200)

    def test_collection_members_use_index_and_value(self):
        link = {m.name: m for m in library_from(SOURCE).interfaces["IShape"].members}
        self.assertEqual([(p.name, p.type) for p in link["InsertLink"].params],
                         [("Index", "long"), ("Value", "IShape")])
        self.assertEqual(link["IndexOfLink"].result.name, "Index")
        self.assertEqual(link["GetLinkAt"].result.name, "Value")
        self.assertEqual(link["AddLink"].item_class, "Shape")

    def test_defaults_and_texts(self):
        library = library_from(SOURCE)
        self.assertEqual(library.help, "DEMO Library")
        self.assertEqual(library.locale, 0x409)
        self.assertEqual(library.interfaces["IShape"].members[0].meta, "Kind")
        self.assertEqual(library.interfaces["IShape"].help, "Dispatch interface for Shape Object")
        self.assertEqual(library.interfaces["ICallback"].help, "Interface for Callback Object")
        method = library.interfaces["IElement"].members[2]
        self.assertEqual((method.result.name, method.template, method.meta),
                         ("ReturnValue", "attribute-read", None))

    def test_enumerations_and_registrations_continue_on_indented_lines(self):
        library = library_from(SOURCE.replace(" skBox skRound\n", " skBox\n    skRound\n")
                               .replace("registration Demo Shape", "registration Demo Shape\n  Round"))
        self.assertEqual(library.enumerations["ShapeKind"].literals, ["skBox", "skRound"])
        self.assertEqual(library.registrations[0].stems, ["Shape", "Round"])

    def test_slips_are_refused_with_their_line(self):
        cases = [
            ("  property Size long put=attribute-write", "never put only"),
            ("  property Size long get=attribute-writing", "not one of"),
            ("  method Grow By:long By:long", "repeats"),
            ("  method Grow -> long result=Out result=Other", "given twice"),
            ("  member Size", "expected property, collection or method"),
            ("  method Grow By:long Size:long ends=By", "no parameter after the first"),
            ("  method Grow By:long Size:long To:long ends=Size,Size", "a parameter twice"),
            ("  method Grow By:long code=two", "takes a number"),
        ]
        for line, fragment in cases:
            with self.subTest(line=line):
                with self.assertRaises(TableError) as caught:
                    library_from(SOURCE.replace("  method Notify What:long", line))
                self.assertIn(fragment, str(caught.exception))
                self.assertIn("library.txt:", str(caught.exception))

    def test_parents_must_be_declared(self):
        with self.assertRaises(TableError) as caught:
            library_from(SOURCE.replace("parent=IShape", "parent=IShapes"))
        self.assertIn("'IShapes' is not declared", str(caught.exception))


class CheckerTest(unittest.TestCase):
    def test_the_demo_source_is_sound(self):
        self.assertEqual(errors_of(SOURCE), [])

    def test_slips_are_found(self):
        cases = [
            ("dispids=0x300-0x312", "dispids=0x300-0x313", "end at 0x312, not 0x313"),
            ("dispids=0x200+", "dispids=0x300+", "start at 0x200, not 0x300"),
            ("parent=IShape over=Round empty", "parent=IShape over=Shape", "mark it empty"),
            ("{00000000-0000-0000-0000-000000000005}", "{00000000-0000-0000-0000-000000000004}",
             "has the GUID"),
            ("property Kind ShapeKind", "property Kind long", "carried as ShapeKind"),
            ("property Owner IShape get=reference-read", "property Owner IShape get=reference-read "
             "put=reference-write", "read-only: no put"),
            ("collection Part IShape meta=Parts readonly", "collection Part IShape meta=Parts",
             "read-only: count and item only"),
            ("collection Link IShape meta=Links", "collection Link IShape meta=Linkz", "has no member Linkz"),
            ("property Filled VARIANT_BOOL get=attribute-read", "property Filled IShape get=attribute-read",
             "an attribute template cannot carry an interface"),
            ("  property Kind ShapeKind get=attribute-read put=attribute-write\n"
             "  property Filled VARIANT_BOOL get=attribute-read put=attribute-write\n",
             "  property Filled VARIANT_BOOL get=attribute-read put=attribute-write\n"
             "  property Kind ShapeKind get=attribute-read put=attribute-write\n", "declaration order"),
            ("  collection Linked IShape meta=Linked\n", "", "does not expose Linked"),
            ("  method GetGuid -> BSTR template=attribute-read",
             "  method GetGuid Of:long -> BSTR template=attribute-read", "takes nothing"),
            ("  method Notify What:long", "  method Notify What:long\n  method notify",
             "declares notify twice"),
            ("registration Demo Shape", "registration Demo Shape Circle", "no interface ICircle"),
            ("  method GetGuid -> BSTR template=attribute-read", "  method GetGuid -> BSTR template=attribute-read\n"
             "  method Attach Widget:pointer", "a dual interface cannot carry a pointer"),
            ("parent=IUnknown", "parent=IUnknown family", "cannot head a family"),
        ]
        for old, new, fragment in cases:
            with self.subTest(fragment=fragment):
                self.assertIn(old, SOURCE)
                errors = errors_of(SOURCE.replace(old, new, 1))
                self.assertTrue(any(fragment in e for e in errors), errors)

    def test_a_member_hiding_an_inherited_name_is_refused(self):
        errors = errors_of(SOURCE.replace("over=Round empty", "over=Round\n  method tag"))
        self.assertTrue(any("IRound.tag hides IElement.Tag" in e for e in errors), errors)

    def test_totals_are_compared(self):
        class Expecting(TypeLibraryChecker):
            expected_totals = {"dual interfaces": 3, "interfaces without members of their own": 2}
            expected_registrations = {"Demo": 2}
        table = meta_table()
        errors = Expecting(library_from(SOURCE), [table], ordered=(table,)).run()
        self.assertTrue(any("interfaces without members of their own: 1, expected 2" in e for e in errors))
        self.assertTrue(any("registration Demo: 1 rows, expected 2" in e for e in errors))


class Emitter(TypeLibraryEmitter):
    generated_dir = "demo/generated"
    mark = "// Generated for a test.\n"


class EmitterTest(unittest.TestCase):
    def setUp(self):
        self.files = Emitter(library_from(SOURCE)).files()

    def test_interfaces_are_pure_virtual_in_slot_order(self):
        header = self.files["sdk/shape.h"]
        self.assertIn('#include "demo/generated/sdk/element.h"', header)
        self.assertIn("struct IShape : IElement {\n    virtual HRESULT get_Kind(ShapeKind* Value) = 0;\n"
                      "    virtual HRESULT put_Kind(ShapeKind Value) = 0;\n", header)
        self.assertIn("    virtual HRESULT InsertLink(int32_t Index, IShape* Value) = 0;\n", header)
        self.assertIn("    virtual HRESULT IndexOfLink(IShape* Value, int32_t* Index) = 0;\n", header)
        self.assertIn("MCOM_INTERFACE(IShape, IElement, IID_IShape);", header)
        self.assertIn("struct ICallback : IUnknown {", self.files["sdk/callback.h"])
        self.assertIn("enum ShapeKind : int32_t {\n    skBox = 0,\n    skRound = 1,\n};",
                      self.files["sdk/morvane_library.h"])

    def test_a_callback_takes_addresses_as_void_pointers(self):
        files = Emitter(library_from(SOURCE.replace("  method Notify What:long",
                                                    "  method Notify What:long\n"
                                                    "  method Attach Parent:pointer -> pointer result=Child"))).files()
        self.assertIn("    virtual HRESULT Attach(void* Parent, void** Child) = 0;\n", files["sdk/callback.h"])

    def test_dispatch_tables_bind_names_and_dispids_to_slots(self):
        source = self.files["dispatch/dispatch_tables_01.cpp"]
        self.assertIn('    DispPropertyGet<&IShape::get_Kind>("Kind", 0x300),\n'
                      '    DispPropertyPut<&IShape::put_Kind>("Kind", 0x300),\n', source)
        # A method's parameters are named, for messages about its arguments.
        self.assertIn('DispMethod<&IShape::GetLinkAt>("GetLinkAt", 0x30b, "Index")', source)
        self.assertIn('DispMethod<&IShape::GetLinkCount>("GetLinkCount", 0x30a)', source)
        self.assertIn("IShapeDispatch = MakeDispatchTable(kIShapeMembers, &IElementDispatch);", source)
        self.assertIn("IRoundDispatch { nullptr, 0, &IShapeDispatch };", source)
        self.assertNotIn("ICallback", self.files["dispatch/dispatch_tables.h"])

    def test_a_family_head_is_marked_in_its_header(self):
        self.assertNotIn("MCOM_DISPATCH_FAMILY", self.files["sdk/element.h"])
        files = Emitter(library_from(SOURCE.replace("dispids=0x200+", "dispids=0x200+ family", 1))).files()
        self.assertIn("MCOM_INTERFACE(IElement, IDispatch, IID_IElement);\nMCOM_DISPATCH_FAMILY(IElement);\n",
                      files["sdk/element.h"])
        self.assertNotIn("MCOM_DISPATCH_FAMILY", files["sdk/shape.h"])

    def test_implementation_templates_call_the_member_templates(self):
        header = self.files["impl/shape_members.h"]
        for call in ('this->AttributeRead("Kind", Value)', 'this->AttributeWrite("Kind", Value)',
                     'this->ReferenceRead("Owner", Value)', 'this->CollectionAt("Parts", Index, Value)',
                     'this->CollectionInsert("Links", "Shape", Index, Value)',
                     'this->CollectionIndexOf("Links", "Shape", Value, Index)',
                     'this->CollectionDelete("Links", Index)'):
            self.assertIn(call, header)
        self.assertIn("template <class Base> using IShapeMembers = IShapeOwnMembers<IElementMembers<Base>>;",
                      header)
        # Written by hand: the put of Tag and a method without a meta-model name.
        element = self.files["impl/element_members.h"]
        self.assertNotIn("put_Tag", element)
        self.assertNotIn("GetGuid", element)
        self.assertIn("using IRoundMembers = IShapeMembers<Base>;", self.files["impl/round_members.h"])

    def test_rows_and_description(self):
        self.assertIn('{ "PShape", "PShapeAuto", "IShape", &IID_IShape },',
                      self.files["class_registry_rows.cpp"])
        members = self.files["type_library_members.h"]
        self.assertIn('X(IShape, IndexOfLink, (IShape*, int32_t*), "IndexOfLink", DISPATCH_METHOD, 0x309, '
                      '21,', members)
        self.assertIn('"collection-index", "Links", "Shape", "CollectionIndexOf")', members)
        self.assertIn("#define MORVANE_CHAIN_IShape(X)", members)
        self.assertIn("    MORVANE_CHAIN_IElement(X)", members)
        self.assertIn('"name": "Kind", "kind": "put", "dispid": 768, "slot": 11',
                      self.files["morvane_type_library.json"])

    def test_long_constants_wrap_as_clang_format_wraps_them(self):
        self.assertEqual(braced_constant("inline constexpr IID IID_IUMLCollaborationInstanceSetView",
                                         "{6569588B-FEC5-4A19-A461-E67C81D39EEC}"),
                         ["inline constexpr IID IID_IUMLCollaborationInstanceSetView { 0x6569588B, 0xFEC5, "
                          "0x4A19,",
                          "    { 0xA4, 0x61, 0xE6, 0x7C, 0x81, 0xD3, 0x9E, 0xEC } };"])


FACTORY_SOURCE = SOURCE + """\
interface IView {00000000-0000-0000-0000-000000000007} parent=IElement over=View empty
interface IDiagram {00000000-0000-0000-0000-000000000008} parent=IElement over=Diagram empty
interface IUMLBox {00000000-0000-0000-0000-000000000009} parent=IShape over=UMLBox empty
interface IUMLBoxView {00000000-0000-0000-0000-00000000000A} parent=IView over=UMLBoxView empty
interface IUMLNoteView {00000000-0000-0000-0000-00000000000B} parent=IView over=UMLNoteView empty
interface IUMLSketch {00000000-0000-0000-0000-00000000000C} parent=IDiagram over=UMLSketch empty
interface IUMLFactory {00000000-0000-0000-0000-00000000000D} parent=IDispatch
  method CreateBox AOwner:IShape -> IUMLBox
  method CreateJoin AOwner:IShape Parent:IShape Child:IShape -> IUMLBox ends=Child,Parent code=2
  method CreateSignal AOwner:IShape From:IShape Kind:ShapeKind -> IUMLBox
  method CreateSketch AOwner:IElement -> IUMLSketch
  method CreateBoxView ADiagramView:IView AModel:IUMLBox Tail:IView -> IUMLBoxView
  method CreateNoteView ADiagramView:IView ANote:IUMLNoteView LinkTo:IView -> IUMLNoteView ends=LinkTo,ANote
"""


class FactoryTest(unittest.TestCase):
    def test_each_factory_member_is_a_row_of_what_it_makes_and_hands_on(self):
        files = Emitter(library_from(FACTORY_SOURCE)).files()
        text = " ".join(files["sdk/uml_factory_members.h"].replace("\\", " ").split())
        self.assertIn("#define MORVANE_UML_FACTORY_MEMBERS(X)", text)
        rows = [
            # The meta class of the result names the kind; the owner and code 0 by default.
            'X(CreateBox, Model, "Box", (DEMO::IShape* AOwner, DEMO::IUMLBox** ReturnValue), (AOwner, 0))',
            # ends= orders the ends, code= fixes the code.
            'X(CreateJoin, Model, "Box", (DEMO::IShape* AOwner, DEMO::IShape* Parent, DEMO::IShape* Child, '
            'DEMO::IUMLBox** ReturnValue), (AOwner, 2, Child, Parent))',
            # An enumeration parameter is the code.
            'X(CreateSignal, Model, "Box", (DEMO::IShape* AOwner, DEMO::IShape* From, DEMO::ShapeKind Kind, '
            'DEMO::IUMLBox** ReturnValue), (AOwner, static_cast<int>(Kind), From))',
            'X(CreateSketch, Diagram, "Sketch", (DEMO::IElement* AOwner, DEMO::IUMLSketch** ReturnValue), '
            '(AOwner))',
            # A view shows its second parameter unless that is a view itself.
            'X(CreateBoxView, View, "BoxView", (DEMO::IView* ADiagramView, DEMO::IUMLBox* AModel, '
            'DEMO::IView* Tail, DEMO::IUMLBoxView** ReturnValue), (ADiagramView, AModel, Tail))',
            'X(CreateNoteView, View, "NoteView", (DEMO::IView* ADiagramView, DEMO::IUMLNoteView* ANote, '
            'DEMO::IView* LinkTo, DEMO::IUMLNoteView** ReturnValue), (ADiagramView, nullptr, LinkTo, ANote))',
        ]
        for expected in rows:
            self.assertIn(expected, text)
        self.assertNotIn("sdk/uml_factory_members.h", Emitter(library_from(SOURCE)).files())

    def test_factory_slips_are_found(self):
        cases = [
            (SOURCE, "  method Notify What:long", "  method Notify What:long By:long ends=By",
             "ends= and code= belong to the members of IUMLFactory"),
            (FACTORY_SOURCE, "method CreateBox AOwner:IShape -> IUMLBox", "method CreateBox AOwner:IShape",
             "makes an interface over a meta class in an owner"),
            (FACTORY_SOURCE, "Kind:ShapeKind -> IUMLBox", "Kind:ShapeKind -> IUMLBox code=1",
             "code= beside an enumeration parameter"),
        ]
        for source, old, new, fragment in cases:
            with self.subTest(fragment=fragment):
                self.assertIn(old, source)
                errors = errors_of(source.replace(old, new, 1))
                self.assertTrue(any(fragment in e for e in errors), errors)
        self.assertFalse([e for e in errors_of(FACTORY_SOURCE) if "IUMLFactory" in e])


class ClientTest(unittest.TestCase):
    def setUp(self):
        self.files = Emitter(library_from(SOURCE)).files()

    def test_each_dual_interface_gets_a_handle_derived_along_its_chain(self):
        self.assertIn("client/shape.h", self.files)
        self.assertNotIn("client/callback.h", self.files)
        round_header = self.files["client/round.h"]
        self.assertIn('#include "demo/generated/client/shape.h"', round_header)
        self.assertIn("class Round : public Shape {", round_header)
        self.assertIn("class Element : public Object {", self.files["client/element.h"])

    def test_members_take_the_accessor_forms_and_utf8_texts(self):
        shape = self.files["client/shape.h"]
        self.assertIn("ShapeKind GetKind() const;", shape)
        self.assertIn("void SetKind(ShapeKind Value) const;", shape)
        self.assertIn("bool GetFilled() const;", shape)
        self.assertIn("Shape GetOwner() const;", shape)
        self.assertIn("void AddLink(const Shape& Value) const;", shape)
        self.assertIn("int32_t IndexOfLink(const Shape& Value) const;", shape)
        element = self.files["client/element.h"]
        self.assertIn("std::string GetTag() const;", element)
        self.assertIn("void SetTag(std::string_view Value) const;", element)

    def test_count_and_at_pairs_give_ranges_named_after_the_collection(self):
        shape = self.files["client/shape.h"]
        self.assertIn("Range<Shape, Shape, &Shape::GetPartAt> Parts() const", shape)
        self.assertIn("return { *this, GetPartCount() };", shape)
        self.assertIn("Linkeds() const", shape)
        self.assertEqual([plural(w) for w in ["OwnedElement", "Property", "Stimulus", "Child", "MetaClass",
                                             "Key"]],
                         ["OwnedElements", "Properties", "Stimuli", "Children", "MetaClasses", "Keys"])

    def test_every_call_is_checked_and_converts_its_result(self):
        source = "".join(text for name, text in self.files.items() if name.startswith("client/client_members"))
        self.assertIn("std::string Element::GetTag() const\n{\n    WideString result;\n"
                      "    Check(Self()->get_Tag(result.Receive()));\n    return result.ToUtf8();\n}", source)
        self.assertIn("    VARIANT_BOOL result = VARIANT_FALSE;\n    Check(Self()->get_Filled(&result));\n"
                      "    return result != VARIANT_FALSE;", source)
        self.assertIn("    IShape* result = nullptr;\n    Check(Self()->get_Owner(&result));\n"
                      "    return Shape::Adopt(result);", source)
        self.assertIn("Check(Self()->AddLink(Value.GetInterface()));", source)

    def test_a_name_used_twice_along_a_chain_is_refused(self):
        clash = SOURCE.replace("interface IRound {00000000-0000-0000-0000-000000000005} parent=IShape over=Round "
                               "empty",
                               "interface IRound {00000000-0000-0000-0000-000000000005} parent=IShape over=Round\n"
                               "  method GetKind -> long")
        with self.assertRaises(TableError) as raised:
            Emitter(library_from(clash)).files()
        self.assertIn("GetKind", str(raised.exception))


@unittest.skipUnless(shutil.which("clang-format"), "clang-format is not installed")
class FormattingTest(unittest.TestCase):
    def test_clang_format_changes_nothing_in_the_generated_cpp(self):
        library = read_type_library(gen_type_library.DEFAULT_TABLE)
        files = gen_type_library.Emitter(library).files()
        with tempfile.TemporaryDirectory() as folder:
            paths = []
            for name, text in files.items():
                if name.endswith((".h", ".cpp")):
                    path = Path(folder) / name
                    path.parent.mkdir(parents=True, exist_ok=True)
                    path.write_text(text, encoding="utf-8")
                    paths.append(path)
            style = f"--style=file:{REPO_ROOT / '.clang-format'}"
            subprocess.run(["clang-format", "-i", style, *map(str, paths)], check=True)
            changed = [p.relative_to(folder).as_posix() for p in paths
                       if p.read_text(encoding="utf-8") != files[p.relative_to(folder).as_posix()]]
        self.assertEqual(changed, [])


if __name__ == "__main__":
    unittest.main()
