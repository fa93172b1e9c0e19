#!/usr/bin/env python3
"""What morvane_addin (cmake/MorvaneAddIn.cmake) makes of an add-in.

    addin_build_test.py <cmake> <generator> <module> <drop-in>...

With the probe add-in as built: its module lies in its folder with its menu and language
file, exports only the four entry points of a component server, and its drop-ins register the
class (path, ProgID, type library) and the add-in (AddIns key, active). With a small source
tree configured on its own: an add-in that links only platform/, nls/, the SDK and the kit
configures and is registered beside the program; one whose link closure holds a library of the
program, of another add-in or of tests (a testing/ folder) fails the configure step, naming the
library and the chain.
"""

import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
CMAKE, GENERATOR, MODULE, DROPINS = sys.argv[1], sys.argv[2], Path(sys.argv[3]), [Path(p) for p in sys.argv[4:]]

FIXTURE = {
    "CMakeLists.txt": f"""cmake_minimum_required(VERSION 3.25)
project(AddInBoundary CXX)
set(MORVANE_TESTS OFF)
include("{REPO}/cmake/MorvaneTargets.cmake")
include("{REPO}/platform/mcom/MComServer.cmake")
include("{REPO}/cmake/MorvaneAddIn.cmake")
# Stand-ins for the libraries of the real tree, each made in the folder it belongs to.
add_subdirectory(platform)
add_subdirectory(framework)
add_subdirectory(automation)
add_subdirectory(addins/kit)
add_subdirectory(addins/other)
add_subdirectory(addins/subject)
""",
    "platform/CMakeLists.txt": """add_library(morvane_mcom INTERFACE)
add_library(morvane_rtl INTERFACE)
# A platform library that (wrongly) brings in the model.
add_library(morvane_leaky INTERFACE)
target_link_libraries(morvane_leaky INTERFACE morvane_rtl morvane_framework)
""",
    "framework/CMakeLists.txt": "add_library(morvane_framework INTERFACE)\n",
    "automation/CMakeLists.txt": "add_library(morvane_automation_sdk INTERFACE)\n"
                                 "add_library(morvane_automation INTERFACE)\n",
    "addins/kit/CMakeLists.txt": "add_library(morvane_addin_kit INTERFACE)\n"
                                 "target_link_libraries(morvane_addin_kit INTERFACE morvane_rtl)\n"
                                 "add_subdirectory(testing)\n",
    "addins/kit/testing/CMakeLists.txt": "add_library(morvane_addin_kit_testing INTERFACE)\n",
    "addins/other/CMakeLists.txt": "add_library(other_core INTERFACE)\n",
    "addins/subject/CMakeLists.txt": """morvane_addin(Subject
    PROGID "Subject.SubjectObj" CLSID "{4F0B2C1E-9A77-4D3B-8E61-0C5A9B2D7E10}"
    CORE core DEPS ${SUBJECT_DEPS} MENU data/menu.xml DATA data/SUBJECT.LNG)
""",
    "addins/subject/core/core.cpp": "int SubjectCore() { return 1; }\n",
    "addins/subject/addin/addin.cpp": "int SubjectAddIn() { return 2; }\n",
    "addins/subject/data/menu.xml": "<ADDINMENU><BODY/></ADDINMENU>\n",
    "addins/subject/data/SUBJECT.LNG": "[Strings]\n",
}


def configure(folder: Path, deps: str) -> tuple[subprocess.CompletedProcess, Path]:
    for name, text in FIXTURE.items():
        (folder / name).parent.mkdir(parents=True, exist_ok=True)
        (folder / name).write_text(text, encoding="utf-8")
    build = folder / "build"
    result = subprocess.run([CMAKE, "-S", str(folder), "-B", str(build), "-G", GENERATOR, f"-DSUBJECT_DEPS={deps}"],
                            capture_output=True, text=True, timeout=300)
    return result, build


def registry_values(file: Path) -> dict[str, dict[str, str]]:
    """{key: {name: value}} of a registry text file ('@' for the default value)."""
    keys: dict[str, dict[str, str]] = {}
    current = None
    for line in file.read_text(encoding="utf-8").splitlines():
        if line.startswith("[") and line.endswith("]"):
            current = keys.setdefault(line[1:-1], {})
        elif current is not None and "=" in line:
            name, _, value = line.partition("=")
            current[name.strip('"')] = value[1:-1].replace('\\\\', '\\')
    return keys


