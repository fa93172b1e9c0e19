"""Checks of the C++ that tools/gen_uml_model.py emits from the UML meta-model table.
Run with: python3 -m unittest discover -s tools/tests"""

import contextlib
import io
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

import gen_uml_model as gen  # noqa: E402

EMPTY_HAND_WRITTEN = "# nothing hand-written\n"


def emit(hand_written_text: str = EMPTY_HAND_WRITTEN) -> dict[str, str]:
    table = gen.read_table(gen.DEFAULT_TABLE)
    checker = gen.Checker(table)
    assert checker.run() == []
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "hand_written.txt"
        path.write_text(hand_written_text, encoding="utf-8")
        hand_written = gen.read_hand_written(path, table)
    return gen.Emitter(table, checker.associations, hand_written).files()


FILES = emit()


def formatting_errors(files: dict[str, str]) -> str:
    """What clang-format, with the repository's style, would change; empty when nothing."""
    with tempfile.TemporaryDirectory() as folder:
        for name, text in files.items():
            (Path(folder) / name).write_text(text, encoding="utf-8")
        result = subprocess.run(
            ["clang-format", f"--style=file:{gen.REPO_ROOT / '.clang-format'}", "--dry-run", "--Werror",
             *sorted(files)], cwd=folder, capture_output=True, text=True)
    return result.stderr[:2000] if result.returncode else ""


def section(header: str, access: str) -> str:
    """The lines of one access section of the class body."""
    body = header.split("\n" + access + "\n", 1)[1]
    for end in ("\nprotected:", "\nprivate:", "\n};"):
        body = body.split(end, 1)[0]
    return body


class NamesTest(unittest.TestCase):
    def test_the_exact_operation_names(self):
        end = FILES["uml_association_end.h"]
        for declaration in ["class PUMLAssociationEnd : public PUMLModelElement {",
                            "PUMLClassifier* GetParticipant() const { return FParticipant; }",
                            "void SetParticipant(PUMLClassifier* value);",
                            "void SetIsNavigable(bool value);",
                            "PUMLAttribute* GetQualifierAt(int index) const;",
                            "int GetQualifierCount() const { return FQualifiers.GetCount(); }",
                            "void InsertQualifier(int index, PUMLAttribute* item);",
                            "int IndexOfQualifier(PUMLAttribute* item) const;",
                            "void ClearQualifiers();",
                            "bool FIsNavigable = false;",
                            "UMLOrderingKind FOrdering = okUnordered;"]:
            self.assertIn(declaration, end)
        feature = FILES["uml_structural_feature.h"]
        self.assertIn("PUMLClassifier* GetType_() const { return FType_; }", feature)
        state = FILES["uml_composite_state.h"]
        self.assertIn("void AddSubvertex(PUMLStateVertex* item);", state)
        self.assertIn("void ClearSubvertices();", state)

    def test_move_reorders_the_own_list_alone(self):
        sources = "".join(text for name, text in FILES.items() if name.startswith("uml_classes_"))
        self.assertIn("void PUMLNode::MOF_MoveCollectionItem(std::string_view name, int fromIndex, int toIndex)\n"
                      "{\n    switch (name.size()) {\n    case 18:\n"
                      "        if (std::memcmp(name.data(), \"DeployedComponents\", 18) == 0) {\n"
                      "            FDeployedComponents.Move(fromIndex, toIndex);\n", sources)
        self.assertIn("void MOF_MoveCollectionItem(std::string_view name, int fromIndex, int toIndex) override;",
                      FILES["uml_node.h"])
        self.assertNotIn("MOF_MoveCollectionItem", FILES["uml_primitive.h"])

    def test_every_class_is_concrete_and_made_by_name(self):
        sources = "".join(text for name, text in FILES.items() if name.startswith("uml_classes_"))
        table = gen.read_table(gen.DEFAULT_TABLE)
        for cls in table.generated_classes:
            self.assertIn(f"MORVANE_DEFINE_CLASS({cls.cpp_name}, {cls.parent.cpp_name})", sources)
        everything = "".join(FILES.values())
        self.assertIsNone(re.search(r"\)( const)? = 0;", everything), "a pure virtual function")
        self.assertNotIn("##", everything, "token pasting")

    def test_files_are_marked_and_lines_fit(self):
        for name, text in FILES.items():
            self.assertTrue(text.startswith(gen.GENERATED_MARK), name)
            for number, line in enumerate(text.splitlines(), start=1):
                self.assertLessEqual(len(line), gen.COLUMN_LIMIT, f"{name}:{number}")

    @unittest.skipUnless(shutil.which("clang-format"), "clang-format is not installed")
    def test_formatting_changes_nothing(self):
        self.assertEqual(formatting_errors(FILES), "")


