"""The view generator's own rules: sub-view fields, set-ups, generalization lists, derived
and hand-written attributes and fallback literals. Run with: python3 -m unittest discover -s tools/tests"""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

import gen_uml_views  # noqa: E402
from modelgen.table import TableError  # noqa: E402

TABLE = """\
enumeration ShowKind skA skB skNone unknown=skNone
framework View PView
framework NodeView PNodeView parent=View abstract
framework LabelView PLabelView parent=NodeView
framework EdgeLabelView PEdgeLabelView parent=NodeView
setup Text selectable=no align=centre,top parent=line,style sizable=0
class UMLBoxView PUMLBoxView parent=NodeView abstract
  attribute Show ShowKind default=skA
  attribute Hidden Boolean derived
  reference Caption LabelView holds=EdgeLabelView setup=Text
class UMLRoundView PUMLRoundView parent=UMLBoxView
  attribute Body String readonly handwritten
subclasses NodeView UMLBoxView
subclasses UMLBoxView UMLRoundView
"""


class ViewGeneratorTest(unittest.TestCase):
    def table(self, text: str):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = Path(folder.name) / "views.txt"
        path.write_text(text, encoding="utf-8")
        return gen_uml_views.read_table(path)

    def errors(self, text: str) -> list[str]:
        checker = gen_uml_views.Checker(self.table(text))
        checker.expected_totals = {}
        return checker.run()

    def test_a_valid_table_reads_its_view_entries(self):
        table = self.table(TABLE)
        self.assertEqual(self.errors(TABLE), [])
        caption = table.classes["UMLBoxView"].members[2]
        self.assertEqual((caption.type, table.declared_type(caption)), ("EdgeLabelView", "LabelView"))
        self.assertTrue(caption.is_composite and caption.readonly)
        setup = table.setups["Text"]
        self.assertEqual((setup.selectable, setup.horizontal, setup.vertical, setup.sizable, setup.movable,
                          setup.from_parent), (0, 1, 0, 0, -1, 1 + 32))
        self.assertEqual(table.unknown_literals, {"ShowKind": "skNone"})
        self.assertEqual([(s, c) for s, c, _ in table.generalizations],
                         [("NodeView", "UMLBoxView"), ("UMLBoxView", "UMLRoundView")])

    def test_slips_are_reported_by_line(self):
        cases = [
            (TABLE.replace("unknown=skNone", "unknown=skMaybe"), "unknown=skMaybe is no literal"),
            (TABLE.replace("setup=Text", "setup=Title"), "set-up 'Title' is not declared"),
            (TABLE.replace("holds=EdgeLabelView", "holds=LabelView"), "holds= repeats the type"),
            (TABLE.replace("subclasses UMLBoxView UMLRoundView\n", ""), "'UMLRoundView' is missing"),
            (TABLE.replace("subclasses UMLBoxView UMLRoundView", "subclasses NodeView UMLRoundView"),
             "'UMLRoundView' must derive from 'NodeView'"),
            (TABLE.replace("attribute Hidden Boolean derived", "attribute Hidden ShowKind derived"),
             "only Boolean attributes are derived"),
            (TABLE + "setup Spare selectable=yes\n", "set-up 'Spare' is not used"),
            (TABLE.replace("Hidden Boolean derived", "Hidden Boolean derived handwritten"),
             "handwritten is for stored ones"),
        ]
        for text, expected in cases:
            with self.subTest(expected=expected):
                self.assertTrue(any(expected in error for error in self.errors(text)), self.errors(text))

    def test_unreadable_entries_raise(self):
        cases = [
            TABLE.replace("align=centre,top", "align=middle,centre"),
            TABLE.replace("parent=line,style", "parent=line,line"),
            TABLE.replace("sizable=0", "sizable=5"),
            TABLE.replace("setup=Text", "setup=Text opposite=X(reference)"),
            TABLE + "class UMLOtherView PUMLOtherView parent=NodeView\n  collection Items LabelView item=Item\n",
        ]
        for text in cases:
            with self.subTest(text=text.splitlines()[-1]):
                with self.assertRaises(TableError):
                    self.table(text)

    def test_hand_written_attributes_are_stored_through_their_own_accessors(self):
        table = self.table(TABLE)
        checker = gen_uml_views.Checker(table)
        checker.expected_totals = {}
        self.assertEqual(checker.run(), [])
        self.assertEqual(checker.totals()["hand-written attributes"], 1)
        files = gen_uml_views.Emitter(table, checker.associations, {}).files()
        header = files["uml_round_view.h"]
        self.assertIn("    std::string GetBody() const;\n    void SetBody(const std::string& value);\n", header)
        self.assertNotIn("FBody", header)
        self.assertNotIn("private:", header)
        source = next(text for name, text in files.items() if name.startswith("uml_view_classes_"))
        self.assertIn("return GetBody();", source)
        self.assertIn("SetBody(value);", source)
        self.assertNotIn("void PUMLRoundView::SetBody", source)
        # Stored, unlike a derived attribute: the declaration row carries no derived flag.
        declaration = files["uml_view_declaration.cpp"]
        self.assertIn('{ mrAttribute, "Body", "String", nullptr, true, makNone, nullptr, maeReference, false }',
                      declaration)

    def test_the_committed_table_checks(self):
        table = gen_uml_views.read_table(gen_uml_views.DEFAULT_TABLE)
        self.assertEqual(gen_uml_views.Checker(table).run(), [])


if __name__ == "__main__":
    unittest.main()
