"""What every add-in's load test shares: the add-in load driver (addin_load_driver.cpp) started on a
copy of the program's registry, the boxes it reported, and the summary ctest reads."""

import os
import shutil
import subprocess
import sys
from pathlib import Path


def run_driver(driver: Path, program_dir: Path, temp: Path, settings: dict, dropins=()):
    """Starts the driver with the program's registry copied into `temp`, any extra drop-ins added
    and `settings` (the MORVANE_LOAD_ADDIN_* variables) in its environment.

    Returns the finished process, or None when it did not end in time, and the texts of the boxes
    it reported: the driver prints a box's first line after "error: "."""
    registry = temp / "registry"
    shutil.copytree(program_dir / "registry", registry)
    for dropin in dropins:
        shutil.copy(dropin, registry / "machine.d" / Path(dropin).name)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", MORVANE_REGISTRY_DIR=str(registry),
               MORVANE_PROGRAM_DIR=str(program_dir), XDG_CONFIG_HOME=str(temp / "config"), **settings)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    try:
        result = subprocess.run([str(driver)], env=env, capture_output=True, text=True, timeout=180)
    except subprocess.TimeoutExpired:
        return None, []
    reported = [line[len("error: "):].rstrip("\r") for line in result.stdout.splitlines()
                if line.startswith("error: ")]
    return result, reported


def finish(failures: list, cases: int = 1, failed_cases: int = None) -> int:
    """Prints the failures and the passed/failed line; the exit code for ctest."""
    for failure in failures:
        print(f"error: {failure}", file=sys.stderr)
    failed = (1 if failures else 0) if failed_cases is None else failed_cases
    print(f"{cases - failed} passed, {failed} failed")
    return 1 if failures else 0
