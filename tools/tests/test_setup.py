"""tools/setup configures a build folder again when the build type, sanitizer or shared-library
choice differs from the folder's, and only then, and builds the target asked for; tools/run asks
for the program's. cmake is a stub that logs its arguments.
Run with: python3 -m unittest discover -s tools/tests"""

import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

SETUP = Path(__file__).resolve().parent.parent / "setup"


@unittest.skipUnless(shutil.which("dpkg-query"), "needs a Debian system")
class ReconfigureTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        root = Path(folder.name)
        self.build, self.log = root / "build", root / "cmake.log"
        stubs = root / "bin"
        stubs.mkdir()
        (stubs / "cmake").write_text(f'#!/bin/sh\necho "$*" >> "{self.log}"\n', encoding="utf-8")
        (stubs / "cmake").chmod(0o755)
        self.path = f"{stubs}:{os.environ['PATH']}"

    def configured(self, build_type: str, sanitize: str, shared: str = "OFF") -> None:
        self.build.mkdir(exist_ok=True)
        (self.build / "build.ninja").write_text("", encoding="utf-8")
        (self.build / "CMakeCache.txt").write_text(
            f"CMAKE_BUILD_TYPE:STRING={build_type}\nMORVANE_SANITIZE:BOOL={sanitize}\n"
            f"MORVANE_SHARED_LIBS:BOOL={shared}\n", encoding="utf-8")

    def run_setup(self, **choices: str) -> list[str]:
        self.log.unlink(missing_ok=True)
        env = {k: v for k, v in os.environ.items() if not k.startswith("MORVANE_")}
        env.update(choices, PATH=self.path)
        subprocess.run([str(SETUP), str(self.build)], env=env, check=True, capture_output=True)
        return self.log.read_text(encoding="utf-8").splitlines()

    def test_cases(self):
        cases = [
            # (folder's type, sanitizer and shared libraries, environment, expected configure
            # arguments or None)
            ("Debug", "ON", "OFF", {"MORVANE_BUILD_TYPE": "Debug", "MORVANE_SANITIZE": "ON"}, None),
            ("Debug", "ON", "OFF", {"MORVANE_BUILD_TYPE": "Debug", "MORVANE_SANITIZE": "1"}, None),
            ("Debug", "OFF", "OFF", {"MORVANE_BUILD_TYPE": "Debug", "MORVANE_SANITIZE": "on"},
             "-DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON -DMORVANE_SHARED_LIBS=OFF"),
            ("Debug", "OFF", "OFF", {"MORVANE_BUILD_TYPE": "Release"},
             "-DCMAKE_BUILD_TYPE=Release -DMORVANE_SANITIZE=OFF -DMORVANE_SHARED_LIBS=OFF"),
            ("Debug", "ON", "OFF", {}, "-DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_SANITIZE=OFF -DMORVANE_SHARED_LIBS=OFF"),
            ("RelWithDebInfo", "OFF", "OFF", {}, None),
            # The test build's choice, and a folder made with another.
            ("Debug", "ON", "ON", {"MORVANE_BUILD_TYPE": "Debug", "MORVANE_SANITIZE": "ON", "MORVANE_SHARED_LIBS": "ON"},
             None),
            ("Debug", "ON", "OFF", {"MORVANE_BUILD_TYPE": "Debug", "MORVANE_SANITIZE": "ON", "MORVANE_SHARED_LIBS": "ON"},
             "-DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON -DMORVANE_SHARED_LIBS=ON"),
            ("Debug", "ON", "ON", {"MORVANE_BUILD_TYPE": "Debug", "MORVANE_SANITIZE": "ON"},
             "-DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON -DMORVANE_SHARED_LIBS=OFF"),
        ]
        for build_type, sanitize, shared, env, expected in cases:
            with self.subTest(f"{build_type} {sanitize} {shared} {env}"):
                self.configured(build_type, sanitize, shared)
                calls = self.run_setup(**env)
                self.assertEqual(calls[-1], f"--build {self.build}")
                configures = [c for c in calls if c.startswith("-S ")]
                if expected is None:
                    self.assertEqual(configures, [])
                else:
                    self.assertEqual(len(configures), 1)
                    self.assertTrue(configures[0].endswith(expected), configures[0])

    def test_a_named_target_is_built_alone(self):
        self.configured("RelWithDebInfo", "OFF")
        calls = self.run_setup(MORVANE_BUILD_TARGET="morvane_run")
        self.assertEqual(calls, [f"--build {self.build} --target morvane_run"])

    def test_run_builds_the_program_and_no_test(self):
        self.configured("RelWithDebInfo", "OFF")
        env = {k: v for k, v in os.environ.items() if not k.startswith("MORVANE_")}
        env.update(PATH=self.path, MORVANE_BUILD_DIR=str(self.build))
        run = subprocess.run([str(SETUP.parent / "run")], env=env, capture_output=True, text=True, check=False)
        self.assertEqual(self.log.read_text(encoding="utf-8").splitlines(),
                         [f"--build {self.build} --target morvane_run"])
        # The stub built nothing: the program is missing and run says so.
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("shell/morvane", run.stderr)

    def test_a_new_folder_is_configured(self):
        calls = self.run_setup(MORVANE_BUILD_TYPE="Debug")
        self.assertEqual(len(calls), 2)
        self.assertIn("-G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=OFF", calls[0])


if __name__ == "__main__":
    unittest.main()
