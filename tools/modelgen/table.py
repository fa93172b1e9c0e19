"""Reading a line table: one entry per line, indented lines belong to the entry above.

    <head> <word> <word> ... key=value ... flag ...

'#' starts a comment; blank lines are ignored. A word with blanks in it is quoted:
key="a value with blanks" (shell quoting rules). A driver decides what the heads, keys and
flags mean; this module only splits lines and reports slips with file and line.
"""

from __future__ import annotations

import re
import shlex
from dataclasses import dataclass
from pathlib import Path


class TableError(Exception):
    """A table that cannot be read; the message starts with <file>:<line>."""


NAME = re.compile(r"^[A-Za-z_]\w*$")


@dataclass
class Line:
    number: int
    indented: bool
    words: list[str]

    @property
    def head(self) -> str:
        return self.words[0]


def read_text(path: Path) -> str:
    try:
        return path.read_text(encoding="utf-8")
    except OSError as error:
        raise TableError(f"{path}: cannot read: {error.strerror}") from error
    except UnicodeDecodeError as error:
        raise TableError(f"{path}: not UTF-8 text ({error.reason})") from error


def read_lines(path: Path) -> list[Line]:
    """The table's entry lines with their numbers, comments and blank lines dropped."""
    lines = []
    for number, raw in enumerate(read_text(path).splitlines(), start=1):
        content = raw.split("#", 1)[0]
        try:
            words = shlex.split(content) if '"' in content or "'" in content else content.split()
        except ValueError as error:
            raise TableError(f"{path}:{number}: {error}") from error
        if words:
            lines.append(Line(number, content[0].isspace(), words))
    return lines


def split_options(tokens: list[str], where: str) -> tuple[dict[str, str], set[str]]:
    """key=value tokens and bare flags; either given twice is a slip."""
    options: dict[str, str] = {}
    flags: set[str] = set()
    for token in tokens:
        key, sep, value = token.partition("=")
        if sep:
            if key in options:
                raise TableError(f"{where}: '{key}=' given twice")
            options[key] = value
        elif token in flags:
            raise TableError(f"{where}: '{token}' given twice")
        else:
            flags.add(token)
    return options, flags


def check_known(options: dict[str, str], flags: set[str], keys: set[str], known_flags: set[str],
                where: str) -> None:
    for key in options:
        if key not in keys:
            raise TableError(f"{where}: unknown key '{key}='")
    for flag in flags:
        if flag not in known_flags:
            raise TableError(f"{where}: unknown word '{flag}'")


def parent_chain(first):
    """`first` and its ancestors through `.parent`, nearest first, stopping at a repeat (a cycle
    is for the checkers to report, not to hang on)."""
    result, seen, item = [], set(), first
    while item is not None and id(item) not in seen:
        seen.add(id(item))
        result.append(item)
        item = item.parent
    return result


def check_name(name: str, where: str) -> None:
    if not NAME.match(name):
        raise TableError(f"{where}: '{name}' is not a valid name")
