#!/usr/bin/env python3
"""Sorvik installed in the real program and its pattern command chosen there, offscreen.

    sorvik_load_test.py <driver> <program folder>

The registry folder is a copy of the program's drop-ins (Sorvik's among them); the add-in load
driver (addins/tests/addin_load_driver.cpp) starts the program's own entry, finds "디자인 패턴" in
the Add-In Manager and chooses "패턴 적용(&P)..." from the Tools menu. No diagram is active in the
new project, so the gate shows its error box (the driver closes it) and no wizard opens.
"""

import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests"))
from load_driver import finish, run_driver  # noqa: E402

# The driver prints a box's first line after "error: ".
GATE_BOX = "message box: 현재 다이어그램에 패턴을 적용할 수 없습니다."


def main() -> int:
    driver = Path(sys.argv[1]).resolve()
    program_dir = Path(sys.argv[2]).resolve()
    failures = []
    with tempfile.TemporaryDirectory(prefix="morvane-sorvik-") as temp:
        result, reported = run_driver(driver, program_dir, Path(temp), {
            "MORVANE_LOAD_ADDIN_DISPLAY_NAME": "디자인 패턴",
            "MORVANE_LOAD_ADDIN_ENTRY": "패턴 적용(&P)..."})
    if result is None:
        return finish(["the program did not end"])
    if reported.count(GATE_BOX) != 1:
        failures.append(f"the gate did not show its error box: {reported}")
    failures += [text for text in reported if text != GATE_BOX]
    if result.returncode not in (0, 3):
        failures.append(f"exit {result.returncode}: {result.stderr[-3000:]}")
    if 'Add-In "Sorvik" 읽기를 완료했습니다.' not in result.stderr:
        failures.append(f"the add-in manager did not load Sorvik: {result.stderr[-3000:]}")
    if "listed: 디자인 패턴 active" not in result.stdout:
        failures.append(f"the Add-In Manager does not list Sorvik as active: {result.stdout[-2000:]}")
    return finish(failures)


if __name__ == "__main__":
    sys.exit(main())
