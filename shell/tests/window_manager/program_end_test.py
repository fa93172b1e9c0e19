#!/usr/bin/env python3
"""How the real program ends from its window while scripts hold it, under a real X server and
window manager: a private Xvfb, openbox, the program and the scripts (the Python client laid out
beside the program) in processes of their own, and the user's presses and keys through the X
server (morvane_x_user, XTest).

    program_end_test.py <morvane_x_user> <program folder>

Each row closes the window one way while scripts are connected: a program the user started,
closed by the title bar's close button or File > 끝내기, with a script subscribed to events or
merely holding the program; a window a script showed, closed by the title bar's button after
the save question; a script's own Exit with the window shown, the script still holding the
program. Where another script is left, the user is asked once whether to end anyway: Yes ends
the program at once, No keeps it running until the last script has let go, and then it ends
without asking again. A script that has gone is not counted, nor one whose Exit closed the
window. Settings the close cannot write are told in a box, and the close goes on.
MORVANE_WM_SHOTS=<folder> keeps a picture of the screen at each question.
"""

import contextlib
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from window_manager_test import start_xvfb  # noqa: E402

X_USER, PROGRAM_DIR = (str(Path(argument).resolve()) for argument in sys.argv[1:3])
del sys.argv[1:3]

# Generous: the program runs with the sanitizers, beside other tests.
WAIT = 60
# How long the program may take to end once nothing holds it any more (its sanitizers' checks
# at the end included, on a loaded machine).
END = 20
QUESTION = "이 프로그램의 개체를 사용하고 있습니다"
SAVE_QUESTION = "변경 사항을 저장하시겠습니까?"

# A script connected to the running program. What it is given on its command line: "subscribe"
# (to every event, answered while it waits), "show" (the window), "change" (a new project with a
# class in it). It prints "ready", then waits: told "exit" it calls Exit and prints "exited",
# still holding the program; told "go", or at the end of its input, it lets go and ends.
SCRIPT = """
import morvane, select, sys
what = sys.argv[1:]
app = morvane.connect(timeout=60)
if "subscribe" in what:
    app.EventPublisher.SubscribeAll(lambda kind: None)
if "show" in what:
    app.Visible = True
if "change" in what:
    app.ProjectManager.NewProject()
    app.UMLFactory.CreateClass(app.GetProject()).Name = "Unsaved"
print("ready", flush=True)
while True:
    try:
        while not select.select([sys.stdin], [], [], 0)[0]:
            morvane.pump(app, 0.05)
    except (ConnectionError, OSError):
        select.select([sys.stdin], [], [])
    line = sys.stdin.readline().strip()
    if line != "exit":
        break
    app.Exit()
    print("exited", flush=True)
"""


class XServer:
    """Xvfb and openbox for the whole test, and what the user does there."""

    def __init__(self, folder: str) -> None:
        home = Path(folder) / "home"
        home.mkdir()
        self.env = {key: value for key, value in os.environ.items() if key != "QT_QPA_PLATFORM"}
        self.env.update(HOME=str(home), XDG_CONFIG_HOME=str(home / ".config"))
        self.started = []
        server, display = start_xvfb()
        self.started.append(server)
        self.env["DISPLAY"] = display
        self.started.append(subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))

    def close(self) -> None:
        for process in reversed(self.started):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def user(self, *args: str) -> str:
        return subprocess.run([X_USER, *args], env=self.env, capture_output=True, text=True, check=True,
                              timeout=WAIT).stdout

    def windows(self, pid: int) -> list[dict]:
        """The windows of that process the window manager manages, bottom to top."""
        found = []
        for line in self.user("windows").splitlines():
            parts = line.split(" ", 11)
            if len(parts) < 11 or int(parts[1]) != pid:
                continue
            numbers = [int(part) for part in parts[3:11]]
            found.append({"kind": parts[2], "area": numbers[:4], "frame": numbers[4:],
                          "title": parts[11] if len(parts) > 11 else ""})
        return found

    def shot(self, name: str) -> None:
        folder = os.environ.get("MORVANE_WM_SHOTS")
        if folder and shutil.which("import"):
            os.makedirs(folder, exist_ok=True)
            subprocess.run(["import", "-window", "root", os.path.join(folder, name + ".png")], env=self.env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=WAIT)


