#!/usr/bin/env python3
"""Starts the real program offscreen as a user would and closes it again.

    program_start_test.py <program>

Each run gets a registry folder of its own with the program's machine drop-ins. Checks: the
registration switches end at once without a window; an interactive start shows the main
window (its picture is saved), loads the registered add-ins at its first activation, and its
close sequence frees them (IsActive written back) and writes the layout; a second start reads
that layout back without failing; a script's save past the file-size limit (ulimit -f) is
reported as a failed write while the program lives on.
"""

import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path


def run(program: Path, registry: Path, args: list[str], extra: dict[str, str]) -> subprocess.CompletedProcess:
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", MORVANE_REGISTRY_DIR=str(registry))
    env.update(extra)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    return subprocess.run([str(program)] + args, env=env, capture_output=True, text=True, timeout=120)


def save_past_the_size_limit(program: Path, temp: Path, registry: Path) -> list[str]:
    """Drives the program started with -Automation under a small file-size limit."""
    runtime = temp / "run"
    runtime.mkdir(mode=0o700)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", MORVANE_REGISTRY_DIR=str(registry),
               XDG_RUNTIME_DIR=str(runtime), MORVANE_TYPE_LIBRARY=str(program.parent / "morvane_type_library.json"))
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    limit = 256 * 1024
    log = open(temp / "automation.log", "w+", encoding="utf-8")
    started = subprocess.Popen([str(program), "-Automation"], env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=log, text=True,
                               preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit)))
    failures = []
    app = None
    saved_environment = dict(os.environ)
    os.environ.update(env)
    sys.path.insert(0, str(program.parent))
    try:
        import morvane
        socket_file = Path(morvane.socket_path())
        for _ in range(600):
            if socket_file.exists() or started.poll() is not None:
                break
            time.sleep(0.1)
        app = morvane.connect(timeout=60)
        app.ProjectManager.NewProject()  # a program serving scripts starts without a project
        app.GetProject().Documentation = "x" * (2 * limit)
        try:
            app.ProjectManager.SaveProjectAs(str(temp / "big.mvj"))
            failures.append("the save past the file-size limit was reported as done")
        except morvane.MorvaneError as error:
            if "File too large" not in error.description:
                failures.append(f"the failed save says: {error.description}")
        if app.GetProject().GetClassName() != "UMLProject":
            failures.append("the program does not answer after the failed save")
    except Exception as error:  # the program ended under the script
        failures.append(f"save past the file-size limit: {error!r}")
    finally:
        app = None  # the program ends when the script lets go of it
        sys.path.remove(str(program.parent))
        os.environ.clear()
        os.environ.update(saved_environment)
    try:
        status = started.wait(timeout=60)
    except subprocess.TimeoutExpired:
        started.kill()
        status = started.wait()
    log.seek(0)
    if status != 0:
        failures.append(f"save past the file-size limit: the program ended with {status}: {log.read()[-2000:]}")
    log.close()
    return failures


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

        failures += save_past_the_size_limit(program, Path(temp), registry)

    for failure in failures:
        print(f"error: {failure}", file=sys.stderr)
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