class TheProbeAsBuilt(unittest.TestCase):
    def test_the_module_lies_with_its_files_in_its_folder(self):
        folder = MODULE.parent
        self.assertEqual(MODULE.name, "libprobe.so")
        self.assertTrue((folder / "PROBE.LNG").is_file())
        self.assertTrue((folder / "probe_menu.xml").is_file())

    def test_the_module_exports_only_the_entry_points(self):
        symbols = subprocess.run(["nm", "-D", "--defined-only", str(MODULE)], capture_output=True, text=True,
                                 check=True).stdout.split("\n")
        exported = {line.split()[-1] for line in symbols if re.match(r"^\S+ [TDBRVW] ", line)}
        self.assertEqual(exported, {"MComGetClassObject", "MComCanUnloadNow", "MComRegisterServer",
                                    "MComUnregisterServer"})

    def test_the_drop_ins_register_the_class_and_the_add_in(self):
        files = {p.name: p for p in DROPINS}
        classes = registry_values(files["probe.reg"])
        clsid = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{15478CD0-84F6-40EB-92C8-11FFD6B5EB88}"
        self.assertEqual(classes[clsid + "\\InprocServer32"], {"@": str(MODULE), "ThreadingModel": "Apartment"})
        self.assertEqual(classes[clsid + "\\ProgID"]["@"], "Probe.ProbeObj")
        self.assertEqual(classes["HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Probe.ProbeObj\\CLSID"]["@"],
                         "{15478CD0-84F6-40EB-92C8-11FFD6B5EB88}")
        self.assertEqual(classes["HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\TypeLib\\"
                                 "{379D2FC6-2A75-4201-9C97-304ADB6A67B1}\\1.0"]["@"], "Probe Library")
        addin = registry_values(files["probe-addin.reg"])
        self.assertEqual(addin["HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\AddIns\\Probe"], {
            "AddInName": "Probe", "COMObj": "Probe.ProbeObj", "InstalledDir": str(MODULE.parent),
            "MenuFile": "probe_menu.xml", "IsActive": "True", "DisplayName": "Probe 추가 기능", "Version": "1.0",
            "Company": "Tulvo"})


class TheLinkClosure(unittest.TestCase):
    def test_an_add_in_over_platform_the_sdk_and_the_kit_is_registered_beside_the_program(self):
        with tempfile.TemporaryDirectory(prefix="morvane-addin-build-") as folder:
            self.check_registered(*configure(Path(folder), "morvane_rtl;morvane_addin_kit;morvane_automation_sdk"))

    def check_registered(self, result: subprocess.CompletedProcess, build: Path):
        self.assertEqual(result.returncode, 0, result.stderr)
        dropins = build / "shell" / "registry" / "machine.d"
        addin = registry_values(dropins / "subject-addin.reg")
        values = addin["HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\AddIns\\Subject"]
        self.assertEqual(values["InstalledDir"], str(build / "shell" / "addins" / "subject"))
        self.assertEqual(values["MenuFile"], "menu.xml")
        self.assertEqual(values["IsActive"], "True")
        classes = registry_values(dropins / "subject.reg")
        self.assertEqual(classes["HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Subject.SubjectObj\\CLSID"]["@"],
                         "{4F0B2C1E-9A77-4D3B-8E61-0C5A9B2D7E10}")

    def test_a_library_of_the_program_or_of_another_add_in_fails_the_configure_step(self):
        cases = [
            ("morvane_rtl;morvane_framework", "subject_core links a library of the program, morvane_framework "
             "(framework/), through subject_core -> morvane_framework"),
            ("morvane_leaky", "through subject_core -> morvane_leaky -> morvane_framework"),
            ("morvane_automation", "a library of the program, morvane_automation (automation/)"),
            ("other_core", "a library of another add-in, other_core (addins/other/)"),
            ("morvane_addin_kit_testing", "a library of tests, morvane_addin_kit_testing (addins/kit/testing/)"),
        ]
        for deps, fragment in cases:
            with self.subTest(deps=deps):
                with tempfile.TemporaryDirectory(prefix="morvane-addin-build-") as folder:
                    result, _ = configure(Path(folder), deps)
                self.assertNotEqual(result.returncode, 0)
                text = " ".join(result.stderr.split())
                self.assertIn("morvane_addin(Subject):", text)
                self.assertIn(fragment, text)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
