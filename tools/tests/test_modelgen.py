"""The shared generator package driven by a small table of its own, as a second driver would
use it. Run with: python3 -m unittest discover -s tools/tests"""

import contextlib
import io
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

from modelgen import cpp  # noqa: E402
from modelgen.checker import MetaModelChecker  # noqa: E402
from modelgen.driver import Driver  # noqa: E402
from modelgen.metaclass_emitter import MetaClassEmitter  # noqa: E402
from modelgen.metamodel import MetaTableReader, singular  # noqa: E402
from modelgen.table import TableError  # noqa: E402

REPO_ROOT = Path(__file__).resolve().parent.parent.parent
MARK = "// Generated for a test.\n"
TABLE = """\
enumeration ShapeKind skBox skRound
framework Element PElement abstract
class Shape PShape parent=Element abstract
  attribute  Kind     ShapeKind default=skBox
  attribute  Filled   Boolean   default=True
  collection Corners  Corner    item=Corner opposite=Shape(reference) aggregation=composite readonly
class Corner PCorner parent=Element
  reference  Shape    Shape     opposite=Corners(collection) readonly
"""


class ShapeChecker(MetaModelChecker):
    framework_parents = {"Shape": "Element", "Corner": "Element"}
    expected_totals = {"classes": 2, "associations": 1}


class ShapeEmitter(MetaClassEmitter):
    repo_root = REPO_ROOT
    generated_dir = "shapes/generated"
    mark = MARK
    rules_folder = "shapes"
    enumerations_stem = "shape_enumerations"
    all_classes_header_name = "shape_classes.h"
    declaration_source_name = "shape_declaration.cpp"
    class_source_stem = "shape_classes"
    unit_header = "shapes/shape_unit.h"
    register_function = "RegisterShapeClasses"
    define_function = "DefineShapeMetaModel"
    guard_class = "Shape"


class ShapeDriver(Driver):
    mark = MARK
    regenerate_command = "shapes --generate"

    def __init__(self, table: Path, output: Path) -> None:
        self.default_table, self.default_output = table, output

    def read(self, args):
        return MetaTableReader(args.table).read()

    def check(self, table, args):
        checker = ShapeChecker(table)
        return checker.run(), checker

    def emit(self, table, checker, args):
        return ShapeEmitter(table, checker.associations, {}).files()


def run(driver: Driver, *args: str) -> tuple[int, str, str]:
    out, err = io.StringIO(), io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
        code = driver.main(list(args))
    return code, out.getvalue(), err.getvalue()


class SecondDriverTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = Path(folder.name)
        self.table = self.folder / "shapes.txt"
        self.table.write_text(TABLE, encoding="utf-8")
        self.driver = ShapeDriver(self.table, self.folder / "generated")

    def test_check_generate_verify(self):
        code, out, _ = run(self.driver, "--check")
        self.assertEqual(code, 0)
        self.assertIn("1 associations: 0 one-to-many, 1 containment one-to-many", out)
        self.assertEqual(run(self.driver, "--generate")[0], 0)
        self.assertEqual(run(self.driver, "--verify")[0], 0)
        generated = self.folder / "generated"
        self.assertEqual(sorted(p.name for p in generated.iterdir()),
                         ["corner.h", "shape.h", "shape_classes.h", "shape_classes_01.cpp",
                          "shape_declaration.cpp", "shape_enumerations.cpp", "shape_enumerations.h"])
        source = (generated / "shape_classes_01.cpp").read_text(encoding="utf-8")
        self.assertIn("Upkeep::AddPart(this, &PShape::FCorners, item, &PCorner::FShape);", source)
        self.assertIn('    case 6:\n        if (std::memcmp(name.data(), "Filled", 6) == 0)\n'
                      '            return BoolToStr(FFilled);', source)
        declaration = (generated / "shape_declaration.cpp").read_text(encoding="utf-8")
        self.assertIn('if (model.FindMetaClass("Shape"))', declaration)
        self.assertIn("void RegisterShapeClasses(PClassRegistry& registry)", declaration)
        (generated / "shape.h").write_text("// edited\n", encoding="utf-8")
        code, _, err = run(self.driver, "--verify")
        self.assertEqual(code, 1)
        self.assertIn("shape.h: differs", err)
        self.assertIn("regenerate with shapes --generate", err)

    def test_expected_totals_and_checks_are_the_drivers(self):
        self.table.write_text(TABLE.replace("default=True", "default=False"), encoding="utf-8")
        code, _, err = run(self.driver, "--check")
        self.assertEqual(code, 1)
        self.assertIn("shapes.txt:5: Shape.Filled: default= repeats", err)
        self.table.write_text(TABLE.replace("class Corner PCorner", "class Corner PKorner"), encoding="utf-8")
        self.assertIn("C++ class of 'Corner' is not 'PCorner'", run(self.driver, "--check")[2])

    def test_reading_slips_name_their_line(self):
        cases = [("default=skBox", "color=red",
                  ":4: unknown key 'color='"),
                 ("parent=Element abstract", "parent=Element abstract abstract", ":3: 'abstract' given twice"),
                 ("class Corner PCorner", "klass Corner PCorner", ":7: unknown entry 'klass'")]
        for old, new, fragment in cases:
            with self.subTest(fragment):
                self.table.write_text(TABLE.replace(old, new, 1), encoding="utf-8")
                with self.assertRaises(TableError) as caught:
                    MetaTableReader(self.table).read()
                self.assertIn(fragment, str(caught.exception))


class HelpersTest(unittest.TestCase):
    def test_singular(self):
        for plural, expected in [("Corners", "Corner"), ("Entries", "Entry"), ("Data", "Data"),
                                 ("Stimuli", "Stimulus")]:
            self.assertEqual(singular(plural, (("Stimuli", "Stimulus"),)), expected)

    def test_dispatching_compares_only_the_names_of_the_asked_length(self):
        cases = [("Ab", "return 1;"), ("Cde", "return 2;"), ("Fg", "return 3;")]
        self.assertEqual(cpp.dispatching("int F(std::string_view name)", cases, "return 0;", True),
                         "int F(std::string_view name)\n{\n    switch (name.size()) {\n    case 2:\n"
                         '        if (std::memcmp(name.data(), "Ab", 2) == 0)\n            return 1;\n'
                         '        if (std::memcmp(name.data(), "Fg", 2) == 0)\n            return 3;\n'
                         "        break;\n    case 3:\n"
                         '        if (std::memcmp(name.data(), "Cde", 3) == 0)\n            return 2;\n'
                         "        break;\n    }\n"
                         "    return 0;\n}\n")
        # Acting: the name that matches acts and returns; any other goes on.
        self.assertIn('    case 1:\n        if (std::memcmp(name.data(), "A", 1) == 0) {\n'
                      "            F();\n            return;\n        }\n"
                      '        if (std::memcmp(name.data(), "B", 1) == 0)\n'
                      "            return;\n        break;\n    }\n    H();\n",
                      cpp.dispatching("void F()", [("A", "F();"), ("B", "return;")], "H();", False))


if __name__ == "__main__":
    unittest.main()
