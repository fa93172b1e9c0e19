#!/usr/bin/env python3
"""A modelling session with the real program, offscreen, as a new user would have it.

    acceptance_test.py <driver> <program folder>

The driver is the program's own entry with a user at the keyboard and mouse (see
acceptance_driver.cpp). With a registry folder of its own, a first start adds a class diagram,
places and names two classes and an association through the palette and the quick dialogs,
changes the layout, saves the project and quits; a second start, with the saved file on the
command line, must find the same model, open its diagram and come back with the same layout.
MORVANE_ACCEPTANCE_SHOTS=<folder> keeps pictures of the window after each step.
"""

import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path


def run(driver: Path, program_dir: Path, registry: Path, step: str, project: Path, args: list[str]) -> list[str]:
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", MORVANE_REGISTRY_DIR=str(registry),
               MORVANE_PROGRAM_DIR=str(program_dir), MORVANE_ACCEPTANCE_STEP=step,
               MORVANE_ACCEPTANCE_FILE=str(project))
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    try:
        result = subprocess.run([str(driver)] + args, env=env, capture_output=True, text=True, timeout=120)
    except subprocess.TimeoutExpired as timeout:
        output = timeout.stdout.decode(errors="replace") if isinstance(timeout.stdout, bytes) else timeout.stdout
        return [f"{step}: the program did not end; its steps: {output or ''}"]
    failures = [line[len("error: "):] for line in result.stdout.splitlines() if line.startswith("error: ")]
    if result.returncode != 0 and not failures:
        failures.append(f"{step}: exit {result.returncode}: {result.stderr[-3000:]}")
    return failures


def main() -> int:
    driver = Path(sys.argv[1]).resolve()
    program_dir = Path(sys.argv[2]).resolve()
    failures = []
    with tempfile.TemporaryDirectory(prefix="morvane-acceptance-") as temp:
        registry = Path(temp) / "registry"
        shutil.copytree(program_dir / "registry", registry)
        project = Path(temp) / "models" / "shop.mvj"
        project.parent.mkdir()
        failures += run(driver, program_dir, registry, "build", project, [])
        if project.is_file():
            text = project.read_text(encoding="utf-8", errors="replace")
            for name in ("Shop", "Customer", "Order", "places"):
                if f'"{name}"' not in text and f">{name}<" not in text:
                    failures.append(f"build: {name} is not in the saved file")
            failures += run(driver, program_dir, registry, "check", project, [str(project)])
        elif not failures:
            failures.append("build: no project file")

    for failure in failures:
        print(f"error: {failure}", file=sys.stderr)
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
