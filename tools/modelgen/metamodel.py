"""Meta-model tables: enumerations, meta classes and their members.

    enumeration <Name> <literal 0> <literal 1> ...
    framework <MetaClass> <C++ class> [parent=<MetaClass>] [abstract]
    class <MetaClass> <C++ class> parent=<MetaClass> [abstract]
      attribute  <Name> <Type> [default=<text>] [flags]
      reference  <Name> <MetaClass> [opposite=<Name>(reference|collection)] [aggregation=...] [flags]
      collection <Name> <MetaClass> item=<ItemName> [opposite=...] [aggregation=...] [flags]

A `framework` class is declared by hand-written code and listed so that generated classes can
derive from it and member names can be checked along a whole chain; a `class` is generated.
"""

from __future__ import annotations

import re
from dataclasses import dataclass, field
from pathlib import Path

from .table import Line, TableError, check_known, check_name, parent_chain, read_lines, split_options

MEMBER_KINDS = ("attribute", "reference", "collection")
END_KINDS = ("reference", "collection")
AGGREGATIONS = ("none", "aggregate", "composite")

ONE_TO_MANY = "one-to-many"
CONTAINMENT_ONE_TO_MANY = "containment one-to-many"
MANY_TO_MANY = "many-to-many"
ONE_TO_ONE = "one-to-one"
CONTAINMENT_ONE_TO_ONE = "containment one-to-one"
ASSOCIATION_KINDS = (ONE_TO_MANY, CONTAINMENT_ONE_TO_MANY, MANY_TO_MANY, ONE_TO_ONE,
                     CONTAINMENT_ONE_TO_ONE)


@dataclass(eq=False)
class Enumeration:
    name: str
    literals: list[str]
    line: int


@dataclass(eq=False)
class Member:
    kind: str
    name: str
    type: str
    owner: MetaClass = field(repr=False)
    line: int
    default: str | None = None
    item: str | None = None
    opposite: str | None = None
    opposite_kind: str | None = None
    aggregation: str = "none"
    readonly: bool = False
    derived: bool = False
    partner: Member | None = field(default=None, repr=False)
    # Keys a driver adds (MetaTableReader.member_keys), by key.
    options: dict[str, str] = field(default_factory=dict)

    @property
    def qualified_name(self) -> str:
        return f"{self.owner.name}.{self.name}"

    @property
    def is_end(self) -> bool:
        return self.kind in END_KINDS

    @property
    def is_composite(self) -> bool:
        return self.aggregation == "composite"

    def operation_names(self) -> list[str]:
        """The C++ names of the member's operations (the naming rule of the model classes)."""
        if self.kind != "collection":
            return ["Get" + self.name, "Set" + self.name]
        item = self.item or ""
        return [f"Get{item}At", f"Get{item}Count", self.name, "Add" + item, "Remove" + item,
                "Insert" + item, "Delete" + item, "IndexOf" + item, "Clear" + self.name]


@dataclass(eq=False)
class MetaClass:
    name: str
    cpp_name: str
    parent_name: str | None
    abstract: bool
    framework: bool
    line: int
    members: list[Member] = field(default_factory=list, repr=False)
    parent: MetaClass | None = field(default=None, repr=False)
    # Keys and flags a driver adds (MetaTableReader.class_keys, class_flags).
    options: dict[str, str] = field(default_factory=dict)
    flags: set[str] = field(default_factory=set)

    def chain(self) -> list[MetaClass]:
        """The class and its ancestors, nearest first."""
        return parent_chain(self)

    def inclusive_members(self) -> list[Member]:
        """Inherited members first, as the meta-model lists them."""
        return [m for cls in reversed(self.chain()) for m in cls.members]

    def find_member(self, name: str) -> Member | None:
        for cls in self.chain():
            for member in cls.members:
                if member.name == name:
                    return member
        return None


@dataclass
class Association:
    kind: str
    first: Member   # the owner's end of a containment, else the end declared first
    second: Member


@dataclass
class MetaTable:
    path: Path
    enumerations: dict[str, Enumeration] = field(default_factory=dict)
    classes: dict[str, MetaClass] = field(default_factory=dict)

    @property
    def generated_classes(self) -> list[MetaClass]:
        return [cls for cls in self.classes.values() if not cls.framework]

    @property
    def generated_members(self) -> list[Member]:
        return [m for cls in self.generated_classes for m in cls.members]

    def where(self, line: int) -> str:
        return f"{self.path}:{line}"


def singular(plural: str, irregular: tuple[tuple[str, str], ...] = ()) -> str:
    """Drops "s" ("ies" -> "y"); `irregular` lists (plural ending, singular ending) first."""
    for ending, replacement in irregular:
        if plural.endswith(ending):
            return plural[: -len(ending)] + replacement
    if plural.endswith("ies"):
        return plural[:-3] + "y"
    if plural.endswith("s"):
        return plural[:-1]
    return plural


def association_kind(a: Member, b: Member) -> str:
    if a.kind == "collection" and b.kind == "collection":
        return MANY_TO_MANY
    if a.kind == "reference" and b.kind == "reference":
        return CONTAINMENT_ONE_TO_ONE if a.is_composite or b.is_composite else ONE_TO_ONE
    collection = a if a.kind == "collection" else b
    return CONTAINMENT_ONE_TO_MANY if collection.is_composite else ONE_TO_MANY


