"""Every add-in's folders are those the template table of addins/README.md gives it, no more
and no fewer; the reading of the table and of a tree is checked on small trees made for it.
Run with: python3 -m unittest discover -s tools/tests"""

import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
# Folders of addins/ that are no add-in: what they share, and the boundary's own tests.
NOT_ADDINS = {"kit", "tests"}
# A folder whose sub-folders are concerns of their own.
SPLIT_FOLDERS = {"reverse"}
EVERY_ADDIN = "every add-in"
TABLE_HEADING = "## Folders of an add-in"


def template(readme: str) -> dict[str, set[str] | None]:
    """Folder ('reverse/parser') -> the add-ins that have it, None for every add-in, from the
    first table after the heading."""
    rows: dict[str, set[str] | None] = {}
    lines = readme.split(TABLE_HEADING, 1)[1].splitlines() if TABLE_HEADING in readme else []
    for line in lines:
        if not line.startswith("|"):
            if rows:
                break
            continue
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        folder = re.fullmatch(r"`([a-z_/]+)/`", cells[0])
        if not folder or len(cells) < 3:
            continue
        addins = cells[-1]
        rows[folder.group(1)] = None if addins == EVERY_ADDIN else set(re.findall(r"`([a-z_]+)/?`", addins))
    return rows


def tracked_files(root: Path) -> list[str]:
    try:
        return subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard", "addins"],
                              cwd=root, capture_output=True, text=True, check=True).stdout.splitlines()
    except (OSError, subprocess.CalledProcessError):
        return [p.relative_to(root).as_posix() for p in (root / "addins").rglob("*") if p.is_file()]


def addin_folders(root: Path) -> dict[str, set[str]]:
    """Add-in -> its folders, those of a split folder as 'reverse/parser', from the files."""
    files = tracked_files(root)
    addins = {path.split("/")[1] for path in files
              if path.count("/") == 2 and path.endswith("/CMakeLists.txt")} - NOT_ADDINS
    folders: dict[str, set[str]] = {addin: set() for addin in addins}
    for path in files:
        parts = path.split("/")
        if len(parts) < 4 or parts[1] not in folders:
            continue
        folders[parts[1]].add(parts[2])
        if parts[2] in SPLIT_FOLDERS and len(parts) > 4:
            folders[parts[1]].add(f"{parts[2]}/{parts[3]}")
    return folders


def differences(root: Path) -> list[str]:
    readme = (root / "addins" / "README.md").read_text(encoding="utf-8")
    rows = template(readme)
    if not rows:
        return [f"addins/README.md has no template table under '{TABLE_HEADING}'"]
    found = []
    for addin, folders in sorted(addin_folders(root).items()):
        expected = {folder for folder, owners in rows.items() if owners is None or addin in owners}
        for folder in sorted(folders - expected):
            found.append(f"addins/{addin}/{folder}/ is not in the template table")
        for folder in sorted(expected - folders):
            found.append(f"addins/{addin}/{folder}/ is in the template table but missing")
    return found


class TemplateReadingTest(unittest.TestCase):
    README = f"""# Add-ins

{TABLE_HEADING}

| folder | holds | add-ins |
|---|---|---|
| `messages/` | the texts | {EVERY_ADDIN} |
| `reverse/` | reading code | `cpp/` |
| `reverse/parser/` | the grammar | `cpp/` |
| `convert/` | format to model | `xmi/`, `petal_import/` |

| other | table |
|---|---|
| `wizards/` | not read | `cpp/` |
"""

    def tree(self, files: list[str]) -> Path:
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        root = Path(folder.name)
        for name in ["addins/README.md"] + files:
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(self.README if name.endswith("README.md") else "", encoding="utf-8")
        return root

    def test_the_first_table_after_the_heading_is_read(self):
        self.assertEqual(template(self.README), {"messages": None, "reverse": {"cpp"},
                                                 "reverse/parser": {"cpp"}, "convert": {"xmi", "petal_import"}})

    def test_trees_against_the_table(self):
        cases = [
            # (files, differences)
            (["addins/cpp/CMakeLists.txt", "addins/cpp/messages/a.def", "addins/cpp/reverse/parser/a.cpp"], []),
            (["addins/cpp/CMakeLists.txt", "addins/cpp/messages/a.def", "addins/cpp/reverse/engine/a.cpp"],
             ["addins/cpp/reverse/engine/ is not in the template table",
              "addins/cpp/reverse/parser/ is in the template table but missing"]),
            (["addins/xmi/CMakeLists.txt", "addins/xmi/messages/a.def", "addins/xmi/convert/a.cpp",
              "addins/xmi/server/a.cpp"], ["addins/xmi/server/ is not in the template table"]),
            (["addins/petal_import/CMakeLists.txt", "addins/petal_import/convert/a.cpp"],
             ["addins/petal_import/messages/ is in the template table but missing"]),
            # The kit, the boundary tests and a folder without a CMakeLists.txt are no add-ins.
            (["addins/kit/CMakeLists.txt", "addins/kit/text/a.cpp", "addins/tests/CMakeLists.txt",
              "addins/notes/a.txt"], []),
        ]
        for files, expected in cases:
            with self.subTest(files):
                self.assertEqual(differences(self.tree(files)), expected)


@unittest.skipUnless(shutil.which("cmake"), "needs cmake")
class AddInsBuiltTest(unittest.TestCase):
    """addins/CMakeLists.txt, configured over folders that only say their name."""

    def configured(self, folders: list[str]) -> list[str]:
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        root = Path(folder.name)
        (root / "addins").mkdir()
        shutil.copy(ROOT / "addins" / "CMakeLists.txt", root / "addins")
        (root / "CMakeLists.txt").write_text(
            "cmake_minimum_required(VERSION 3.20)\nproject(template NONE)\nadd_subdirectory(addins)\n",
            encoding="utf-8")
        for name in folders:
            (root / "addins" / name).mkdir()
            (root / "addins" / name / "CMakeLists.txt").write_text(f'message(STATUS "built: {name}")\n',
                                                                   encoding="utf-8")
        (root / "addins" / "notes").mkdir()
        result = subprocess.run(["cmake", "-S", str(root), "-B", str(root / "build"), "-DMORVANE_TESTS=OFF"],
                                capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, 0, result.stderr)
        return re.findall(r"^-- built: (\w+)$", result.stdout, re.MULTILINE)

    def test_every_folder_with_a_cmake_list_is_built_the_kit_first(self):
        built = self.configured(["kit", "cpp", "zeta_export", "xmi", "tests"])
        self.assertEqual(built[0], "kit")
        self.assertEqual(sorted(built[1:]), ["cpp", "xmi", "zeta_export"])


class RepositoryTest(unittest.TestCase):
    def test_every_addin_has_the_folders_of_the_template(self):
        self.assertEqual(differences(ROOT), [])


if __name__ == "__main__":
    unittest.main()
