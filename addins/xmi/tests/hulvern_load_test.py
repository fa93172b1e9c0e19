#!/usr/bin/env python3
"""Hulvern installed in the real program, offscreen.

    hulvern_load_test.py <driver> <program folder>

The registry folder is a copy of the program's, which holds Hulvern's drop-ins. The add-in load
driver (addins/tests/addin_load_driver.cpp) starts the program's own entry, finds Hulvern in the
Add-In Manager as active version 1.0 and chooses its entries under File > Import and File >
Export in turn. Checks: the add-in manager loads it and registers its menu, both entries are there
and enabled, each opens its dialog (which the driver closes), and nothing shows an error.
"""

import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

IMPORT_ENTRY = "XMI 가져오기(&X)..."
EXPORT_ENTRY = "XMI 내보내기(&X)..."


def main() -> int:
    driver = Path(sys.argv[1]).resolve()
    program_dir = Path(sys.argv[2]).resolve()
    failures = []
    with tempfile.TemporaryDirectory(prefix="morvane-hulvern-") as temp:
        registry = Path(temp) / "registry"
        shutil.copytree(program_dir / "registry", registry)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", MORVANE_REGISTRY_DIR=str(registry),
                   MORVANE_PROGRAM_DIR=str(program_dir), XDG_CONFIG_HOME=str(Path(temp) / "config"),
                   MORVANE_LOAD_ADDIN_DISPLAY_NAME="XMI 가져오기/내보내기",
                   MORVANE_LOAD_ADDIN_ENTRY=f"{IMPORT_ENTRY}|{EXPORT_ENTRY}",
                   MORVANE_LOAD_ADDIN_DIALOG="XMIImportForm|XMIExportForm")
        env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        try:
            result = subprocess.run([str(driver)], env=env, capture_output=True, text=True, timeout=180)
        except subprocess.TimeoutExpired:
            result = None
            failures.append("the program did not end")
        if result is not None:
            out = result.stdout
            failures += [line[len("error: "):] for line in out.splitlines() if line.startswith("error: ")]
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

    for failure in failures:
        print(f"error: {failure}", file=sys.stderr)
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
