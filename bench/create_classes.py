#!/usr/bin/env python3
"""Creating named classes one by one in one package from a Python script through morvane.py,
against the bridge's own round trip.

    create_classes.py PROGRAM_FOLDER [CLASS_COUNT]

PROGRAM_FOLDER is a build's program folder (build-release/program: the program, morvane.py and
the type library). Each run starts the program for automation, offscreen, with a registry and a
socket folder of its own, and times:
- the round trip: as many calls as the creation makes (two per class), each a method of the
  project that only answers its class name;
- the creation: for each class the factory's CreateClass and then its Name, as a script or an
  importer does; the program's window follows as it does for any client (hidden).
It prints min / median / max over the runs of both times and of their ratio for a tenth of the
count given and the full count (10,000 by default); goal for the full count: at most 3.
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


def run_once(morvane, count: int) -> tuple[float, float]:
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
    start = time.perf_counter()
    for i in range(count):
        created = factory.CreateClass(package)
        created.Name = f"Named{i}"
    # One more call answers only once everything before it was served.
    if package.GetOwnedElementCount() != count:
        raise SystemExit("the package does not hold the classes made")
    creation = time.perf_counter() - start

    del app, project, factory, package, created
    if program is not None:
        try:
            program.wait(timeout=120)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
    return round_trip, creation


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

        figures = {small: ([], [], []), large: ([], [], [])}
        for _ in range(RUNS):
            for count in (small, large):
                round_trip, creation = run_once(morvane, count)
                trips, creations, ratios = figures[count]
                trips.append(round_trip)
                creations.append(creation)
                ratios.append(creation / round_trip)

    print(f"named classes created one by one in one package from Python, {RUNS} runs"
          f"{'min':>18}{'median':>10}{'max':>10}")
    for count in (small, large):
        trips, creations, ratios = figures[count]
        print(f"  {count} classes")
        print("    round trip, {:>6} calls              {:9.3f} {:9.3f} {:9.3f} s".format(2 * count, *spread(trips)))
        print("    creation                             {:9.3f} {:9.3f} {:9.3f} s".format(*spread(creations)))
        goal = " (goal: at most 3)" if count == large else ""
        print("    creation / round trip{:<15}{:9.2f} {:9.2f} {:9.2f}".format(goal, *spread(ratios)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
