#!/usr/bin/env python3
"""Generator of the UML model classes and their meta-model declaration.

Reads umlmodel/uml_metamodel_table.txt (its header describes the format).

    gen_uml_model.py --check [--table PATH]

validates the table: every end has an opposite that names it back, every type exists,
no member name repeats along an inheritance chain, the composite ends and their
back-references are exactly the read-only ends, and the totals of the UML declaration
hold.  Standard library only.
"""

from __future__ import annotations

import argparse
import re
import sys
from collections import Counter
from dataclasses import dataclass, field
from pathlib import Path

REPO_ROOT = Path(__file__).resolve().parent.parent
DEFAULT_TABLE = REPO_ROOT / "umlmodel" / "uml_metamodel_table.txt"

PRIMITIVE_DEFAULTS = {"Boolean": "False", "Integer": "0", "String": ""}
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

# What the UML declaration is known to contain; a table that differs has lost or gained
# something by mistake.
EXPECTED_TOTALS = {
    "enumerations": 9,
    "classes": 109,
    "abstract classes": 14,
    "classes declaring members": 83,
    "members": 316,
    "attributes": 90,
    "String attributes": 45,
    "Boolean attributes": 27,
    "Integer attributes": 1,
    "enumeration attributes": 17,
    "references": 107,
    "collections": 119,
    "associations": 113,
    ONE_TO_MANY: 49,
    CONTAINMENT_ONE_TO_MANY: 38,
    MANY_TO_MANY: 16,
    ONE_TO_ONE: 6,
    CONTAINMENT_ONE_TO_ONE: 4,
    "composite ends": 42,
    "read-only ends": 84,
}
FRAMEWORK_PARENTS = {"UMLElement": "ExtensibleModel", "UMLDiagram": "Diagram"}
AGGREGATE_ENDS = {"UMLAttribute.AssociationEnd", "UMLAttribute.Owner",
                  "UMLClassifierRole.AvailableFeatures", "UMLTemplateArgument.ModelElement"}
TRUE_DEFAULTS = {"UMLAssociationEnd.IsNavigable",
                 "UMLSequenceDiagram.ShowSequenceNumber", "UMLSequenceDiagram.ShowActivation",
                 "UMLSequenceRoleDiagram.ShowSequenceNumber",
                 "UMLSequenceRoleDiagram.ShowActivation",
                 "UMLCollaborationDiagram.ShowSequenceNumber",
                 "UMLCollaborationRoleDiagram.ShowSequenceNumber"}
# Every other enumeration attribute defaults to its literal 0.
ENUMERATION_ATTRIBUTES_WITHOUT_DEFAULT = {"UMLPseudostate.PseudostateKind"}
ONE_TO_ONE_CONTAINMENT_OWNERS = {"UMLTemplateParameter.Parameter", "UMLStateMachine.Top",
                                 "UMLMessage.Action", "UMLStimulus.Action"}
# Attribute count including inherited ones, as clients see it.
INCLUSIVE_ATTRIBUTE_COUNTS = {"UMLAssociationEnd": 15}
# Plurals that the singular rule (drop "s", "ies" -> "y") does not cover.
IRREGULAR_PLURAL_ENDINGS = (("Stimuli", "Stimulus"), ("Subvertices", "Subvertex"))


