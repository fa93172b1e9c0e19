#!/usr/bin/env python3
"""Creating named classes one by one in one package from a Python script through morvane.py,
against the bridge's own round trip.

    create_classes.py PROGRAM_FOLDER [CLASS_COUNT]

PROGRAM_FOLDER is a build's program folder (build-release/shell: the program, morvane.py and
the type library). Each run starts the program for automation, offscreen, with a registry and a
socket folder of its own, and times:
- the round trip: as many calls as the creation makes (two per class), each a method of the
  project that only answers its class name;
- the creation: for each class the factory's CreateClass and then its Name, as a script or an
  importer does; the program's window follows as it does for any client (hidden). Its first
  and last thousand are timed too.
It prints min / median / max over the runs of both times and of their ratio for a tenth of the
count given and the full count (10,000 by default); goal for the full count: at most 3. The
program is fresh for each count; for the full count the same program then makes as many classes
again in a second package, its heap warm from the first.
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


def create(factory, package, count: int) -> tuple[float, float, float]:
    """The classes made in the package: the whole time, and that of the first and last thousand."""
    first = last = 0.0
    start = batch = time.perf_counter()
    for i in range(count):
        created = factory.CreateClass(package)
        created.Name = f"Named{i}"
        if (i + 1) % BATCH == 0:
            now = time.perf_counter()
            if i + 1 == BATCH:
                first = now - batch
            if i + 1 == count:
                last = now - batch
            batch = now
    # One more call answers only once everything before it was served.
    if package.GetOwnedElementCount() != count:
        raise SystemExit("the package does not hold the classes made")
    return time.perf_counter() - start, first, last


def run_once(morvane, count: int, warm: bool) -> tuple[float, tuple, tuple | None]:
    app = morvane.connect(timeout=60)
    program = app._connection.program
    # A program started for automation has no project yet.
    app.ProjectManager.NewProject()
    project = app.GetProject()
    factory = app.UMLFactory

    start = time.perf_counter()
    for _ in range(2 * count):
        project.GetClassName()
    round_trip = time.perf_counter() - start

    package = factory.CreatePackage(project)
    creation = create(factory, package, count)
    again = create(factory, factory.CreatePackage(project), count) if warm else None

    del app, project, factory, package
    if program is not None:
        try:
            program.wait(timeout=120)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
    return round_trip, creation, again


def main() -> int:
    program_dir = os.path.abspath(sys.argv[1])
    large = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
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
                           "MORVANE_TYPE_LIBRARY": os.path.join(program_dir, "morvane_type_library.json"),
                           "QT_QPA_PLATFORM": "offscreen"})
        sys.path.insert(0, program_dir)
        import morvane

        figures = {count: {"trips": [], "creations": [], "ratios": [], "first": [], "last": []}
                   for count in (small, large)}
        warm = {"creations": [], "ratios": [], "first": [], "last": []}
        for _ in range(RUNS):
            for count in (small, large):
                round_trip, creation, again = run_once(morvane, count, count == large and count >= 2 * BATCH)
                f = figures[count]
                f["trips"].append(round_trip)
                f["creations"].append(creation[0])
                f["ratios"].append(creation[0] / round_trip)
                f["first"].append(creation[1])
                f["last"].append(creation[2])
                if again:
                    warm["creations"].append(again[0])
                    warm["ratios"].append(again[0] / round_trip)
                    warm["first"].append(again[1])
                    warm["last"].append(again[2])

    print(f"named classes created one by one in one package from Python, {RUNS} runs"
          f"{'min':>18}{'median':>10}{'max':>10}")
    def batches(f: dict) -> None:
        if f["first"] and any(f["first"]):
            print("      its first thousand                 {:9.1f} {:9.1f} {:9.1f} ms".format(
                *(1e3 * v for v in spread(f["first"]))))
            print("      its last thousand                  {:9.1f} {:9.1f} {:9.1f} ms".format(
                *(1e3 * v for v in spread(f["last"]))))
            print("      last thousand / first thousand     {:9.2f} {:9.2f} {:9.2f}".format(
                *spread([last / first for first, last in zip(f["first"], f["last"])])))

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
