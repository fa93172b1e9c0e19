"""The layering check on small trees made for each case, and on the repository itself.
Run with: python3 -m unittest discover -s tools/tests"""

import contextlib
import importlib.machinery
import importlib.util
import io
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parent.parent
_loader = importlib.machinery.SourceFileLoader("check_layering", str(TOOLS / "check_layering"))
_found = importlib.util.spec_from_loader("check_layering", _loader)
layering = importlib.util.module_from_spec(_found)
_loader.exec_module(layering)


def messages_for(files: dict[str, str]) -> list[str]:
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        return layering.check(root)


class RulesTest(unittest.TestCase):
    CASES = [
        # (file, include line, fragment of the refusal or None when it passes)
        ("umlmodel/a.cpp", '#include "framework/model/element.h"', None),
        ("framework/model/a.cpp", '#include "umlmodel/uml_kinds.h"', "framework (subsystem 2) includes "
         "the higher umlmodel (subsystem 3)"),
        ("nls/a.cpp", '#include "appcore/x.h"', "includes the higher appcore"),
        ("platform/rtl/a.h", '#include "nls/messages/message_table.h"', "includes the higher nls"),
        ("shell/a.cpp", '#include "automation/x.h"', "includes the higher automation"),
        ("shell/a.cpp", '#include "addins/kit/model_builder.h"', "includes the higher addins"),
        # An add-in sees platform/, nls/, the SDK, the kit and itself; its tests the testing host too.
        ("addins/cpp/parser/a.cpp", '#include "platform/parsetree/parse_tree.h"', None),
        ("addins/cpp/addin/a.cpp", '#include "nls/nls_manager.h"', None),
        ("addins/cpp/addin/a.cpp", '#include "automation/generated/sdk/morvane.h"', None),
        ("addins/cpp/codegen/a.cpp", '#include "addins/kit/writer.h"', None),
        ("addins/cpp/translate/a.cpp", '#include "automation/generated/client/uml_class.h"', None),
        ("addins/kit/a.cpp", '#include "automation/generated/client/uml_class.h"', None),
        ("automation/generated/client/uml_class.h", '#include "automation/generated/sdk/uml_class.h"', None),
        ("automation/generated/client/a.cpp", '#include "automation/wrappers/auto_frame.h"',
         "the SDK's client includes automation/wrappers/auto_frame.h"),
        ("addins/cpp/codegen/a.cpp", '#include "addins/cpp/reverse/codemodel/code_model.h"', None),
        ("addins/cpp/translate/a.cpp", '#include "framework/model/element.h"',
         "add-in addins/cpp/ includes framework/model/element.h: an add-in includes only"),
        ("addins/cpp/addin/a.cpp", '#include "shell/addins/add_in_pane.h"', "an add-in includes only"),
        ("addins/cpp/addin/a.cpp", '#include "automation/server/automation_server.h"', "an add-in includes only"),
        ("addins/cpp/addin/a.cpp", '#include "automation/generated/dispatch/dispatch_tables.h"',
         "an add-in includes only"),
        ("addins/cpp/addin/a.cpp", '#include "automation/testing/automation_test_host.h"', "an add-in includes only"),
        ("addins/csharp/parser/a.cpp", '#include "addins/cpp/parser/lexer.h"', "add-in addins/csharp/ includes"),
        ("addins/cpp/tests/a.cpp", '#include "automation/testing/automation_test_host.h"', None),
        ("addins/cpp/tests/a.cpp", '#include "addins/cpp/tests/code_fixture.h"', None),
        ("addins/cpp/fuzz/a.cpp", '#include "addins/cpp/tests/code_fixture.h"', None),
        ("addins/cpp/tests/a.cpp", '#include "umlmodel/testing/uml_fixture.h"', "its tests also automation/testing/"),
        ("addins/csharp/tests/a.cpp", '#include "addins/cpp/tests/code_fixture.h"', "an add-in includes only"),
        ("addins/kit/a.cpp", '#include "addins/cpp/codegen/x.h"', "the add-in kit includes addins/cpp/"),
        ("addins/kit/a.cpp", '#include "appcore/application/morvane_application.h"', "the add-in kit includes"),
        ("addins/kit/a.cpp", '#include "platform/rtl/strings.h"', None),
        ("addins/kit/tests/a.cpp", '#include "automation/testing/automation_test_host.h"', None),
        # The boundary's own tests drive the program; an add-in made for them is an add-in.
        ("addins/tests/a.cpp", '#include "shell/main/program_entry.h"', None),
        ("addins/tests/probe/addin/a.cpp", '#include "platform/mcom/com_object.h"', None),
        ("addins/tests/probe/addin/a.cpp", '#include "shell/addins/add_in_manager.h"',
         "add-in addins/tests/probe/ includes"),
        # The testing host's headers show add-in tests nothing but the SDK and platform/.
        ("automation/testing/a.h", '#include "automation/generated/sdk/morvane.h"', None),
        ("automation/testing/a.h", '#include "platform/mcom/com_ptr.h"', None),
        ("automation/testing/a.h", '#include "framework/core/object.h"', "testing host's header includes"),
        ("automation/testing/a.cpp", '#include "automation/server/automation_server.h"', None),
        ("appcore/a.cpp", '#include "automation/generated/sdk/event_subscriber.h"', None),
        ("platform/a.cpp", '#include "automation/generated/sdk/morvane_library.h"', None),
        ("appcore/a.cpp", '#include "automation/generated/dispatch/dispatch_tables.h"',
         "includes the higher automation"),
        ("automation/generated/sdk/a.h", '#include "platform/mcom/dispatch.h"', None),
        ("automation/generated/sdk/a.h", '#include "automation/generated/sdk/element.h"', None),
        ("automation/generated/sdk/a.h", '#include "framework/core/object.h"', "includes only platform/"),
        ("framework/core/a.h", "#include <QString>", "Qt header <QString> in the model core"),
        ("diagrams/views/a.cpp", "#include <QtGui/QPainter>", "Qt header"),
        ("nls/messages/a.cpp", "#include <QObject>", "Qt header"),
        ("platform/xml/a.cpp", "#include <qglobal.h>", "Qt header"),
        ("diagrams/editor/a.cpp", "#include <QWidget>", None),
        ("platform/qt/controls/a.cpp", "#include <QWidget>", None),
        ("framework/tests/raster/a.cpp", "#include <QImage>", None),
        ("framework/core/a.h", "#include <queue>", None),
        ("umlmodel/tests/a.cpp", '#include "framework/tests/model_fixture.h"', "another folder's tests"),
        ("umlmodel/a.cpp", '#include "umlmodel/tests/fixture.h"', "another folder's tests"),
        ("umlmodel/tests/a.cpp", '#include "umlmodel/tests/fixture.h"', None),
        ("framework/fuzz/a.cpp", '#include "framework/tests/test_item.h"', None),
        ("bench/a.cpp", '#include "framework/tests/test_item.h"', None),
        ("framework/core/a.cpp", '#include "framework/model/element.h"', "framework/core includes "
         "framework/model, which is not below it"),
        ("framework/undo/a.cpp", '#include "framework/drawing/points.h"', "not below it"),
        ("framework/views/a.cpp", '#include "framework/model/element.h"', None),
        ("framework/model/a.cpp", '#include "framework/views/view.h"', None),
        ("framework/model/a.cpp", '#include "framework/persistence/document_input_stream.h"',
         "not below it"),
        ("framework/widgets/a.cpp", '#include "framework/core/object.h"', "framework/widgets/ has no rank"),
        ("framework/tests/a.cpp", '#include "framework/declarations/core_unit.h"', None),
        # An add-in's concern folders by the template's ranks, reverse/'s folders each a concern.
        ("addins/cpp/commands/a.cpp", '#include "addins/cpp/wizards/code_gen_form.h"', None),
        ("addins/cpp/reverse/translate/a.cpp", '#include "addins/cpp/reverse/parser/cpp_lexer.h"', None),
        ("addins/cpp/codegen/a.cpp", '#include "addins/cpp/commands/kestrum_obj.h"', "addins/cpp/codegen "
         "includes addins/cpp/commands, which is not below it"),
        ("addins/cpp/reverse/parser/a.cpp", '#include "addins/cpp/reverse/codemodel/cpp_code_model.h"',
         "addins/cpp/reverse/parser includes addins/cpp/reverse/codemodel, which is not below it"),
        ("addins/java/reverse/parser/a.h", '#include "addins/java/reverse/codemodel/java_code_model.h"', None),
        ("addins/xmi/convert/a.cpp", '#include "addins/xmi/export/xmi_writer.h"', "not below it"),
        ("addins/csharp/reverse/engine/a.cpp", '#include "addins/csharp/reverse/parser/cs_lexer.h"',
         "concern folder addins/csharp/reverse/engine/ has no rank"),
        ("addins/cpp/reverse/tests/a.cpp", '#include "addins/cpp/commands/kestrum_obj.h"', None),
        ("addins/tests/probe/summary/a.cpp", '#include "addins/tests/probe/addin/probe.h"', None),
    ]

    def test_cases(self):
        for path, line, fragment in self.CASES:
            with self.subTest(f"{path}: {line}"):
                messages = messages_for({path: f"// a comment\n{line}\n"})
                if fragment is None:
                    self.assertEqual(messages, [])
                else:
                    self.assertEqual(len(messages), 1, messages)
                    self.assertIn(f"{path}:2: ", messages[0])
                    self.assertIn(fragment, messages[0])

    def test_a_tree_with_a_stray_add_in_include_is_refused(self):
        files = {
            "platform/rtl/strings.h": "#pragma once\n",
            "automation/generated/sdk/morvane.h": '#include "platform/rtl/strings.h"\n',
            "appcore/application/app.h": '#include "platform/rtl/strings.h"\n',
            "addins/kit/writer.h": '#include "platform/rtl/strings.h"\n',
            "addins/cpp/codegen/generator.cpp": '#include "addins/kit/writer.h"\n'
                                                '#include "automation/generated/sdk/morvane.h"\n'
                                                '#include "appcore/application/app.h"\n',
            "addins/java/addin/java_obj.cpp": '#include "addins/cpp/codegen/generator.h"\n',
        }
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            for name, text in files.items():
                (root / name).parent.mkdir(parents=True, exist_ok=True)
                (root / name).write_text(text, encoding="utf-8")
            err = io.StringIO()
            with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(err):
                code = layering.main(["--root", folder])
        self.assertEqual(code, 1)
        lines = err.getvalue().splitlines()
        self.assertEqual(len(lines), 3, lines)
        self.assertTrue(lines[0].startswith("addins/cpp/codegen/generator.cpp:3: add-in addins/cpp/ includes "
                                            "appcore/application/app.h"), lines[0])
        self.assertTrue(lines[1].startswith("addins/java/addin/java_obj.cpp:1: add-in addins/java/ includes "
                                            "addins/cpp/codegen/generator.h"), lines[1])
        self.assertEqual(lines[2], "2 include(s) break the layering")

    def test_only_source_files_are_read(self):
        self.assertEqual(messages_for({"framework/notes.txt": "#include <QString>\n",
                                       "framework/CMakeLists.txt": '#include "shell/x.h"\n'}), [])


class RepositoryTest(unittest.TestCase):
    def test_the_repository_passes(self):
        out, err = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            code = layering.main([])
        self.assertEqual(code, 0, err.getvalue())


if __name__ == "__main__":
    unittest.main()