class TableError(Exception):
    pass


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
            return [self.name, "Set" + self.name]
        item = self.item or ""
        return [f"Get{item}At", f"Get{item}Count", "Add" + item, "Remove" + item,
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

    def chain(self) -> list[MetaClass]:
        """The class and its ancestors, nearest first."""
        result, seen, cls = [], set(), self
        while cls is not None and id(cls) not in seen:
            seen.add(id(cls))
            result.append(cls)
            cls = cls.parent
        return result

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
class Table:
    path: Path
    enumerations: dict[str, Enumeration] = field(default_factory=dict)
    classes: dict[str, MetaClass] = field(default_factory=dict)

    @property
    def uml_classes(self) -> list[MetaClass]:
        return [cls for cls in self.classes.values() if not cls.framework]

    @property
    def uml_members(self) -> list[Member]:
        return [m for cls in self.uml_classes for m in cls.members]

    def where(self, line: int) -> str:
        return f"{self.path}:{line}"


# ---------------------------------------------------------------------------------------
# Reading

_OPPOSITE = re.compile(r"^(\w+)\((reference|collection)\)$")
_NAME = re.compile(r"^[A-Za-z_]\w*$")


def _split_options(tokens: list[str], where: str) -> tuple[dict[str, str], set[str]]:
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


def _check_known(options: dict[str, str], flags: set[str], keys: set[str], known_flags: set[str],
                 where: str) -> None:
    for key in options:
        if key not in keys:
            raise TableError(f"{where}: unknown key '{key}='")
    for flag in flags:
        if flag not in known_flags:
            raise TableError(f"{where}: unknown word '{flag}'")


def _check_name(name: str, where: str) -> None:
    if not _NAME.match(name):
        raise TableError(f"{where}: '{name}' is not a valid name")


def _split_entry(words: list[str], usage: str, table: Table, line: int
                 ) -> tuple[str, str, str, dict[str, str], set[str]]:
    """An entry's two leading names and its options; `where` locates errors."""
    where = table.where(line)
    if len(words) < 3:
        raise TableError(f"{where}: expected '{words[0]} {usage} ...'")
    _check_name(words[1], where)
    _check_name(words[2], where)
    options, flags = _split_options(words[3:], where)
    return where, words[1], words[2], options, flags


def _read_class(words: list[str], framework: bool, table: Table, line: int) -> MetaClass:
    where, name, cpp_name, options, flags = _split_entry(
        words, "<MetaClass> <C++ class>", table, line)
    _check_known(options, flags, {"parent"}, {"abstract"}, where)
    if name in table.classes or name in table.enumerations:
        raise TableError(f"{where}: '{name}' is declared twice")
    cls = MetaClass(name, cpp_name, options.get("parent"), "abstract" in flags, framework, line)
    table.classes[name] = cls
    return cls


def _read_member(words: list[str], cls: MetaClass, table: Table, line: int) -> Member:
    kind = words[0]
    where, name, type_name, options, flags = _split_entry(words, "<Name> <Type>", table, line)
    member = Member(kind, name, type_name, cls, line)
    known_flags = {"readonly", "derived"} if cls.framework else {"readonly"}
    if kind == "attribute":
        _check_known(options, flags, {"default"}, known_flags, where)
        member.default = options.get("default")
    else:
        keys = {"opposite", "aggregation"} | ({"item"} if kind == "collection" else set())
        _check_known(options, flags, keys, known_flags, where)
        if kind == "collection":
            member.item = options.get("item")
            if not member.item:
                raise TableError(f"{where}: collection '{name}' has no item=")
            _check_name(member.item, where)
        opposite = options.get("opposite")
        if opposite is None:
            if not cls.framework:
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


def read_table(path: Path) -> Table:
    table = Table(path)
    current: MetaClass | None = None
    try:
        text = path.read_text(encoding="utf-8")
    except OSError as error:
        raise TableError(f"{path}: cannot read: {error.strerror}") from error
    except UnicodeDecodeError as error:
        raise TableError(f"{path}: not UTF-8 text ({error.reason})") from error
    for number, raw in enumerate(text.splitlines(), start=1):
        content = raw.split("#", 1)[0]
        words = content.split()
        if not words:
            continue
        where = table.where(number)
        indented = content[0].isspace()
        head = words[0]
        if indented:
            if head not in MEMBER_KINDS:
                raise TableError(f"{where}: expected attribute, reference or collection")
            if current is None:
                raise TableError(f"{where}: member outside a class")
            _read_member(words, current, table, number)
        elif head == "enumeration":
            if len(words) < 3:
                raise TableError(f"{where}: expected 'enumeration <Name> <literal> ...'")
            name = words[1]
            _check_name(name, where)
            for literal in words[2:]:
                _check_name(literal, where)
            if len(set(words[2:])) != len(words[2:]):
                raise TableError(f"{where}: a literal of '{name}' repeats")
            if name in table.enumerations or name in table.classes:
                raise TableError(f"{where}: '{name}' is declared twice")
            table.enumerations[name] = Enumeration(name, words[2:], number)
            current = None
        elif head in ("class", "framework"):
            current = _read_class(words, head == "framework", table, number)
        else:
            raise TableError(f"{where}: unknown entry '{head}'")
    for cls in table.classes.values():
        if cls.parent_name is not None:
            cls.parent = table.classes.get(cls.parent_name)
            if cls.parent is None:
                raise TableError(f"{table.where(cls.line)}: parent '{cls.parent_name}' "
                                 "is not declared")
    return table


# ---------------------------------------------------------------------------------------
# Checking

def singular(plural: str) -> str:
    for ending, replacement in IRREGULAR_PLURAL_ENDINGS:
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


class Checker:
    def __init__(self, table: Table) -> None:
        self.table = table
        self.errors: list[str] = []
        self.associations: list[Association] = []

    def error(self, line: int, message: str) -> None:
        self.errors.append(f"{self.table.where(line)}: {message}")

    def run(self) -> list[str]:
        self.check_classes()
        self.check_attributes()
        self.check_ends()
        self.check_chains()
        if not self.errors:
            self.pair_ends()
            self.check_totals()
            self.check_named_members()
        return self.errors

    def check_classes(self) -> None:
        for cls in self.table.classes.values():
            chain = cls.chain()
            if chain[-1].parent is not None:
                self.error(cls.line, f"'{cls.name}' is its own ancestor")
            if cls.framework:
                continue
            if cls.parent is None:
                self.error(cls.line, f"'{cls.name}' has no parent")
            elif cls.parent.framework and FRAMEWORK_PARENTS.get(cls.name) != cls.parent.name:
                self.error(cls.line, f"'{cls.name}' derives from the framework class "
                                     f"'{cls.parent.name}'")
            elif list(self.table.classes).index(cls.parent.name) > \
                    list(self.table.classes).index(cls.name):
                self.error(cls.line, f"parent '{cls.parent.name}' is declared after "
                                     f"'{cls.name}'")
            if cls.cpp_name != "P" + cls.name:
                self.error(cls.line, f"C++ class of '{cls.name}' is not 'P{cls.name}'")
        for name, parent in FRAMEWORK_PARENTS.items():
            cls = self.table.classes.get(name)
            if cls is None or cls.parent is None or cls.parent.name != parent:
                self.error(cls.line if cls else 1, f"'{name}' must derive from '{parent}'")

    def check_attributes(self) -> None:
        for cls in self.table.classes.values():
            for m in cls.members:
                if m.kind != "attribute":
                    continue
                enumeration = self.table.enumerations.get(m.type)
                if m.type in PRIMITIVE_DEFAULTS:
                    type_default = PRIMITIVE_DEFAULTS[m.type]
                    if m.default is not None and m.default == type_default:
                        self.error(m.line, f"{m.qualified_name}: default= repeats the type's "
                                           "own default; leave it out")
                    if m.default is not None and m.type == "Boolean" and m.default != "True":
                        self.error(m.line, f"{m.qualified_name}: a Boolean default is True")
                    if m.default is not None and m.type == "Integer" and \
                            not re.fullmatch(r"-?\d+", m.default):
                        self.error(m.line, f"{m.qualified_name}: default is no integer")
                elif enumeration is not None:
                    if m.default is not None and m.default not in enumeration.literals:
                        self.error(m.line, f"{m.qualified_name}: default '{m.default}' is no "
                                           f"literal of {m.type}")
                else:
                    self.error(m.line, f"{m.qualified_name}: unknown attribute type '{m.type}'")
                if not cls.framework and m.readonly:
                    self.error(m.line, f"{m.qualified_name}: UML attributes are writable")

    def check_ends(self) -> None:
        for m in self.table.uml_members:
            if not m.is_end:
                continue
            target = self.table.classes.get(m.type)
            if target is None:
                self.error(m.line, f"{m.qualified_name}: type '{m.type}' is no meta class")
            elif target.framework:
                self.error(m.line, f"{m.qualified_name}: type '{m.type}' is a framework class")
            if m.kind == "collection" and m.item != singular(m.name):
                self.error(m.line, f"{m.qualified_name}: item '{m.item}' is not the singular "
                                   f"'{singular(m.name)}'")

    def check_chains(self) -> None:
        for cls in self.table.uml_classes:
            members: dict[str, Member] = {}
            operations: dict[str, Member] = {}
            for m in cls.inclusive_members():
                if m.name in members:
                    first = members[m.name]
                    if m.owner is cls:
                        self.error(m.line, f"{m.qualified_name}: '{m.name}' is already "
                                           f"declared by {first.qualified_name}")
                    continue
                members[m.name] = m
                for operation in m.operation_names():
                    other = operations.get(operation)
                    if other is not None and other is not m and m.owner is cls:
                        self.error(m.line, f"{m.qualified_name}: operation '{operation}' "
                                           f"clashes with {other.qualified_name}")
                    operations.setdefault(operation, m)

    def pair_ends(self) -> None:
        for m in self.table.uml_members:
            if not m.is_end:
                continue
            target = self.table.classes[m.type]
            partner = target.find_member(m.opposite or "")
            if partner is None or not partner.is_end:
                self.error(m.line, f"{m.qualified_name}: '{m.type}' has no end "
                                   f"'{m.opposite}'")
                continue
            m.partner = partner
            if partner.kind != m.opposite_kind:
                self.error(m.line, f"{m.qualified_name}: opposite '{partner.qualified_name}' "
                                   f"is a {partner.kind}, not a {m.opposite_kind}")
            if partner.owner is not target:
                self.error(m.line, f"{m.qualified_name}: opposite '{m.opposite}' is declared "
                                   f"by '{partner.owner.name}', not by '{m.type}'")
            if partner.opposite != m.name or partner.type != m.owner.name:
                self.error(m.line, f"{m.qualified_name}: opposite {partner.qualified_name} "
                                   f"names {partner.type}.{partner.opposite} back")
        if self.errors:
            return
        paired: set[int] = set()
        for m in self.table.uml_members:
            if not m.is_end:
                continue
            p = m.partner
            assert p is not None
            if m.is_composite and p.is_composite:
                self.error(m.line, f"{m.qualified_name}: both ends are composite")
            if m.is_composite and m.kind == "reference" and p.kind == "collection":
                self.error(m.line, f"{m.qualified_name}: a composite reference whose part "
                                   "can have several owners")
            if m.readonly != (m.is_composite or p.is_composite):
                expected = "read-only" if not m.readonly else "writable"
                self.error(m.line, f"{m.qualified_name}: should be {expected} (read-only "
                                   "marks exactly the composite ends and their back-references)")
            if id(m) not in paired:
                paired.update((id(m), id(p)))
                first, second = (p, m) if p.is_composite else (m, p)
                self.associations.append(Association(association_kind(m, p), first, second))

    def totals(self) -> Counter:
        counts: Counter = Counter()
        counts["enumerations"] = len(self.table.enumerations)
        classes = self.table.uml_classes
        counts["classes"] = len(classes)
        counts["abstract classes"] = sum(cls.abstract for cls in classes)
        counts["classes declaring members"] = sum(bool(cls.members) for cls in classes)
        members = self.table.uml_members
        counts["members"] = len(members)
        for m in members:
            counts[m.kind + "s"] += 1
            if m.kind == "attribute":
                kind = "enumeration" if m.type in self.table.enumerations else m.type
                counts[f"{kind} attributes"] += 1
            elif m.is_composite:
                counts["composite ends"] += 1
            if m.is_end and m.readonly:
                counts["read-only ends"] += 1
        counts["associations"] = len(self.associations)
        for association in self.associations:
            counts[association.kind] += 1
        return counts

    def check_totals(self) -> None:
        counts = self.totals()
        for name, expected in EXPECTED_TOTALS.items():
            if counts[name] != expected:
                self.error(1, f"{counts[name]} {name}, expected {expected}")

    def check_named_members(self) -> None:
        members = {m.qualified_name: m for m in self.table.uml_members}
        self._compare_sets("aggregate ends", AGGREGATE_ENDS,
                           {q for q, m in members.items() if m.aggregation == "aggregate"})
        self._compare_sets("Boolean attributes defaulting to True", TRUE_DEFAULTS,
                           {q for q, m in members.items()
                            if m.type == "Boolean" and m.default == "True"})
        self._compare_sets("one-to-one containment owners", ONE_TO_ONE_CONTAINMENT_OWNERS,
                           {a.first.qualified_name for a in self.associations
                            if a.kind == CONTAINMENT_ONE_TO_ONE})
        defaults = {}
        for q, m in members.items():
            enumeration = self.table.enumerations.get(m.type)
            if m.kind == "attribute" and enumeration is not None:
                expected = None if q in ENUMERATION_ATTRIBUTES_WITHOUT_DEFAULT \
                    else enumeration.literals[0]
                if m.default != expected:
                    self.error(m.line, f"{q}: default {m.default!r}, expected {expected!r}")
                defaults.setdefault(m.type, []).append(q)
        for enumeration in self.table.enumerations.values():
            if enumeration.name not in defaults:
                self.error(enumeration.line, f"no attribute has the type {enumeration.name}")
        for name, expected in INCLUSIVE_ATTRIBUTE_COUNTS.items():
            cls = self.table.classes.get(name)
            count = sum(m.kind == "attribute" for m in cls.inclusive_members()) if cls else 0
            if count != expected:
                self.error(cls.line if cls else 1,
                           f"'{name}' has {count} attributes with the inherited ones, "
                           f"expected {expected}")

    def _compare_sets(self, what: str, expected: set[str], found: set[str]) -> None:
        for name in sorted(found - expected):
            self.error(1, f"{what}: {name} is not expected")
        for name in sorted(expected - found):
            self.error(1, f"{what}: {name} is missing")


def summary(checker: Checker) -> str:
    c = checker.totals()
    return "\n".join([
        f"{c['enumerations']} enumerations, {c['classes']} classes ({c['abstract classes']} "
        f"abstract, {c['classes declaring members']} declaring members)",
        f"{c['members']} members: {c['attributes']} attributes ({c['String attributes']} "
        f"String, {c['Boolean attributes']} Boolean, {c['Integer attributes']} Integer, "
        f"{c['enumeration attributes']} enumeration), {c['references']} references, "
        f"{c['collections']} collections",
        f"{c['associations']} associations: "
        + ", ".join(f"{c[kind]} {kind}" for kind in ASSOCIATION_KINDS),
        f"{c['composite ends']} composite ends, {c['read-only ends']} read-only ends",
    ])


def main(argv: list[str] | None = None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n", 1)[0])
    parser.add_argument("--table", type=Path, default=DEFAULT_TABLE,
                        help="the meta-model table (default: %(default)s)")
    parser.add_argument("--check", action="store_true", required=True,
                        help="validate the table and print its totals")
    args = parser.parse_args(argv)
    try:
        table = read_table(args.table)
    except TableError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    checker = Checker(table)
    errors = checker.run()
    for message in errors:
        print(f"error: {message}", file=sys.stderr)
    if errors:
        print(f"{len(errors)} error(s) in {args.table}", file=sys.stderr)
        return 1
    print(f"{args.table}: OK")
    print(summary(checker))
    return 0


if __name__ == "__main__":
    sys.exit(main())
