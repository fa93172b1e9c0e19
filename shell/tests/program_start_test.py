#!/usr/bin/env python3
"""Starts the real program offscreen as a user would and closes it again.

    program_start_test.py <program>

Each run gets a registry folder of its own with the program's machine drop-ins. Checks: the
registration switches end at once without a window; an interactive start shows the main
window (its picture is saved), loads the registered add-ins at its first activation, and its
close sequence frees them (IsActive written back) and writes the layout; a second start reads
that layout back without failing.
"""

import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path


def run(program: Path, registry: Path, args: list[str], extra: dict[str, str]) -> subprocess.CompletedProcess:
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", MORVANE_REGISTRY_DIR=str(registry))
    env.update(extra)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    return subprocess.run([str(program)] + args, env=env, capture_output=True, text=True, timeout=120)


def main() -> int:
    program = Path(sys.argv[1]).resolve()
    failures = []
    with tempfile.TemporaryDirectory(prefix="morvane-start-") as temp:
        registry = Path(temp) / "registry"
        shutil.copytree(program.parent / "registry", registry)
        # An add-in with entries only (no object), installed as installers do; "no" is kept at load
        # and becomes "False" only when the close frees the add-in.
        addin = Path(temp) / "probe"
        addin.mkdir()
        (addin / "menu.xml").write_text(
            '<ADDINMENU><BODY><MAINMENU><MAINITEM caption="Probe"/></MAINMENU></BODY></ADDINMENU>', encoding="utf-8")
        (registry / "machine.d" / "90-probe.reg").write_text(
            "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\AddIns\\Probe]\n"
            f'"InstalledDir"="{addin}"\n"MenuFile"="menu.xml"\n"IsActive"="no"\n', encoding="utf-8")

        for switch in ("-RegServer", "/UNREGSERVER"):
            result = run(program, registry, [switch], {"QT_QPA_PLATFORM": "none-such-platform"})
            if result.returncode != 0:
                failures.append(f"{switch}: exit {result.returncode}: {result.stderr[-2000:]}")

        picture = Path(temp) / "window.png"
        for attempt in (1, 2):
            result = run(program, registry, [], {"MORVANE_SCREENSHOT": str(picture)})
            if result.returncode != 0:
                failures.append(f"start {attempt}: exit {result.returncode}: {result.stderr[-2000:]}")
            if not picture.is_file() or picture.stat().st_size < 1000:
                failures.append(f"start {attempt}: no picture of the main window")
            picture.unlink(missing_ok=True)
            user = registry / "user.reg"
            text = user.read_text(encoding="utf-8") if user.is_file() else ""
            if "Main Window]" not in text or '"LeftAreaWidth"' not in text:
                failures.append(f"start {attempt}: the close sequence wrote no layout")
            if 'Add-In "Probe" 읽기를 완료했습니다.' not in result.stderr:
                failures.append(f"start {attempt}: the add-in was not loaded: {result.stderr[-2000:]}")
            machine = registry / "machine.reg"
            text = machine.read_text(encoding="utf-8") if machine.is_file() else ""
            if 'AddIns\\Probe]\n"IsActive"="False"' not in text:
                failures.append(f"start {attempt}: IsActive was not written back: {text[-2000:]}")

    for failure in failures:
        print(f"error: {failure}", file=sys.stderr)
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
