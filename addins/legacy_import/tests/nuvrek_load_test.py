#!/usr/bin/env python3
"""Nuvrek installed in the real program and a legacy project imported there, offscreen.

    nuvrek_load_test.py <driver> <program folder>

The registry folder is a copy of the program's drop-ins (Nuvrek's among them); the add-in load
driver (addins/tests/addin_load_driver.cpp) starts the program's own entry, finds Nuvrek in the
Add-In Manager and chooses "이전 버전 파일 가져오기(&L)..." from the Tools menu. The driver answers the
add-in's file dialog with a version 2 project written here, whose one folder holds a class
diagram. Closing the open project asks whether to save it (the driver answers No); the import
then runs to its end without any other box and the log says it completed.
"""

import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests"))
from load_driver import finish, run_driver  # noqa: E402

def lines(*items: str) -> str:
    return "".join(item + "\r\n" for item in items)


def view_fields(parent: str, model: list) -> list:
    fonts = []
    for _ in range(4):
        fonts += ["integer 0", 'string "Tahoma"', "integer 8", "integer 0"]
    return ["integer 0", 'string ""', parent, *model, "boolean FALSE", "boolean TRUE", "boolean FALSE",
            "integer 128", "integer 12910591", "integer 0", "boolean FALSE", *fonts, "integer 0"]


def diagram_file() -> str:
    model = ["object PMUMLClass 3", "integer 0", 'string ""', 'string "Customer"', "nil", "integer 0",
             "nil", "nil", "integer 0", "integer 0", "integer 0", "integer 0", "integer 0", "integer 3",
             "boolean FALSE", "boolean FALSE", "boolean FALSE", "end"]
    class_view = ["object PVUMLClass 2", *view_fields("reference PDiagram 1", model),
                  "integer 40", "integer 160", "integer 40", "integer 100",
                  "integer 0", "integer 0", "integer 0", "boolean FALSE", "boolean FALSE", "boolean FALSE",
                  "integer 0", "integer 0", "integer 0", "integer 0", "integer 0", "end"]
    return lines("MORVANE3DIAGRAMV6", "object PDiagram 1", *view_fields("nil", ["nil"]), "integer 1",
                 *class_view, 'string "Orders"', "integer 1", 'string ""', 'string ""', 'string ""',
                 'string ""', "integer 0", "end")


def project_file() -> str:
    return lines("MORVANE3PROJECTV2", 'string "Shop"', 'string ""', 'string ""', 'string ""', 'string ""',
                 "integer 0", "integer 1", "object PFolder 1", 'string "Sales"', 'string ""', 'string ""',
                 'string ""', 'string ""', "integer 0", 'string ""', "integer 1", "integer 1",
                 'string "Orders.mdg"', "end")


def main() -> int:
    driver = Path(sys.argv[1]).resolve()
    program_dir = Path(sys.argv[2]).resolve()
    with tempfile.TemporaryDirectory(prefix="morvane-nuvrek-") as temp:
        (Path(temp) / "Orders.mdg").write_bytes(diagram_file().encode("ascii"))
        project = Path(temp) / "shop.mpj"
        project.write_bytes(project_file().encode("ascii"))
        result, failures = run_driver(driver, program_dir, Path(temp), {
            "MORVANE_LOAD_ADDIN_DISPLAY_NAME": "이전 버전 가져오기",
            "MORVANE_LOAD_ADDIN_ENTRY": "이전 버전 파일 가져오기(&L)...",
            "MORVANE_LOAD_ADDIN_FILE": str(project)})
    if result is None:
        return finish(["the program did not end"])
    if result.returncode != 0 and not failures:
        failures.append(f"exit {result.returncode}: {result.stderr[-3000:]}")
    log = result.stderr
    if 'Add-In "Nuvrek" 읽기를 완료했습니다.' not in log:
        failures.append(f"the add-in manager did not load Nuvrek: {log[-3000:]}")
    if "file dialog: Morvane Project File (*.mpj)" not in result.stdout:
        failures.append(f"the file dialog did not offer legacy projects first: {result.stdout[-2000:]}")
    if "이전 버전 파일 읽기를 완료했습니다." not in log:
        failures.append(f"the import did not complete: {log[-3000:]}")
    return finish(failures)


if __name__ == "__main__":
    sys.exit(main())
