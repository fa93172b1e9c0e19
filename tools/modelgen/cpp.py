"""C++ text in the repository's .clang-format style (WebKit based, 110 columns), so that
formatting generated files changes nothing. Every helper returns lines without line ends
unless it says otherwise."""

from __future__ import annotations

import re

COLUMN_LIMIT = 110


def snake_case(name: str) -> str:
    """UMLAssociationEnd -> uml_association_end."""
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])", "_", name).lower()


def wrap(indent: str, text: str) -> list[str]:
    """One statement that does not fit: its arguments packed onto continuation lines."""
    if len(indent) + len(text) <= COLUMN_LIMIT:
        return [indent + text]
    opening = text.index("(")
    arguments = text[opening + 1:]
    # All arguments on one line of their own, when they fit there.
    if len(indent) + 4 + len(arguments) <= COLUMN_LIMIT:
        return [indent + text[: opening + 1], indent + "    " + arguments]
    return pack(indent + text[: opening + 1], split_arguments(arguments), indent + "    ")


def split_arguments(text: str) -> list[str]:
    """'a, f(b, c), d);' -> ['a,', 'f(b, c),', 'd);'] at the outer level."""
    pieces, depth, start = [], 0, 0
    for position, char in enumerate(text):
        if char in "(<{":
            depth += 1
        elif char in ")>}":
            depth -= 1
        elif char == "," and depth == 0:
            pieces.append(text[start: position + 1].strip())
            start = position + 1
    pieces.append(text[start:].strip())
    return pieces


def signature(indent: str, text: str) -> list[str]:
    """A function head that does not fit: the parameters go to the next line."""
    if len(indent) + len(text) <= COLUMN_LIMIT:
        return [indent + text]
    opening = text.index("(")
    return [indent + text[: opening + 1], indent + "    " + text[opening + 1:]]


def function(head: str, body: list[str]) -> str:
    """A function definition as text (with line ends); `body` lines are indented already."""
    lines = signature("", head) + ["{"] + body + ["}"]
    return "".join(line + "\n" for line in lines)


def dispatching(head: str, cases: list[tuple[str, str]], otherwise: str, returns: bool) -> str:
    """A function acting per name, switching on the name's length first so that only the
    names of that length are compared, in the order given; a name matching none runs
    `otherwise`. With `returns` the statements return a value; else they act and the
    function returns after the one that ran. The length being known, a name is compared
    with std::memcmp, which the compiler expands in place (a string_view comparison it
    leaves out of line in a unit of many of them); the file must include <cstring>."""
    lengths: dict[int, list[tuple[str, str]]] = {}
    for name, statement in cases:
        lengths.setdefault(len(name), []).append((name, statement))
    body = ["    switch (name.size()) {"]
    for length in sorted(lengths):
        body.append(f"    case {length}:")
        for name, statement in lengths[length]:
            test = f'std::memcmp(name.data(), "{name}", {length}) == 0'
            if returns or statement == "return;":
                body.append(f"        if ({test})")
                body += wrap("            ", statement)
            else:
                body.append(f"        if ({test}) {{")
                body += wrap("            ", statement) + ["            return;", "        }"]
        body.append("        break;")
    body.append("    }")
    body += wrap("    ", otherwise)
    return function(head, body)


def switching(head: str, statements: list[str]) -> str:
    """A function acting per position: `switch (slot)` with case 0, 1, ... in order."""
    body = ["    switch (slot) {"]
    for number, statement in enumerate(statements):
        body.append(f"    case {number}:")
        body += wrap("        ", statement)
        if not statement.startswith("return"):
            body.append("        break;")
    body.append("    }")
    return function(head, body)


def braced(head: str, items: list[str], tail: str = ";") -> list[str]:
    """`head { a, b, ... }` + tail, packed onto continuation lines when too long."""
    text = f"{head} {{ {', '.join(items)} }}{tail}"
    if len(text) <= COLUMN_LIMIT:
        return [text]
    return packed(f"{head} {{ ", "    ", items, f" }}{tail}")


def packed(opening: str, indent: str, items: list[str], closing: str, limit: int = COLUMN_LIMIT) -> list[str]:
    """`opening` + the items separated by commas, + `closing`; a line that would pass the
    column limit goes on at `indent`."""
    return pack(opening, [item + "," for item in items[:-1]] + [items[-1] + closing], indent, limit)


def pack(first: str, pieces: list[str], indent: str = "    ", limit: int = COLUMN_LIMIT) -> list[str]:
    """`first` and the pieces packed greedily onto lines of at most `limit` columns, continuation
    lines indented by `indent` (how clang-format packs arguments and initializers)."""
    lines, current = [], first + pieces[0]
    for piece in pieces[1:]:
        if len(current) + 1 + len(piece) > limit:
            lines.append(current)
            current = indent + piece
        else:
            current += " " + piece
    lines.append(current)
    return lines


def listing(head: str, items: list[str]) -> list[str]:
    """`head = { a, b };` on one line when it fits, else one item a line."""
    text = f"{head} = {{ {', '.join(items)} }};"
    if len(text) <= COLUMN_LIMIT:
        return [text]
    return [f"{head} = {{"] + [f"    {item}," for item in items] + ["};"]


def include_block(includes: set[str]) -> list[str]:
    """Sorted #include lines (with line ends): ours ("...") first, then system (<...>)."""
    ours = sorted(i for i in includes if i.startswith('"'))
    system = sorted(i for i in includes if i.startswith("<"))
    out = [f"#include {i}\n" for i in ours]
    if ours and system:
        out.append("\n")
    out += [f"#include {i}\n" for i in system]
    return out


def join_blocks(blocks: list[list[str]]) -> list[str]:
    """Blocks of lines (with line ends) separated by one blank line."""
    out: list[str] = []
    for number, block in enumerate(blocks):
        if number:
            out.append("\n")
        out += block
    return out


def row(items: list[str]) -> list[str]:
    """One braced row of a table (with line ends), packed onto continuation lines when too long."""
    return [line + "\n" for line in packed("    { ", "        ", items, " },")]
