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
_spec = importlib.util.spec_from_loader("check_layering", _loader)
layering = importlib.util.module_from_spec(_spec)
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
        ("kestrum/src/code/a.cpp", '#include "framework/model/element.h"', "add-ins reach the program"),
        ("dellaq/src/code/a.cpp", '#include "kestrum/src/code/tree.h"', None),
        ("dellaq/src/code/a.cpp", '#include "automation/generated/x.h"', None),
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
