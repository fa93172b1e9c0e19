"""The framework table and the dispatch generated from it.
Run with: python3 -m unittest discover -s tools/tests"""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

import gen_framework_dispatch as gen  # noqa: E402

TABLE_TEXT = gen.DEFAULT_TABLE.read_text(encoding="utf-8")


def files_and_errors(text: str) -> tuple[dict[str, str], list[str]]:
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "table.txt"
        path.write_text(text, encoding="utf-8")
        table = gen.read_table(path)
        errors = gen.Checker(table).run()
        return ({} if errors else gen.Emitter(table).files()), errors


FILES, ERRORS = files_and_errors(TABLE_TEXT)


class GeneratedTest(unittest.TestCase):
    def test_the_table_passes(self):
        self.assertEqual(ERRORS, [])
        self.assertEqual(sorted(FILES), ["extensions_dispatch.cpp", "framework_declarations.cpp",
                                         "model_dispatch.cpp", "views_dispatch.cpp"])

    def test_rules_and_overrides(self):
        views = FILES["views_dispatch.cpp"]
        for fragment in [
            # A colour, an enumeration, a Boolean read exactly as "True", an ignored write.
            'if (std::memcmp(name.data(), "LineColor", 9) == 0)\n'
            "            return ColorToString(GetLineColor());",
            'if (std::memcmp(name.data(), "LineStyle", 9) == 0) {\n'
            "            SetLineStyle(StrToLineStyleKind(value));\n            return;",
            'if (std::memcmp(name.data(), "AutoResize", 10) == 0) {\n'
            '            SetAutoResize(value == "True");\n            return;',
            'if (std::memcmp(name.data(), "MinWidth", 8) == 0)\n            return;\n        break;',
            'if (std::memcmp(name.data(), "SelectedViews", 13) == 0)\n            return -1;',
            # A class without references still forwards every reference name.
            "PElement* PNodeView::MOF_GetReference(std::string_view name) const\n{\n"
            "    return PView::MOF_GetReference(name);\n}",
        ]:
            self.assertIn(fragment, views)
        self.assertNotIn("PLabelView::", views)  # hand-written
        declarations = FILES["framework_declarations.cpp"]
        self.assertIn('{ &PElement::ClassInfo, "Element", nullptr, true },', declarations)
        self.assertIn('constexpr const char* ViewDataTypes[] = { "Points" };', declarations)
        self.assertIn('{ mrAttribute, "Selected", "Boolean", "False", false, makNone, nullptr, maeReference, true },',
                      declarations)

    def test_slips(self):
        cases = [
            ("convert=color\n", "convert=colour\n", "convert= knows only 'color'"),
            ("item=View opposite=Model(reference)", "item=View opposite=Model(reference) get=F",
             "'get=' is no key of a collection"),
            ("unit core\n", "", "comes before any 'unit' line"),
            ("datatype Points\n", "", "unknown attribute type 'Points'"),
        ]
        for old, new, fragment in cases:
            with self.subTest(fragment):
                self.assertEqual(TABLE_TEXT.count(old) >= 1, True, old)
                try:
                    _, errors = files_and_errors(TABLE_TEXT.replace(old, new, 1))
                except gen.TableError as error:
                    errors = [str(error)]
                self.assertTrue(any(fragment in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