class HandWrittenTest(unittest.TestCase):
    SIDE_FILE = """
class UMLClassifier rules/classifiers.cpp
  bool CanContainKind(std::string_view metaClassName) const override;
  PUMLClass* FindNestedClass(std::string_view name) const;
  protected:
  include <vector>
  void BeforeSave(PObjectWriter& writer) override;
  private:
  std::vector<int> FCache;
"""

    def test_declarations_go_into_their_sections(self):
        header = emit(self.SIDE_FILE)["uml_classifier.h"]
        public = section(header, "public:")
        self.assertIn("    // Hand-written in umlmodel/rules/classifiers.cpp.\n"
                      "    bool CanContainKind(std::string_view metaClassName) const override;\n"
                      "    PUMLClass* FindNestedClass(std::string_view name) const;\n", public)
        self.assertIn("    void BeforeSave(PObjectWriter& writer) override;", section(header, "protected:"))
        self.assertIn("    std::vector<int> FCache;", section(header, "private:"))
        self.assertIn("#include <vector>", header)
        self.assertIn("class PUMLClass;", header)
        # Nothing else changes.
        self.assertEqual(emit(self.SIDE_FILE)["uml_class.h"], FILES["uml_class.h"])

    @unittest.skipUnless(shutil.which("clang-format"), "clang-format is not installed")
    def test_hand_written_sections_are_formatted(self):
        side_file = self.SIDE_FILE + "class UMLActor\n  protected:\n  void AfterLoad(PObjectReader& reader) override;\n"
        files = emit(side_file)
        self.assertEqual(formatting_errors({name: files[name] for name in ("uml_classifier.h", "uml_actor.h")}),
                         "")

    def test_side_file_slips(self):
        cases = [
            ("class UMLNoSuchClass\n", ":1: 'UMLNoSuchClass' is no generated meta class"),
            ("class Model\n", ":1: 'Model' is no generated meta class"),
            ("  void F();\n", ":1: declaration outside a class"),
            ("class UMLClass\n  void F()\n", ":2: a declaration ends with ';'"),
            ("class UMLClass\n  include vector\n", ":2: expected include"),
            ("class UMLClass\nclass UMLClass\n", ":2: 'UMLClass' is listed twice"),
            ("class UMLClass\n  void F(" + "int a, " * 20 + "int b);\n", ":2: longer than"),
        ]
        for text, fragment in cases:
            with self.subTest(fragment):
                with self.assertRaises(gen.TableError) as caught:
                    emit(text)
                self.assertIn(fragment, str(caught.exception))


    def test_side_file_not_utf8_is_reported(self):
        table = gen.read_table(gen.DEFAULT_TABLE)
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "hand_written.txt"
            path.write_bytes(b"class UMLClass\n  void F\xff();\n")
            with self.assertRaises(gen.TableError) as caught:
                gen.read_hand_written(path, table)
        self.assertIn("hand_written.txt: not UTF-8 text", str(caught.exception))


class VerifyTest(unittest.TestCase):
    def run_main(self, *args: str) -> tuple[int, str]:
        err = io.StringIO()
        with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(err):
            code = gen.main(list(args))
        return code, err.getvalue()

    def test_any_difference_fails(self):
        with tempfile.TemporaryDirectory() as folder:
            output = Path(folder)
            self.assertEqual(self.run_main("--generate", "--output", folder)[0], 0)
            self.assertEqual(self.run_main("--verify", "--output", folder)[0], 0)
            (output / "uml_class.h").write_text(FILES["uml_class.h"] + "\n", encoding="utf-8")
            (output / "uml_actor.h").unlink()
            (output / "uml_extra.h").write_text("// stray\n", encoding="utf-8")
            code, err = self.run_main("--verify", "--output", folder)
            self.assertEqual(code, 1)
            for expected in ["uml_class.h: differs", "uml_actor.h: missing",
                             "uml_extra.h: not generated"]:
                self.assertIn(expected, err)
            # Regenerating mends it, and removes stale generated files but nothing else.
            (output / "uml_stale.h").write_text(gen.GENERATED_MARK, encoding="utf-8")
            self.assertEqual(self.run_main("--generate", "--output", folder)[0], 0)
            self.assertFalse((output / "uml_stale.h").exists())
            self.assertTrue((output / "uml_extra.h").exists())
            (output / "uml_extra.h").unlink()
            self.assertEqual(self.run_main("--verify", "--output", folder)[0], 0)

    def test_line_ends_and_bad_bytes_are_differences(self):
        with tempfile.TemporaryDirectory() as folder:
            output = Path(folder)
            self.assertEqual(self.run_main("--generate", "--output", folder)[0], 0)
            generated = (output / "uml_class.h").read_bytes()
            (output / "uml_class.h").write_bytes(generated.replace(b"\n", b"\r\n"))
            (output / "uml_actor.h").write_bytes(b"\xff" + (output / "uml_actor.h").read_bytes())
            code, err = self.run_main("--verify", "--output", folder)
            self.assertEqual(code, 1)
            self.assertIn("uml_class.h: differs", err)
            self.assertIn("uml_actor.h: differs", err)
            self.assertEqual(self.run_main("--generate", "--output", folder)[0], 0)
            self.assertEqual((output / "uml_class.h").read_bytes(), generated)
            self.assertEqual(self.run_main("--verify", "--output", folder)[0], 0)


class WrapTest(unittest.TestCase):
    def test_arguments_go_to_one_line_when_they_fit_else_are_packed(self):
        short = "Call(first, second);"
        self.assertEqual(gen.wrap("    ", short), ["    " + short])
        arguments = ", ".join(f"argument{n}" for n in range(9))
        self.assertEqual(gen.wrap("    ", f"Upkeep::SomeLongFunctionName({arguments});"),
                         ["    Upkeep::SomeLongFunctionName(", f"        {arguments});"])
        many = ", ".join(f"argument{n}" for n in range(20))
        lines = gen.wrap("    ", f"Call({many});")
        self.assertGreater(len(lines), 2)
        self.assertTrue(lines[0].startswith("    Call(argument0,"))
        self.assertTrue(all(len(line) <= gen.COLUMN_LIMIT for line in lines))
        self.assertEqual(" ".join(line.strip() for line in lines), f"Call({many});")


if __name__ == "__main__":
    unittest.main()
