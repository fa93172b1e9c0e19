#!/usr/bin/env python3
"""The Java add-in as the program installs it, loaded by the real program, offscreen.

    wendrel_load_test.py <driver> <program folder>

The add-in load driver (addins/tests/addin_load_driver.cpp) starts the program's own entry
with the registry the build laid out beside it, finds the Java add-in in the Add-In Manager
and chooses Tools > Java > Java code generation. The new project does not include the
profile "Java", so the add-in's gate answers with its error box (reported by the driver, which
closes it) and no wizard opens.
"""

# The first line of the gate's text (ERR_CODE_GEN_PROFILE_NOT_LOADED) as the add-in ships it.
GATE_BOX = "message box: Java 프로파일이 로드되지 않았습니다."

import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests"))
from load_driver import finish, run_driver  # noqa: E402


def main() -> int:
    driver = Path(sys.argv[1]).resolve()
    program_dir = Path(sys.argv[2]).resolve()
    failures = []
    with tempfile.TemporaryDirectory(prefix="morvane-wendrel-") as temp:
        result, reported = run_driver(driver, program_dir, Path(temp), {
            "MORVANE_LOAD_ADDIN_DISPLAY_NAME": "Java",
            "MORVANE_LOAD_ADDIN_ENTRY": "Java 코드 생성(&G)..."})
    if result is None:
        return finish(["the program did not end"])
    if GATE_BOX not in reported:
        failures.append(f"the gate's error box did not show: {reported}")
    failures += [text for text in reported if text != GATE_BOX]
    if result.returncode not in (0, 3):
        failures.append(f"exit {result.returncode}: {result.stderr[-3000:]}")
    if 'Add-In "Wendrel" 읽기를 완료했습니다.' not in result.stderr:
        failures.append(f"the add-in manager did not load Wendrel: {result.stderr[-3000:]}")
    return finish(failures)


if __name__ == "__main__":
    sys.exit(main())
