#!/usr/bin/env python3
"""Dellaq installed in the real program and its code generation chosen there, offscreen.

    dellaq_load_test.py <driver> <program folder>

The registry folder is a copy of the program's drop-ins (Dellaq's among them); the add-in load
driver (addins/tests/addin_load_driver.cpp) starts the program's own entry, finds "C#" in the
Add-In Manager and chooses "C# 코드 생성(&G)..." from the Tools menu. The new project does not
include the profile "CSharp" and the installed option CREATE_WITH_NO_PROFILE is False, so the
gate shows its error box (the driver closes it) and no wizard opens.
"""

import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests"))
from load_driver import finish, run_driver  # noqa: E402

# The driver prints a box's first line after "error: ".
PROFILE_BOX = "message box: C# 프로파일이 로드되지 않았습니다."


def main() -> int:
    driver = Path(sys.argv[1]).resolve()
    program_dir = Path(sys.argv[2]).resolve()
    failures = []
    with tempfile.TemporaryDirectory(prefix="morvane-dellaq-") as temp:
        result, reported = run_driver(driver, program_dir, Path(temp), {
            "MORVANE_LOAD_ADDIN_DISPLAY_NAME": "C#",
            "MORVANE_LOAD_ADDIN_ENTRY": "C# 코드 생성(&G)..."})
    if result is None:
        return finish(["the program did not end"])
    if reported.count(PROFILE_BOX) != 1:
        failures.append(f"the gate did not show its error box: {reported}")
    failures += [text for text in reported if text != PROFILE_BOX]
    if result.returncode not in (0, 3):
        failures.append(f"exit {result.returncode}: {result.stderr[-3000:]}")
    if 'Add-In "Dellaq" 읽기를 완료했습니다.' not in result.stderr:
        failures.append(f"the add-in manager did not load Dellaq: {result.stderr[-3000:]}")
    if "listed: C# active" not in result.stdout:
        failures.append(f"the Add-In Manager does not list C# as active: {result.stdout[-2000:]}")
    return finish(failures)


if __name__ == "__main__":
    sys.exit(main())
