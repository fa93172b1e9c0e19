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

import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SAVE_QUESTION = "message box: 변경 사항을 저장하시겠습니까?"


def main() -> int:
    driver = Path(sys.argv[1]).resolve()
    program_dir = Path(sys.argv[2]).resolve()
    dropins = [Path(p) for p in sys.argv[3:]]
    failures = []
    with tempfile.TemporaryDirectory(prefix="morvane-kit-probe-") as temp:
        registry = Path(temp) / "registry"
        shutil.copytree(program_dir / "registry", registry)
        for dropin in dropins:
            shutil.copy(dropin, registry / "machine.d" / dropin.name)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", MORVANE_REGISTRY_DIR=str(registry),
                   MORVANE_PROGRAM_DIR=str(program_dir), MORVANE_LOAD_ADDIN_DISPLAY_NAME="Kit probe",
                   MORVANE_LOAD_ADDIN_ENTRY="Kit probe class")
        env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        try:
            result = subprocess.run([str(driver)], env=env, capture_output=True, text=True, timeout=180)
        except subprocess.TimeoutExpired:
            result = None
            failures.append("the program did not end")
        if result is not None:
            reported = [line[len("error: "):] for line in result.stdout.splitlines() if line.startswith("error: ")]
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

    for failure in failures:
        print(f"error: {failure}", file=sys.stderr)
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
