#!/usr/bin/env python3
"""Creating named classes one by one in one package from a Python script through morvane.py,
against the bridge's own round trip.

    create_classes.py [--window] [--runs N] PROGRAM_FOLDER [CLASS_COUNT]

PROGRAM_FOLDER is a build's program folder (build-release/shell: the program, morvane.py and
the type library). Each run starts the program for automation, offscreen, with a registry and a
socket folder of its own, and times:
- the round trip: as many calls as the creation makes (two per class), each a method of the
  project that only answers its class name;
- the creation: for each class the factory's CreateClass and then its Name, as a script or an
  importer does; the program's window follows as it does for any client (hidden). Its first
  and last thousand are timed too.
It prints min / median / max over the runs (three unless --runs says) of both times and of their
ratio for a tenth of the count given and the full count (10,000 by default); goal for the full
count: at most 3. The program is fresh for each count; for the full count the same program then makes as many classes
again in a second package, its heap warm from the first. The program's processor time (user and
system, at the kernel's tick) is taken for the first and last thousand too.

With --window the program shows its window on the display given (run under xvfb-run) with the
model explorer open on the package being filled, as a user watching a script sees it: each
creation's row comes into the shown tree. The last call then selects the last class in the
explorer, so the time includes the tree brought up to date.
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 3


def spread(values: list[float]) -> tuple[float, float, float]:
    return min(values), statistics.median_low(values), max(values)


BATCH = 1000


TICK = os.sysconf("SC_CLK_TCK")


def processor_time(program) -> float:
    """The program's user and system time so far, in seconds; 0 when it cannot be read."""
    if program is None:
        return 0.0
    try:
        with open(f"/proc/{program.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICK
    except OSError:
        return 0.0


def create(app, factory, package, count: int, window: bool) -> tuple:
    """The classes made in the package: the whole time, that of the first and last thousand,
    and the program's processor time in those two."""
    program = app._connection.program
    first = last = first_cpu = last_cpu = 0.0
    start = batch = time.perf_counter()
    batch_cpu = processor_time(program)
    created = None
    for i in range(count):
        created = factory.CreateClass(package)
        created.Name = f"Named{i}"
        if window and i == 0:
            # The package opened on its first class, as the user would have it.
            app.SelectInModelExplorer(created)
        if (i + 1) % BATCH == 0:
            now, cpu = time.perf_counter(), processor_time(program)
            if i + 1 == BATCH:
                first, first_cpu = now - batch, cpu - batch_cpu
            if i + 1 == count:
                last, last_cpu = now - batch, cpu - batch_cpu
            batch, batch_cpu = now, cpu
    if window and created is not None:
        app.SelectInModelExplorer(created)
    # One more call answers only once everything before it was served.
    if package.GetOwnedElementCount() != count:
        raise SystemExit("the package does not hold the classes made")
    return time.perf_counter() - start, first, last, first_cpu, last_cpu


def run_once(morvane, count: int, warm: bool, window: bool) -> tuple[float, tuple, tuple | None]:
    app = morvane.connect(timeout=60)
    program = app._connection.program
    # A program started for automation has no project yet.
    app.ProjectManager.NewProject()
    if window:
        app.Visible = True
    project = app.GetProject()
    factory = app.UMLFactory

    start = time.perf_counter()
    for _ in range(2 * count):
        project.GetClassName()
    round_trip = time.perf_counter() - start

    package = factory.CreatePackage(project)
    creation = create(app, factory, package, count, window)
    again = create(app, factory, factory.CreatePackage(project), count, window) if warm else None

    del app, project, factory, package
    if program is not None:
        # A program whose window was shown stays for its user.
        if window:
            program.terminate()
        try:
            program.wait(timeout=120)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
    return round_trip, creation, again


def main() -> int:
    global RUNS
    args = sys.argv[1:]
    window = "--window" in args
    args = [a for a in args if a != "--window"]
    if "--runs" in args:
        at = args.index("--runs")
        RUNS = max(1, int(args[at + 1]))
        del args[at:at + 2]
    if window and not os.environ.get("DISPLAY"):
        raise SystemExit("--window needs a display: run under xvfb-run")
    program_dir = os.path.abspath(args[0])
    large = int(args[1]) if len(args) > 1 else 10000
    small = max(1, large // 10)
    with tempfile.TemporaryDirectory(prefix="morvane-create-classes-") as folder:
        run_dir = os.path.join(folder, "run")
        os.makedirs(run_dir, mode=0o700)
        registry = os.path.join(folder, "registry")
        if os.path.isdir(os.path.join(program_dir, "registry")):
            shutil.copytree(os.path.join(program_dir, "registry"), registry)
        else:
            os.makedirs(registry)
        os.environ.update({"XDG_RUNTIME_DIR": run_dir, "MORVANE_REGISTRY_DIR": registry,
                           "MORVANE_PROGRAM": os.path.join(program_dir, "morvane"),
                           "MORVANE_TYPE_LIBRARY": os.path.join(program_dir, "morvane_type_library.json")})
        if window:
            os.environ.pop("QT_QPA_PLATFORM", None)
        else:
            os.environ["QT_QPA_PLATFORM"] = "offscreen"
        sys.path.insert(0, program_dir)
        import morvane

        def record(f: dict, creation: tuple) -> None:
            for key, value in zip(("creations", "first", "last", "first_cpu", "last_cpu"), creation):
                f[key].append(value)
            f["ratios"].append(creation[0] / round_trip)

        keys = ("trips", "creations", "ratios", "first", "last", "first_cpu", "last_cpu")
        figures = {count: {key: [] for key in keys} for count in (small, large)}
        warm = {key: [] for key in keys}
        for _ in range(RUNS):
            for count in (small, large):
                round_trip, creation, again = run_once(
                    morvane, count, count == large and count >= 2 * BATCH, window)
                figures[count]["trips"].append(round_trip)
                record(figures[count], creation)
                if again:
                    record(warm, again)

    shown = ", the window shown" if window else ""
    print(f"named classes created one by one in one package from Python{shown}, {RUNS} runs"
          f"{'min':>18}{'median':>10}{'max':>10}")
    def batches(f: dict) -> None:
        if f["first"] and any(f["first"]):
            print("      its first thousand                 {:9.1f} {:9.1f} {:9.1f} ms".format(
                *(1e3 * v for v in spread(f["first"]))))
            print("      its last thousand                  {:9.1f} {:9.1f} {:9.1f} ms".format(
                *(1e3 * v for v in spread(f["last"]))))
            print("      last thousand / first thousand     {:9.2f} {:9.2f} {:9.2f}".format(
                *spread([last / first for first, last in zip(f["first"], f["last"])])))
            print("      first thousand, program processor  {:9.1f} {:9.1f} {:9.1f} ms".format(
                *(1e3 * v for v in spread(f["first_cpu"]))))
            print("      last thousand, program processor   {:9.1f} {:9.1f} {:9.1f} ms".format(
                *(1e3 * v for v in spread(f["last_cpu"]))))

    for count in (small, large):
        f = figures[count]
        print(f"  {count} classes, a fresh program")
        print("    round trip, {:>6} calls              {:9.3f} {:9.3f} {:9.3f} s".format(2 * count, *spread(f["trips"])))
        print("    creation                             {:9.3f} {:9.3f} {:9.3f} s".format(*spread(f["creations"])))
        batches(f)
        goal = " (goal: at most 3)" if count == large else ""
        print("    creation / round trip{:<15}{:9.2f} {:9.2f} {:9.2f}".format(goal, *spread(f["ratios"])))
    if warm["creations"]:
        print(f"  {large} classes again, in a second package of the same program")
        print("    creation                             {:9.3f} {:9.3f} {:9.3f} s".format(*spread(warm["creations"])))
        batches(warm)
        print("    creation / round trip                {:9.2f} {:9.2f} {:9.2f}".format(*spread(warm["ratios"])))
    print("  growth, 10x classes, fresh program       {:9.2f} {:9.2f} {:9.2f}".format(
        *spread([b / a for a, b in zip(figures[small]["creations"], figures[large]["creations"])])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