_OPPOSITE = re.compile(r"^(\w+)\((reference|collection)\)$")


class MetaTableReader:
    """Reads a meta-model table. A driver with other needs overrides the class attributes
    or `read_other` (an entry head this reader does not know)."""

    # Flags a member line may carry, for generated and for framework classes.
    member_flags = frozenset({"readonly"})
    framework_member_flags = frozenset({"readonly", "derived"})
    # Whether an end of a generated class must name its opposite end.
    generated_ends_need_opposite = True
    # Further key= options of member lines and of class lines, and flags of class lines, that a
    # driver gives a meaning (found in Member.options, MetaClass.options and MetaClass.flags).
    member_keys: frozenset[str] = frozenset()
    class_keys: frozenset[str] = frozenset()
    class_flags: frozenset[str] = frozenset()

    def __init__(self, path: Path) -> None:
        self.table = MetaTable(path)
        self.current: MetaClass | None = None

    def read(self) -> MetaTable:
        table = self.table
        for line in read_lines(table.path):
            where = table.where(line.number)
            head = line.head
            if line.indented:
                if head not in MEMBER_KINDS:
                    raise TableError(f"{where}: expected attribute, reference or collection")
                if self.current is None:
                    raise TableError(f"{where}: member outside a class")
                self.read_member(line, self.current)
            elif head == "enumeration":
                self.read_enumeration(line)
                self.current = None
            elif head in ("class", "framework"):
                self.current = self.read_class(line, head == "framework")
            else:
                self.current = None
                self.read_other(line)
        for cls in table.classes.values():
            if cls.parent_name is not None:
                cls.parent = table.classes.get(cls.parent_name)
                if cls.parent is None:
                    raise TableError(f"{table.where(cls.line)}: parent '{cls.parent_name}' "
                                     "is not declared")
        return table

    def read_other(self, line: Line) -> None:
        raise TableError(f"{self.table.where(line.number)}: unknown entry '{line.head}'")

    def declare(self, name: str, where: str) -> None:
        if name in self.table.classes or name in self.table.enumerations:
            raise TableError(f"{where}: '{name}' is declared twice")

    def read_enumeration(self, line: Line) -> None:
        words, where = line.words, self.table.where(line.number)
        if len(words) < 3:
            raise TableError(f"{where}: expected 'enumeration <Name> <literal> ...'")
        name = words[1]
        check_name(name, where)
        for literal in words[2:]:
            check_name(literal, where)
        if len(set(words[2:])) != len(words[2:]):
            raise TableError(f"{where}: a literal of '{name}' repeats")
        self.declare(name, where)
        self.table.enumerations[name] = Enumeration(name, words[2:], line.number)

    def split_entry(self, line: Line, usage: str) -> tuple[str, str, str, dict[str, str], set[str]]:
        """An entry's two leading names and its options, with `where` to locate errors."""
        words, where = line.words, self.table.where(line.number)
        if len(words) < 3:
            raise TableError(f"{where}: expected '{words[0]} {usage} ...'")
        check_name(words[1], where)
        check_name(words[2], where)
        options, flags = split_options(words[3:], where)
        return where, words[1], words[2], options, flags

    def read_class(self, line: Line, framework: bool) -> MetaClass:
        where, name, cpp_name, options, flags = self.split_entry(line, "<MetaClass> <C++ class>")
        check_known(options, flags, {"parent"} | self.class_keys, {"abstract"} | self.class_flags, where)
        self.declare(name, where)
        cls = MetaClass(name, cpp_name, options.get("parent"), "abstract" in flags, framework,
                        line.number)
        cls.options = {k: v for k, v in options.items() if k in self.class_keys}
        cls.flags = flags & self.class_flags
        self.table.classes[name] = cls
        return cls

    def read_member(self, line: Line, cls: MetaClass) -> Member:
        kind = line.head
        where, name, type_name, options, flags = self.split_entry(line, "<Name> <Type>")
        member = Member(kind, name, type_name, cls, line.number)
        known_flags = set(self.framework_member_flags if cls.framework else self.member_flags)
        member.options = {k: v for k, v in options.items() if k in self.member_keys}
        if kind == "attribute":
            check_known(options, flags, {"default"} | self.member_keys, known_flags, where)
            member.default = options.get("default")
        else:
            keys = {"opposite", "aggregation"} | ({"item"} if kind == "collection" else set())
            keys |= self.member_keys
            check_known(options, flags, keys, known_flags, where)
            if kind == "collection":
                member.item = options.get("item")
                if not member.item:
                    raise TableError(f"{where}: collection '{name}' has no item=")
                check_name(member.item, where)
            opposite = options.get("opposite")
            if opposite is None:
                if not cls.framework and self.generated_ends_need_opposite:
                    raise TableError(f"{where}: '{name}' has no opposite=")
            else:
                match = _OPPOSITE.match(opposite)
                if not match:
                    raise TableError(f"{where}: opposite= must read <Name>(reference|collection)")
                member.opposite, member.opposite_kind = match.groups()
            member.aggregation = options.get("aggregation", "none")
            if member.aggregation not in AGGREGATIONS:
                raise TableError(f"{where}: aggregation= must be one of {', '.join(AGGREGATIONS)}")
        member.readonly = "readonly" in flags
        member.derived = "derived" in flags
        cls.members.append(member)
        return member
