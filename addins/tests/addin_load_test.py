#!/usr/bin/env python3
"""An add-in built with morvane_addin, installed and used in the real program, offscreen.

    addin_load_test.py <driver> <program folder> <add-in drop-in>...

The registry folder gets the program's drop-ins and the add-in's (its class and its AddIns
key, as the build wrote them); the driver (addin_load_driver.cpp) starts the program's own entry,
looks the add-in up in the Add-In Manager and chooses its menu entry. Checks: the add-in
manager loads it, the program shows the add-in's log line worded by the language file beside
the add-in's library, and the close writes its IsActive back.
"""

import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path


def main() -> int:
    driver = Path(sys.argv[1]).resolve()
    program_dir = Path(sys.argv[2]).resolve()
    dropins = [Path(p) for p in sys.argv[3:]]
    failures = []
    with tempfile.TemporaryDirectory(prefix="morvane-addin-") as temp:
        registry = Path(temp) / "registry"
        shutil.copytree(program_dir / "registry", registry)
        for dropin in dropins:
            shutil.copy(dropin, registry / "machine.d" / dropin.name)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", MORVANE_REGISTRY_DIR=str(registry),
                   MORVANE_PROGRAM_DIR=str(program_dir))
        env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        try:
            result = subprocess.run([str(driver)], env=env, capture_output=True, text=True, timeout=180)
        except subprocess.TimeoutExpired:
            result = None
            failures.append("the program did not end")
        if result is not None:
            failures += [line[len("error: "):] for line in result.stdout.splitlines() if line.startswith("error: ")]
            if result.returncode != 0 and not failures:
                failures.append(f"exit {result.returncode}: {result.stderr[-3000:]}")
            if 'Add-In "Probe" 읽기를 완료했습니다.' not in result.stderr:
                failures.append(f"the add-in manager did not load the probe: {result.stderr[-3000:]}")
            summary = "Probe: project "
            if summary not in result.stderr or "top-level element(s)" not in result.stderr:
                failures.append(f"the probe's action logged nothing from its language file: {result.stderr[-3000:]}")
        machine = registry / "machine.reg"
        text = machine.read_text(encoding="utf-8") if machine.is_file() else ""
        if 'AddIns\\Probe]\n"IsActive"="True"' not in text:
            failures.append(f"IsActive was not written back: {text[-2000:]}")

    for failure in failures:
        print(f"error: {failure}", file=sys.stderr)
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