def wait_for(condition, what: str, seconds: float = WAIT):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError(f"{what}: not within {seconds} s")


def stop(process: subprocess.Popen) -> None:
    if process.poll() is None:
        process.kill()
    process.wait()
    for stream in (process.stdin, process.stdout, process.stderr):
        if stream is not None:
            stream.close()


def ended_within(process: subprocess.Popen, seconds: float) -> bool:
    try:
        process.wait(timeout=seconds)
        return True
    except subprocess.TimeoutExpired:
        return False


def line_of(process: subprocess.Popen, seconds: float = WAIT) -> str | None:
    if not select.select([process.stdout], [], [], seconds)[0]:
        return None
    return process.stdout.readline().strip() or None


class ProgramEndTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls) -> None:
        for tool in ("Xvfb", "openbox"):
            if not shutil.which(tool):
                raise unittest.SkipTest(f"{tool} is missing (tools/setup installs it)")
        cls.folder = tempfile.TemporaryDirectory(prefix="morvane-end-")
        cls.x = XServer(cls.folder.name)

    @classmethod
    def tearDownClass(cls) -> None:
        cls.x.close()
        cls.folder.cleanup()

    def start_program(self, at_end, folder: str, automation: bool) -> tuple[subprocess.Popen, dict, str]:
        """The real program on the X server, with a registry folder of its own, listening; the
        user has cancelled the New Project dialog of a start of theirs."""
        runtime = os.path.join(folder, "run")
        os.makedirs(runtime, mode=0o700)
        registry = os.path.join(folder, "reg")
        shutil.copytree(os.path.join(PROGRAM_DIR, "registry"), registry)
        env = dict(self.x.env, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime, MORVANE_REGISTRY_DIR=registry,
                   MORVANE_PROGRAM=os.path.join(PROGRAM_DIR, "morvane"), PYTHONPATH=PROGRAM_DIR)
        # The program's own leaks count; those of the system's libraries behind Qt's X11
        # platform do not.
        suppressions = Path(__file__).resolve().parent / "system_leaks.supp"
        env["LSAN_OPTIONS"] = ":".join(filter(None, [env.get("LSAN_OPTIONS"), f"suppressions={suppressions}"]))
        log_file = os.path.join(folder, "program.log")
        log = open(log_file, "w", encoding="utf-8")
        at_end(log.close)
        program = subprocess.Popen([env["MORVANE_PROGRAM"], *(["-Automation"] if automation else [])], env=env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=log)
        at_end(stop, program)
        socket_file = os.path.join(runtime, "morvane", "automation.sock")
        wait_for(lambda: os.path.exists(socket_file) or program.poll() is not None, "the program listens")
        self.assertIsNone(program.poll(), "the program ended at its start")
        if not automation:
            wait_for(lambda: any(w["title"] == "새 프로젝트 선택" for w in self.x.windows(program.pid)),
                     "the New Project dialog")
            self.x.user("key", "Escape")
            wait_for(lambda: not any(w["kind"] == "DIALOG" for w in self.x.windows(program.pid)),
                     "the New Project dialog cancelled")
        return program, env, log_file

    def script(self, at_end, env: dict, *what: str) -> subprocess.Popen:
        script = subprocess.Popen([sys.executable, "-c", SCRIPT, *what], env=env, stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        at_end(stop, script)
        self.assertEqual(line_of(script), "ready", what)
        return script

    def main_window(self, pid: int) -> dict | None:
        windows = [w for w in self.x.windows(pid) if w["kind"] == "NORMAL" and w["frame"][0] >= 0]
        return windows[-1] if windows else None

    def close_by_title_bar(self, pid: int) -> None:
        window = wait_for(lambda: self.main_window(pid), "the main window")
        x, y, width, _ = window["area"]
        _, right, top, _ = window["frame"]
        # The close button, at the right end of the title bar.
        self.x.user("click", str(x + width + right - top // 2), str(y - top // 2))

    def asked(self, log_file: str) -> list[str]:
        """The questions whether to end anyway, in the program's log, one line each."""
        text = Path(log_file).read_text(encoding="utf-8", errors="replace")
        return [line for line in text.splitlines() if QUESTION in line]

    def test_the_program_ends_from_its_window_as_its_user_answers(self) -> None:
        # Each row: how the program starts, its scripts (what each does), how the window is
        # closed, the answer to the save question ("unwritable": none, the user's settings file
        # is a folder and the failure to write it is told instead; none: not asked), the script
        # that leaves while it is up, and the answer to whether to end (none: not asked).
        rows = [
            ("a program the user started, the close button, a script subscribed, Yes",
             False, [("subscribe",)], "title bar", None, None, "y"),
            ("a program the user started, its settings unwritable, File > 끝내기, a script holding it, No",
             False, [()], "menu", "unwritable", None, "n"),
            ("a window a script showed, the close button, the save question answered, Yes",
             True, [("show", "change")], "title bar", "n", None, "y"),
            ("a window a script showed, another script gone while the save question is up, No",
             True, [("show", "change"), ()], "title bar", "n", 1, "n"),
            ("a script's Exit with another script holding, Yes", True, [("show",), ()], "exit", None, None, "y"),
            ("a script's Exit with another script holding, No", True, [("show",), ()], "exit", None, None, "n"),
            ("a script's Exit, no other script", True, [("show",)], "exit", None, None, None),
        ]
        for number, (row, automation, scripts, close, save, leaving, answer) in enumerate(rows):
            with self.subTest(row), tempfile.TemporaryDirectory() as folder, contextlib.ExitStack() as stack:
                program, env, log_file = self.start_program(stack.callback, folder, automation)
                clients = [self.script(stack.callback, env, *what) for what in scripts]
                if save == "unwritable":
                    settings = os.path.join(env["MORVANE_REGISTRY_DIR"], "user.reg")
                    if os.path.exists(settings):
                        os.remove(settings)
                    os.makedirs(settings)
                if automation:
                    wait_for(lambda: self.main_window(program.pid), "the window the script showed")
                if close == "title bar":
                    self.close_by_title_bar(program.pid)
                elif close == "menu":
                    wait_for(lambda: self.main_window(program.pid), "the main window")
                    before = self.x.user("popups")
                    self.x.user("key", "alt+f")
                    wait_for(lambda: self.x.user("popups") != before, "the File menu")
                    self.x.user("key", "x")
                else:
                    clients[0].stdin.write("exit\n")
                    clients[0].stdin.flush()
                    self.assertEqual(line_of(clients[0]), "exited")
                if save:
                    wait_for(lambda: self.main_window(program.pid)
                             and any(w["kind"] == "DIALOG" for w in self.x.windows(program.pid)),
                             "the save question" if save != "unwritable" else "the settings' failure")
                    self.x.shot(f"{number}-save")
                    if leaving is not None:
                        clients[leaving].stdin.close()
                        self.assertTrue(ended_within(clients[leaving], WAIT), "the script did not leave")
                    self.x.user("key", "Return" if save == "unwritable" else save)
                if answer is None:
                    # Nobody is asked about the script whose Exit closed the window.
                    self.assertTrue(ended_within(program, END), "the program went on after the window closed")
                else:
                    wait_for(lambda: self.asked(log_file) and not self.main_window(program.pid)
                             and any(w["kind"] == "DIALOG" for w in self.x.windows(program.pid)),
                             "the question whether to end anyway")
                    self.x.shot(f"{number}-question")
                    self.x.user("key", answer)
                    if answer == "n":
                        wait_for(lambda: not self.x.windows(program.pid), "the question answered")
                        self.assertIsNone(program.poll(), "No ended the program")
                        # The script whose Exit closed the window holds the program still.
                        for client in clients[1:] if close == "exit" else clients:
                            if not client.stdin.closed:
                                client.stdin.close()
                    self.assertTrue(ended_within(program, END),
                                    "the program went on after the answer and its scripts had gone: "
                                    + Path(log_file).read_text(errors="replace")[-1500:])
                text = Path(log_file).read_text(errors="replace")
                self.assertEqual(program.returncode, 0, text[-2000:])
                self.assertNotIn("Qt has caught an exception", text)
                asked = self.asked(log_file)
                self.assertEqual(len(asked), 0 if answer is None else 1, asked)
                if asked:
                    self.assertIn("자동화 클라이언트 1개", asked[0])


if __name__ == "__main__":
    unittest.main()
