"""Side files of hand-written member declarations placed in generated class bodies.

    class <MetaClass> [<rules file>]
      public: | protected: | private:     the access of the lines that follow (public first)
      include "path/header.h" | include <header>
      <one C++ member declaration ending in ';'>
"""

from __future__ import annotations

import re
from dataclasses import dataclass, field
from pathlib import Path

from .cpp import COLUMN_LIMIT
from .metamodel import MetaTable
from .table import TableError, read_text

ACCESS_WORDS = ("public:", "protected:", "private:")
# A declaration is indented by four in the class body and must still fit.
LINE_LIMIT = COLUMN_LIMIT - 4


@dataclass
class HandWritten:
    """What the hand-written rules add to one generated class body."""
    rules_file: str | None = None
    includes: list[str] = field(default_factory=list)
    # (access, declaration) in the order given
    declarations: list[tuple[str, str]] = field(default_factory=list)


def read_hand_written(path: Path, table: MetaTable) -> dict[str, HandWritten]:
    """The side file of hand-written member declarations, by meta class name."""
    result: dict[str, HandWritten] = {}
    text = read_text(path)
    current: HandWritten | None = None
    access = "public"
    for number, raw in enumerate(text.splitlines(), start=1):
        where = f"{path}:{number}"
        stripped = raw.strip()
        if not stripped or stripped.startswith("#"):
            continue
        if not raw[0].isspace():
            words = stripped.split()
            if words[0] != "class" or len(words) not in (2, 3):
                raise TableError(f"{where}: expected 'class <MetaClass> [<rules file>]'")
            cls = table.classes.get(words[1])
            if cls is None or cls.framework:
                raise TableError(f"{where}: '{words[1]}' is no generated meta class")
            if words[1] in result:
                raise TableError(f"{where}: '{words[1]}' is listed twice")
            current = result[words[1]] = HandWritten(words[2] if len(words) == 3 else None)
            access = "public"
            continue
        if current is None:
            raise TableError(f"{where}: declaration outside a class")
        if stripped in ACCESS_WORDS:
            access = stripped[:-1]
        elif stripped.startswith("include "):
            header = stripped[len("include "):].strip()
            if not re.fullmatch(r'"[\w/.]+"|<[\w/.]+>', header):
                raise TableError(f"{where}: expected include \"path\" or include <header>")
            current.includes.append(header)
        elif stripped.endswith(";"):
            if len(stripped) > LINE_LIMIT:
                raise TableError(f"{where}: longer than {LINE_LIMIT} characters")
            current.declarations.append((access, stripped))
        else:
            raise TableError(f"{where}: a declaration ends with ';'")
    return result
