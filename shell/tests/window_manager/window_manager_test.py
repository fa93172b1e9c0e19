#!/usr/bin/env python3
"""The quick dialog of the real program under a real X server and window manager.

    window_manager_test.py <driver> <program folder>

Starts a private Xvfb on a display number it finds free, openbox on it and a second client's
window (xmessage), then the driver (window_manager_driver.cpp), the program's own entry on
Qt's X11 platform with a registry folder of its own, which presses buttons and keys through
the X server. MORVANE_WM_SHOTS=<folder> keeps pictures of the screen.
"""

import os
import select
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

PEER = "morvane-peer"
# Generous: the machine may be loaded with other tests.
START_TIMEOUT = 30
RUN_TIMEOUT = 240


def start_xvfb() -> tuple[subprocess.Popen, str]:
    """Xvfb on the first free display number, which it reports once it accepts clients."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1000x24",
                               "-nolisten", "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    try:
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read], [], [], START_TIMEOUT)
            chunk = os.read(read, 16) if ready else b""
            if not chunk:
                break
            number += chunk
    finally:
        os.close(read)
    if not number.strip().isdigit():
        server.kill()
        server.wait()
        raise RuntimeError("Xvfb reported no display")
    return server, ":" + number.decode().strip()


def main() -> int:
    driver = Path(sys.argv[1]).resolve()
    program_dir = Path(sys.argv[2]).resolve()
    for tool in ("Xvfb", "openbox", "xmessage"):
        if not shutil.which(tool):
            print(f"error: {tool} is missing (tools/setup installs it)", file=sys.stderr)
            return 1
    failures = []
    started = []
    with tempfile.TemporaryDirectory(prefix="morvane-wm-") as temp:
        registry = Path(temp) / "registry"
        shutil.copytree(program_dir / "registry", registry)
        # No settings of the user's: openbox's defaults (click to focus).
        home = Path(temp) / "home"
        home.mkdir()
        env = {key: value for key, value in os.environ.items() if key != "QT_QPA_PLATFORM"}
        env.update(HOME=str(home), XDG_CONFIG_HOME=str(home / ".config"))
        try:
            server, display = start_xvfb()
            started.append(server)
            env["DISPLAY"] = display
            started.append(subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL))
            started.append(subprocess.Popen(["xmessage", "-title", PEER, "-geometry", "+1290+700",
                                             "another program's window\n" * 6], env=env,
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            run_env = dict(env, QT_QPA_PLATFORM="xcb", MORVANE_REGISTRY_DIR=str(registry),
                           MORVANE_PROGRAM_DIR=str(program_dir), MORVANE_WM_PEER=PEER)
            # The program's own leaks count; those of the system's libraries behind Qt's X11
            # platform do not.
            suppressions = Path(__file__).resolve().parent / "system_leaks.supp"
            run_env["LSAN_OPTIONS"] = ":".join(filter(None, [env.get("LSAN_OPTIONS"),
                                                             f"suppressions={suppressions}"]))
            try:
                result = subprocess.run([str(driver)], env=run_env, capture_output=True, text=True,
                                        timeout=RUN_TIMEOUT)
                print(result.stdout, end="")
                failures += [line[len("error: "):] for line in result.stdout.splitlines()
                             if line.startswith("error: ")]
                if result.returncode != 0 and not failures:
                    failures.append(f"exit {result.returncode}: {result.stderr[-3000:]}")
            except subprocess.TimeoutExpired as timeout:
                output = timeout.stdout.decode(errors="replace") if isinstance(timeout.stdout, bytes) \
                    else timeout.stdout
                failures.append(f"the program did not end; its steps: {output or ''}")
        except RuntimeError as error:
            failures.append(str(error))
        finally:
            for process in reversed(started):
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    for failure in failures:
        print(f"error: {failure}", file=sys.stderr)
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
