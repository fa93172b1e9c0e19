"""Checks of the UML meta-model table: the real table passes, and each kind of slip in it
is caught.  Run with: python3 -m unittest discover -s tools/tests"""

import contextlib
import io
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

import gen_uml_model as gen  # noqa: E402

TABLE_TEXT = gen.DEFAULT_TABLE.read_text(encoding="utf-8")


def check_text(text: str) -> list[str]:
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "table.txt"
        path.write_text(text, encoding="utf-8")
        return gen.Checker(gen.read_table(path)).run()


def replace_once(old: str, new: str) -> str:
    if TABLE_TEXT.count(old) != 1:
        raise AssertionError(f"fixture text not unique in the table: {old!r}")
    return TABLE_TEXT.replace(old, new)


def edit_member(cls: str, member: str, old: str, new: str) -> str:
    """The table with `old` replaced by `new` in the line that declares cls.member."""
    table = gen.read_table(gen.DEFAULT_TABLE)
    number = next(m.line for m in table.classes[cls].members if m.name == member)
    lines = TABLE_TEXT.splitlines(keepends=True)
    if old not in lines[number - 1]:
        raise AssertionError(f"{old!r} not in the line of {cls}.{member}")
    lines[number - 1] = lines[number - 1].replace(old, new)
    return "".join(lines)


class RealTableTest(unittest.TestCase):
    def test_passes_with_the_expected_totals(self):
        checker = gen.Checker(gen.read_table(gen.DEFAULT_TABLE))
        self.assertEqual(checker.run(), [])
        totals = checker.totals()
        for name, expected in gen.EXPECTED_TOTALS.items():
            self.assertEqual(totals[name], expected, name)

    def test_every_end_is_paired_once(self):
        checker = gen.Checker(gen.read_table(gen.DEFAULT_TABLE))
        checker.run()
        ends = [m for a in checker.associations for m in (a.first, a.second)]
        self.assertEqual(len(ends), len({id(m) for m in ends}))
        for association in checker.associations:
            self.assertIs(association.first.partner, association.second)
            self.assertIs(association.second.partner, association.first)
            if association.kind.startswith("containment"):
                self.assertTrue(association.first.is_composite)


class SlipTest(unittest.TestCase):
    def assert_caught(self, text: str, fragment: str) -> None:
        errors = check_text(text)
        self.assertTrue(any(fragment in e for e in errors),
                        f"expected an error with {fragment!r}, got {errors}")

    def test_member_slips(self):
        cases = [
            ("opposite missing", "UMLModelElement", "Namespace", "OwnedElements(",
             "OwnedElement(", "has no end 'OwnedElement'"),
            ("opposite kind", "UMLModelElement", "Namespace", "(collection)", "(reference)",
             "is a collection, not a reference"),
            ("back-reference writable", "UMLModelElement", "Namespace", "readonly", "",
             "should be read-only"),
            ("plain end read-only", "UMLModelElement", "Container", "(collection)",
             "(collection) readonly", "should be writable"),
            ("composite lost", "UMLNamespace", "OwnedElements", "aggregation=composite", "",
             "should be writable"),
            ("composite on both ends", "UMLModelElement", "Namespace", "readonly",
             "aggregation=composite readonly", "both ends are composite"),
            ("composite reference with a collection back", "UMLModelElement", "Container",
             "(collection)", "(collection) aggregation=composite", "several owners"),
            ("wrong item", "UMLState", "DoActivities", "item=DoActivity ",
             "item=DoActivitie ", "is not the singular 'DoActivity'"),
            ("unknown type", "UMLComponent", "Residents", "UMLModelElement", "UMLModelElemnt",
             "is no meta class"),
            ("opposite names another end back", "UMLComponent", "Residents", "Container(",
             "Namespace(", "names UMLNamespace.OwnedElements back"),
            ("redundant default", "UMLAssociationEnd", "IsNavigable", "True", "False",
             "repeats the type's own default"),
            ("True default lost", "UMLAssociationEnd", "IsNavigable", " default=True", "",
             "UMLAssociationEnd.IsNavigable is missing"),
            ("enumeration default not literal 0", "UMLModelElement", "Visibility", "vkPublic",
             "vkPrivate", "expected 'vkPublic'"),
            ("enumeration default no literal", "UMLElementImport", "Visibility", "vkPublic",
             "public", "is no literal of UMLVisibilityKind"),
        ]
        for name, cls, member, old, new, fragment in cases:
            with self.subTest(name):
                self.assert_caught(edit_member(cls, member, old, new), fragment)

    def test_class_slips(self):
        class_line = "class UMLClass PUMLClass parent=UMLClassifier\n"
        cases = [
            ("class lost", "class UMLActor PUMLActor parent=UMLClassifier\n", "",
             "108 classes, expected 109"),
            ("abstract flag lost", "class UMLEvent PUMLEvent parent=UMLModelElement abstract",
             "class UMLEvent PUMLEvent parent=UMLModelElement", "13 abstract classes"),
            ("wrong C++ class", "class UMLActor PUMLActor ", "class UMLActor PActor ",
             "is not 'PUMLActor'"),
            ("framework parent", "class UMLActor PUMLActor parent=UMLClassifier",
             "class UMLActor PUMLActor parent=Model", "derives from the framework class"),
            ("name repeated along a chain", class_line, class_line + "  attribute  Name String\n",
             "'Name' is already declared by Model.Name"),
            ("operation clash along a chain", class_line,
             class_line + "  attribute  OperationCount String\n",
             "operation 'GetOperationCount' clashes with UMLClassifier.Operations"),
        ]
        for name, old, new, fragment in cases:
            with self.subTest(name):
                self.assert_caught(replace_once(old, new), fragment)

    def test_malformed_lines_name_their_line(self):
        cases = [
            ("unknown entry", "klass UMLX PUMLX parent=UMLElement\n", ":3: unknown entry"),
            ("member outside a class", "enumeration F b\n  attribute X String\n",
             ":4: member outside a class"),
            ("missing opposite", "class UMLX PUMLX parent=UMLElement\n"
                                 "  reference A UMLX\n", ":4: 'A' has no opposite="),
            ("bad opposite", "class UMLX PUMLX parent=UMLElement\n"
                             "  reference A UMLX opposite=A\n", ":4: opposite= must read"),
            ("collection without item", "class UMLX PUMLX parent=UMLElement\n"
                                        "  collection A UMLX opposite=A(collection)\n",
             ":4: collection 'A' has no item="),
            ("unknown parent", "class UMLX PUMLX parent=UMLY\n", ":3: parent 'UMLY'"),
            ("literal twice", "enumeration G a b a\n", ":3: a literal of 'G' repeats"),
            ("class twice", "class UMLX PUMLX parent=UMLElement\n"
                            "class UMLX PUMLX parent=UMLElement\n", ":4: 'UMLX' is declared twice"),
        ]
        for name, text, fragment in cases:
            with self.subTest(name):
                with self.assertRaises(gen.TableError) as caught:
                    check_text("enumeration E a\nframework UMLElement PUMLElement\n" + text)
                self.assertIn(fragment, str(caught.exception))

    def test_command_line(self):
        out, err = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            self.assertEqual(gen.main(["--check"]), 0)
            with tempfile.TemporaryDirectory() as folder:
                missing = Path(folder) / "missing.txt"
                self.assertEqual(gen.main(["--check", "--table", str(missing)]), 1)
        self.assertIn("113 associations", out.getvalue())
        self.assertIn("missing.txt: cannot read", err.getvalue())


if __name__ == "__main__":
    unittest.main()
