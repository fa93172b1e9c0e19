#!/usr/bin/env python3
"""Hulvern installed in the real program, offscreen.

    hulvern_load_test.py <driver> <program folder>

The registry folder is a copy of the program's, which holds Hulvern's drop-ins. The add-in load
driver (addins/tests/addin_load_driver.cpp) starts the program's own entry, finds Hulvern in the
Add-In Manager as active version 1.0 and chooses its entries under File > Import and File >
Export in turn. Checks: the add-in manager loads it and registers its menu, both entries are there
and enabled, each opens its dialog (which the driver closes), and nothing shows an error.
"""

import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests"))
from load_driver import finish, run_driver  # noqa: E402

IMPORT_ENTRY = "XMI 가져오기(&X)..."
EXPORT_ENTRY = "XMI 내보내기(&X)..."


def main() -> int:
    driver = Path(sys.argv[1]).resolve()
    program_dir = Path(sys.argv[2]).resolve()
    with tempfile.TemporaryDirectory(prefix="morvane-hulvern-") as temp:
        result, failures = run_driver(driver, program_dir, Path(temp), {
            "MORVANE_LOAD_ADDIN_DISPLAY_NAME": "XMI 가져오기/내보내기",
            "MORVANE_LOAD_ADDIN_ENTRY": f"{IMPORT_ENTRY}|{EXPORT_ENTRY}",
            "MORVANE_LOAD_ADDIN_DIALOG": "XMIImportForm|XMIExportForm"})
    if result is None:
        return finish(["the program did not end"])
    out = result.stdout
    if result.returncode != 0 and not failures:
        failures.append(f"exit {result.returncode}: {result.stderr[-3000:]}")
    log = result.stderr
    if 'Add-In "Hulvern" 읽기를 완료했습니다.' not in log:
        failures.append(f"the add-in manager did not load Hulvern: {log[-3000:]}")
    if 'Add-In "Hulvern" 메뉴가 등록되었습니다.' not in log:
        failures.append(f"Hulvern's menu was not registered: {log[-3000:]}")
    if "listed: XMI 가져오기/내보내기 active" not in out:
        failures.append(f"the Add-In Manager does not list Hulvern as active: {out[-2000:]}")
    dialogs = [line for line in out.splitlines() if line.startswith("dialog: ")]
    if dialogs != ["dialog: XMI 가져오기", "dialog: XMI 내보내기"]:
        failures.append(f"the entries did not open the import and then the export dialog: {out[-2000:]}")
    return finish(failures)


if __name__ == "__main__":
    sys.exit(main())
