#!/usr/bin/env python3
"""An add-in made of the kit, installed in the real program and used there, offscreen.

    kit_probe_load_test.py <driver> <program folder> <add-in drop-in>...

The registry folder gets the program's drop-ins and the kit probe's; the add-in load driver
(addins/tests/addin_load_driver.cpp) starts the program's own entry, finds the kit probe in the
Add-In Manager and chooses its menu entry. Checks: the add-in manager loads it, its action
makes a class through the kit's client in the program's process, and the program's undo takes
it away again, each reported in the program's log in the words of the language file beside the
add-in's library. Closing asks whether to save the changed project; the driver answers No.
"""

import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests"))
from load_driver import finish, run_driver  # noqa: E402

SAVE_QUESTION = "message box: 변경 사항을 저장하시겠습니까?"


def main() -> int:
    driver = Path(sys.argv[1]).resolve()
    program_dir = Path(sys.argv[2]).resolve()
    dropins = [Path(p) for p in sys.argv[3:]]
    failures = []
    with tempfile.TemporaryDirectory(prefix="morvane-kit-probe-") as temp:
        result, reported = run_driver(driver, program_dir, Path(temp), {
            "MORVANE_LOAD_ADDIN_DISPLAY_NAME": "Kit probe",
            "MORVANE_LOAD_ADDIN_ENTRY": "Kit probe class"}, dropins)
    if result is None:
        return finish(["the program did not end"])
    # The probe changed the model, so closing asks whether to save (the driver answers No).
    expected = [text for text in reported if text == SAVE_QUESTION]
    failures += [text for text in reported if text != SAVE_QUESTION]
    if not expected:
        failures.append("closing did not ask to save the changed project")
    if result.returncode not in (0, 3) or (result.returncode == 3 and not reported):
        failures.append(f"exit {result.returncode}: {result.stderr[-3000:]}")
    log = result.stderr
    if 'Add-In "KitProbe" 읽기를 완료했습니다.' not in log:
        failures.append(f"the add-in manager did not load the kit probe: {log[-3000:]}")
    if "KitProbe: made " not in log or "::KitProbe::KitProbeClass" not in log:
        failures.append(f"the kit probe made no class: {log[-3000:]}")
    if "KitProbe: undo removed " not in log:
        failures.append(f"the program's undo did not take the class away: {log[-3000:]}")
    return finish(failures)


if __name__ == "__main__":
    sys.exit(main())
