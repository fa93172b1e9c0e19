#!/usr/bin/env python3
"""Kestrum installed in the real program and its code generation chosen there, offscreen.

    kestrum_load_test.py <driver> <program folder>

The registry folder is a copy of the program's drop-ins (Kestrum's among them); the add-in load
driver (addins/tests/addin_load_driver.cpp) starts the program's own entry, finds "C++" in the
Add-In Manager and chooses an entry of the Tools menu. The new project does not include the
profile "Cpp":
- "C++ 코드 생성(&G)...": the installed option CREATE_WITH_NO_PROFILE is False, so the gate shows
  its error box (the driver closes it) and no wizard opens;
- "C++ 역공학(&R)...": the installed profile is offered for inclusion, the driver answers No, and
  the gate closes with its cancellation box.
"""

import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests"))
from load_driver import finish, run_driver  # noqa: E402

# The driver prints a box's first line after "error: ".
PROFILE_BOX = "message box: C++ 프로파일이 로드되지 않았습니다."
INCLUDE_QUESTION = "message box: C++ 역공학을 하려면 C++ 프로파일이 필요합니다."
CANCELLED_BOX = "message box: C++ 역공학이 사용자에 의해 취소되었습니다."

# Each menu entry with the boxes it shows, in order.
CASES = [
    ("C++ 코드 생성(&G)...", [PROFILE_BOX]),
    ("C++ 역공학(&R)...", [INCLUDE_QUESTION, CANCELLED_BOX]),
]


def run_case(driver: Path, program_dir: Path, entry: str, boxes: list) -> list:
    failures = []
    with tempfile.TemporaryDirectory(prefix="morvane-kestrum-") as temp:
        result, reported = run_driver(driver, program_dir, Path(temp), {
            "MORVANE_LOAD_ADDIN_DISPLAY_NAME": "C++", "MORVANE_LOAD_ADDIN_ENTRY": entry})
    if result is None:
        return [f"{entry}: the program did not end"]
    # A box's text continues on further lines; the driver reports its first line.
    if [text.split("\r")[0] for text in reported] != boxes:
        failures.append(f"{entry}: boxes {reported}, expected {boxes}")
    if result.returncode not in (0, 3):
        failures.append(f"{entry}: exit {result.returncode}: {result.stderr[-3000:]}")
    if 'Add-In "Kestrum" 읽기를 완료했습니다.' not in result.stderr:
        failures.append(f"{entry}: the add-in manager did not load Kestrum: {result.stderr[-3000:]}")
    if "listed: C++ active" not in result.stdout:
        failures.append(f"{entry}: the Add-In Manager does not list C++ as active: {result.stdout[-2000:]}")
    return failures


def main() -> int:
    driver = Path(sys.argv[1]).resolve()
    program_dir = Path(sys.argv[2]).resolve()
    failures = []
    for entry, boxes in CASES:
        failures += run_case(driver, program_dir, entry, boxes)
    failed = len({f.split(":")[0] for f in failures})
    return finish(failures, len(CASES), failed)


if __name__ == "__main__":
    sys.exit(main())
