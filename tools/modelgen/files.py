"""Writing generated files and comparing them with what is committed. A file name may hold
sub-folders ("sdk/element.h"); the folder is then searched at every depth."""

from __future__ import annotations

from pathlib import Path


def present_files(folder: Path) -> set[str]:
    """Names of the files at every depth of the folder, relative to it, with "/"."""
    if not folder.is_dir():
        return set()
    return {p.relative_to(folder).as_posix() for p in folder.rglob("*") if p.is_file()}


def write_files(files: dict[str, str], folder: Path, mark: str) -> None:
    """Writes the files (name inside the folder -> text) and removes the files in the folder
    that start with `mark` but are no longer produced; other files are left alone."""
    folder.mkdir(parents=True, exist_ok=True)
    for name in present_files(folder) - set(files):
        stale = folder / name
        if stale.read_text(encoding="utf-8", errors="replace").startswith(mark):
            stale.unlink()
    for name, text in files.items():
        path = folder / name
        path.parent.mkdir(parents=True, exist_ok=True)
        data = text.encode("utf-8")
        if not path.exists() or path.read_bytes() != data:
            path.write_bytes(data)


def compare_files(files: dict[str, str], folder: Path) -> list[str]:
    """How the folder differs from the files; empty when it holds exactly them."""
    differences = []
    present = present_files(folder)
    for name in sorted(files):
        if name not in present:
            differences.append(f"{name}: missing")
        # Bytes, not text: reading text would let CR LF line ends and broken UTF-8 through.
        elif (folder / name).read_bytes() != files[name].encode("utf-8"):
            differences.append(f"{name}: differs from what the tables give")
    for name in sorted(present - set(files)):
        differences.append(f"{name}: not generated from the tables")
    return differences
