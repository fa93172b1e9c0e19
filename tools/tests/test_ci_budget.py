"""tools/ci_budget reads the shell's `times` lines and ninja's log of a build folder: a step with
several outputs counts once, and the figures it prints are the ones given.
Run with: python3 -m unittest discover -s tools/tests"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

BUDGET = Path(__file__).resolve().parent.parent / "ci_budget"


class CiBudgetTest(unittest.TestCase):
    def test_the_run_the_build_and_the_steps_are_reported(self):
        with tempfile.TemporaryDirectory() as folder:
            build = Path(folder)
            (build / ".ninja_log").write_text(
                "# ninja log v5\n"
                "0\t3000\t0\tlib/CMakeFiles/morvane_rtl.dir/a.cpp.o\taaa\n"
                "0\t1000\t0\tlib/CMakeFiles/rtl_tests.dir/Unity/unity_0_cxx.cxx.o\tbbb\n"
                "0\t1000\t0\tlib/CMakeFiles/morvane_xml.dir/Unity/unity_0_cxx.cxx.o\tddd\n"
                # One moc step with two outputs: counted once.
                "5\t1005\t0\tlib/morvane_rtl_autogen/timestamp\tccc\n"
                "5\t1005\t0\tlib/morvane_rtl_autogen/mocs_compilation.cpp\tccc\n",
                encoding="utf-8")
            (build / ".build_times").write_text("0m0.1s 0m0.0s\n1m30.5s 0m9.5s\n", encoding="utf-8")
            out = subprocess.run([sys.executable, str(BUDGET), str(build), "2m0.0s 0m30.0s"],
                                 capture_output=True, text=True, check=True).stdout
        self.assertIn("whole run: 150 processor seconds (user 120, system 30)", out)
        self.assertIn("set-up and build: 100 processor seconds", out)
        self.assertIn("4 steps", out)
        self.assertRegex(out, r"compiling libraries and programs\s+66\.7 %")
        self.assertRegex(out, r"compiling tests\s+16\.7 %")
        self.assertRegex(out, r"moc and resources\s+16\.7 %\s+1 steps")
        self.assertIn("morvane_rtl 50.0 %", out)


if __name__ == "__main__":
    unittest.main()
