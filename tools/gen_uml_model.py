#!/usr/bin/env python3
"""Generator of the UML model classes and their meta-model declaration.

Reads umlmodel/uml_metamodel_table.txt (its header describes the format and the C++ that
is generated) and umlmodel/uml_hand_written_members.txt (the hand-written members placed
in the generated class bodies).

    gen_uml_model.py --check     validates the table and prints its totals
    gen_uml_model.py --generate  writes umlmodel/generated/
    gen_uml_model.py --verify    fails unless umlmodel/generated/ holds exactly what the
                                 tables give

The check: every end has an opposite that names it back, every type exists, no member
name repeats along an inheritance chain, the composite ends and their back-references are
exactly the read-only ends, and the totals of the UML declaration hold. The generated C++
follows the repository's .clang-format. Standard library only.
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
DEFAULT_HAND_WRITTEN = REPO_ROOT / "umlmodel" / "uml_hand_written_members.txt"
COLUMN_LIMIT = 110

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
            return ["Get" + self.name, "Set" + self.name]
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


# ---------------------------------------------------------------------------------------
# Hand-written members

@dataclass
class HandWritten:
    """What the hand-written rules add to one generated class body."""
    rules_file: str | None = None
    includes: list[str] = field(default_factory=list)
    # (access, declaration) in the order given
    declarations: list[tuple[str, str]] = field(default_factory=list)


ACCESS_WORDS = ("public:", "protected:", "private:")
HAND_WRITTEN_LINE_LIMIT = COLUMN_LIMIT - 4


def read_hand_written(path: Path, table: Table) -> dict[str, HandWritten]:
    """The side file of hand-written member declarations, by meta class name."""
    result: dict[str, HandWritten] = {}
    try:
        text = path.read_text(encoding="utf-8")
    except OSError as error:
        raise TableError(f"{path}: cannot read: {error.strerror}") from error
    except UnicodeDecodeError as error:
        raise TableError(f"{path}: not UTF-8 text ({error.reason})") from error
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
            if len(stripped) > HAND_WRITTEN_LINE_LIMIT:
                raise TableError(f"{where}: longer than {HAND_WRITTEN_LINE_LIMIT} characters")
            current.declarations.append((access, stripped))
        else:
            raise TableError(f"{where}: a declaration ends with ';'")
    return result


# ---------------------------------------------------------------------------------------
# Emitting C++
#
# The output follows the repository's .clang-format (WebKit based, 110 columns), so that
# formatting the generated files changes nothing.

GENERATED_DIR = "umlmodel/generated"
GENERATED_MARK = ("// Generated by tools/gen_uml_model.py from umlmodel/uml_metamodel_table.txt and\n"
                  "// umlmodel/uml_hand_written_members.txt. Do not edit; change those and regenerate.\n")
CLASSES_PER_SOURCE = 10
ATTRIBUTE_TYPES = {"Boolean": "bool", "Integer": "int", "String": "std::string"}
# Members whose getter hides an accessor of the framework's classes.
HIDDEN_FRAMEWORK_ACCESSORS = {
    "Owner": "// Hides PModel::GetOwner, the generic owner through any composite end.",
}
# The reflective operations, per member kind: result, name, parameters, const, and what
# the operation does for one own member ({name}, {item}, {type}, {text} and {value} are the
# member's name, item name, C++ class, value as text and value from the text `value`).
REFLECTIVE_OPERATIONS = [
    ("attribute", "std::string", "MOF_GetAttribute", "std::string_view name", True, "{text}"),
    ("attribute", "void", "MOF_SetAttribute", "std::string_view name, const std::string& value", False,
     "Set{name}({value});"),
    ("reference", "PElement*", "MOF_GetReference", "std::string_view name", True, "F{name}"),
    ("reference", "void", "MOF_SetReference", "std::string_view name, PElement* value", False,
     "Set{name}(ElementCast<{type}>(value));"),
    ("collection", "void", "MOF_AddCollectionItem", "std::string_view name, PElement* item", False,
     "Add{item}(ElementCast<{type}>(item));"),
    ("collection", "void", "MOF_RemoveCollectionItem", "std::string_view name, PElement* item", False,
     "Remove{item}(ElementCast<{type}>(item));"),
    ("collection", "void", "MOF_InsertCollectionItem", "std::string_view name, int index, PElement* item",
     False, "Insert{item}(index, ElementCast<{type}>(item));"),
    ("collection", "void", "MOF_DeleteCollectionItem", "std::string_view name, int index", False,
     "Delete{item}(index);"),
    # Reorders this end alone (no upkeep): the loader puts back the stored order with it.
    ("collection", "void", "MOF_MoveCollectionItem", "std::string_view name, int fromIndex, int toIndex",
     False, "F{name}.Move(fromIndex, toIndex);"),
    ("collection", "void", "MOF_ClearCollection", "std::string_view name", False, "Clear{name}();"),
    ("collection", "int", "MOF_IndexOfCollectionItem", "std::string_view name, PElement* item", True,
     "IndexOf{item}(ElementCast<{type}>(item))"),
    ("collection", "PElement*", "MOF_GetCollectionItem", "std::string_view name, int index", True,
     "Get{item}At(index)"),
    ("collection", "int", "MOF_GetCollectionCount", "std::string_view name", True, "Get{item}Count()"),
]
UPKEEP_REFERENCE = {  # (partner kind, own end composite, partner composite) -> function
    ("collection", False, True): "SetContainer",
    ("collection", False, False): "SetManyToOne",
    ("reference", True, False): "SetOwnedPart",
    ("reference", False, True): "SetPartOwner",
    ("reference", False, False): "SetOneToOne",
}
UPKEEP_COLLECTION = {  # (partner kind, own end composite) -> kind suffix of Add/Insert/Remove
    ("reference", True): "Part",
    ("reference", False): "OneToMany",
    ("collection", False): "ManyToMany",
}


def snake_case(name: str) -> str:
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])", "_", name).lower()


def header_of(cls: MetaClass) -> str:
    """The header that declares the class's C++ class."""
    name = f"{snake_case(cls.cpp_name[1:])}.h"
    if not cls.framework:
        return f"{GENERATED_DIR}/{name}"
    # The framework keeps one folder per concern; the class's header is found there.
    found = sorted(REPO_ROOT.glob(f"framework/*/{name}"))
    if len(found) != 1:
        raise SystemExit(f"framework header {name}: expected one, found {len(found)}")
    return found[0].relative_to(REPO_ROOT).as_posix()


def enumeration_function_stem(enumeration: str) -> str:
    """UMLVisibilityKind -> VisibilityKind, as in VisibilityKindToText."""
    return enumeration[3:] if enumeration.startswith("UML") else enumeration


def wrap(indent: str, text: str) -> list[str]:
    """One statement that does not fit: its arguments packed onto continuation lines."""
    if len(indent) + len(text) <= COLUMN_LIMIT:
        return [indent + text]
    opening = text.index("(")
    arguments = text[opening + 1:]
    # All arguments on one line of their own, when they fit there.
    if len(indent) + 4 + len(arguments) <= COLUMN_LIMIT:
        return [indent + text[: opening + 1], indent + "    " + arguments]
    first, *rest = _split_arguments(arguments)
    lines, line = [], indent + text[: opening + 1] + first
    for piece in rest:
        if len(line) + 1 + len(piece) > COLUMN_LIMIT:
            lines.append(line)
            line = indent + "    " + piece
        else:
            line += " " + piece
    lines.append(line)
    return lines


def _split_arguments(text: str) -> list[str]:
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


class Emitter:
    """Builds the text of every generated file from a checked table."""

    def __init__(self, table: Table, associations: list[Association],
                 hand_written: dict[str, HandWritten]) -> None:
        self.table = table
        self.associations = associations
        self.hand_written = hand_written
        self.classes = table.uml_classes

    # -- per member ----------------------------------------------------------------

    def attribute_type(self, m: Member) -> str:
        return ATTRIBUTE_TYPES.get(m.type, m.type)

    def value_parameter(self, m: Member) -> str:
        if m.kind == "attribute":
            cpp = self.attribute_type(m)
            return f"const {cpp}& value" if cpp == "std::string" else f"{cpp} value"
        return f"{self.cpp(m.type)}* value"

    def cpp(self, meta_class: str) -> str:
        return self.table.classes[meta_class].cpp_name

    def field_pointer(self, m: Member) -> str:
        return f"&{m.owner.cpp_name}::F{m.name}"

    def field_declaration(self, m: Member) -> str:
        if m.kind == "collection":
            return f"POrderedSet F{m.name};"
        if m.kind == "reference":
            return f"{self.cpp(m.type)}* F{m.name} = nullptr;"
        cpp = self.attribute_type(m)
        if cpp == "std::string":
            return f"std::string F{m.name};"
        initial = {"bool": "false", "int": "0"}.get(cpp) or self.table.enumerations[m.type].literals[0]
        return f"{cpp} F{m.name} = {initial};"

    def to_text(self, m: Member) -> str:
        field_name = f"F{m.name}"
        if m.type == "Boolean":
            return f"BoolToStr({field_name})"
        if m.type == "Integer":
            return f"IntToStr({field_name})"
        if m.type == "String":
            return field_name
        return f"{enumeration_function_stem(m.type)}ToText({field_name})"

    def from_text(self, m: Member) -> str:
        if m.type == "Boolean":
            return 'value == "True"'
        if m.type == "Integer":
            return "StrToInt(value)"
        if m.type == "String":
            return "value"
        return f"TextTo{enumeration_function_stem(m.type)}(value)"

    # -- class header ----------------------------------------------------------------

    def class_header(self, cls: MetaClass) -> str:
        hand = self.hand_written.get(cls.name, HandWritten())
        out: list[str] = [GENERATED_MARK, "#pragma once\n", "\n"]
        includes = {f'"{header_of(cls.parent)}"'}
        if any(m.kind == "attribute" and m.type in self.table.enumerations for m in cls.members):
            includes.add(f'"{GENERATED_DIR}/uml_enumerations.h"')
        includes.update(hand.includes)
        out += self.include_block(includes)
        known = {c.cpp_name for c in cls.chain()}
        forward = {self.cpp(m.type) for m in cls.members if m.is_end}
        for _, declaration in hand.declarations:
            forward.update(re.findall(r"\bPUML\w+", declaration))
        forward = sorted(name for name in forward - known
                         if name in {c.cpp_name for c in self.classes})
        if forward:
            out.append("\n")
            out += [f"class {name};\n" for name in forward]
        out.append("\n")
        out.append(f"class {cls.cpp_name} : public {cls.parent.cpp_name} {{\n")
        out.append(f"    MORVANE_DECLARE_CLASS({cls.cpp_name})\n")
        body: list[list[str]] = [self.member_declarations(m) for m in cls.members]
        reflection = self.reflection_declarations(cls)
        if reflection:
            body.append(reflection)
        public = [d for access, d in hand.declarations if access == "public"]
        if public:
            note = f" in umlmodel/{hand.rules_file}" if hand.rules_file else ""
            body.append([f"    // Hand-written{note}.\n"] + [f"    {d}\n" for d in public])
        if body:
            out.append("public:\n")
            out += self.join_blocks(body)
        protected = [d for access, d in hand.declarations if access == "protected"]
        if self.own_ends(cls) or protected:
            out.append("\nprotected:\n")
            if self.own_ends(cls):
                out.append("    void BeforeDestruction() override;\n")
            out += [f"    {d}\n" for d in protected]
        private = [d for access, d in hand.declarations if access == "private"]
        friends = sorted({m.partner.owner.cpp_name for m in cls.members
                          if m.is_end and m.partner.owner is not cls})
        if friends or cls.members or private:
            out.append("\nprivate:\n")
            blocks = []
            if friends:
                blocks.append(["    // The opposite ends' operations reach these fields.\n"]
                              + [f"    friend class {name};\n" for name in friends])
            if private:
                blocks.append([f"    {d}\n" for d in private])
            if cls.members:
                blocks.append([f"    {self.field_declaration(m)}\n" for m in cls.members])
            out += self.join_blocks(blocks)
        out.append("};\n")
        return "".join(out)

    @staticmethod
    def join_blocks(blocks: list[list[str]]) -> list[str]:
        out: list[str] = []
        for number, block in enumerate(blocks):
            if number:
                out.append("\n")
            out += block
        return out

    @staticmethod
    def include_block(includes: set[str]) -> list[str]:
        ours = sorted(i for i in includes if i.startswith('"'))
        system = sorted(i for i in includes if i.startswith("<"))
        out = [f"#include {i}\n" for i in ours]
        if ours and system:
            out.append("\n")
        out += [f"#include {i}\n" for i in system]
        return out

    def own_ends(self, cls: MetaClass) -> list[Member]:
        return [m for m in cls.members if m.is_end]

    def member_declarations(self, m: Member) -> list[str]:
        indent = "    "
        if m.kind != "collection":
            if m.kind == "reference":
                result = f"{self.cpp(m.type)}*"
            else:
                cpp = self.attribute_type(m)
                result = f"const {cpp}&" if cpp == "std::string" else cpp
            getter = f"{result} Get{m.name}() const {{ return F{m.name}; }}"
            if len(indent + getter) <= COLUMN_LIMIT:
                lines = [indent + getter]
            else:
                lines = [f"{indent}{result} Get{m.name}() const", indent + "{",
                         f"{indent}    return F{m.name};", indent + "}"]
            lines += wrap(indent, f"void Set{m.name}({self.value_parameter(m)});")
            if m.name in HIDDEN_FRAMEWORK_ACCESSORS:
                lines.insert(0, indent + HIDDEN_FRAMEWORK_ACCESSORS[m.name])
            return [line + "\n" for line in lines]
        item, item_type = m.item, f"{self.cpp(m.type)}*"
        declarations = [
            f"{item_type} Get{item}At(int index) const;",
            f"int Get{item}Count() const {{ return F{m.name}.GetCount(); }}",
            f"void Add{item}({item_type} item);",
            f"void Remove{item}({item_type} item);",
            f"void Insert{item}(int index, {item_type} item);",
            f"void Delete{item}(int index);",
            f"int IndexOf{item}({item_type} item) const;",
            f"void Clear{m.name}();",
        ]
        lines: list[str] = []
        for declaration in declarations:
            lines += signature(indent, declaration)
        return [line + "\n" for line in lines]

    def reflection_declarations(self, cls: MetaClass) -> list[str]:
        kinds = {m.kind for m in cls.members}
        return [f"    {result} {name}({parameters}){' const' if const else ''} override;\n"
                for kind, result, name, parameters, const, _ in REFLECTIVE_OPERATIONS if kind in kinds]

    # -- class sources ---------------------------------------------------------------

    def source_groups(self) -> list[list[MetaClass]]:
        return [self.classes[i: i + CLASSES_PER_SOURCE]
                for i in range(0, len(self.classes), CLASSES_PER_SOURCE)]

    def source_name(self, number: int) -> str:
        return f"uml_classes_{number + 1:02d}.cpp"

    def class_source(self, group: list[MetaClass]) -> str:
        includes = set()
        for cls in group:
            includes.add(f'"{header_of(cls)}"')
            for m in cls.members:
                if m.is_end:
                    includes.add(f'"{header_of(self.table.classes[m.type])}"')
                    includes.update(['"umlmodel/association_upkeep.h"', '"framework/model/element_cast.h"'])
                elif m.type in ("Boolean", "Integer"):
                    includes.add('"platform/rtl/conversions.h"')
        out = [GENERATED_MARK, "\n"] + self.include_block(includes)
        for cls in group:
            out.append("\n")
            out.append(f"MORVANE_DEFINE_CLASS({cls.cpp_name}, {cls.parent.cpp_name})\n")
            for function in self.class_functions(cls):
                out.append("\n")
                out.append(function)
        return "".join(out)

    def function(self, head: str, body: list[str]) -> str:
        lines = signature("", head) + ["{"] + body + ["}"]
        return "".join(line + "\n" for line in lines)

    def class_functions(self, cls: MetaClass) -> list[str]:
        functions = []
        c = cls.cpp_name
        for m in cls.members:
            if m.kind == "attribute":
                functions.append(self.function(
                    f"void {c}::Set{m.name}({self.value_parameter(m)})",
                    [f"    if (value != F{m.name})", f"        F{m.name} = value;"]))
            elif m.kind == "reference":
                p = m.partner
                upkeep = UPKEEP_REFERENCE[(p.kind, m.is_composite, p.is_composite)]
                functions.append(self.function(
                    f"void {c}::Set{m.name}({self.value_parameter(m)})",
                    wrap("    ", f"Upkeep::{upkeep}(this, {self.field_pointer(m)}, value, "
                                 f"{self.field_pointer(p)});")))
            else:
                functions += self.collection_functions(m)
        functions += self.reflection_functions(cls)
        if self.own_ends(cls):
            functions.append(self.before_destruction(cls))
        return functions

    def collection_functions(self, m: Member) -> list[str]:
        c, item, p = m.owner.cpp_name, m.item, m.partner
        item_type = f"{self.cpp(m.type)}*"
        kind = UPKEEP_COLLECTION[(p.kind, m.is_composite)]
        mine, theirs = self.field_pointer(m), self.field_pointer(p)
        return [
            self.function(f"{item_type} {c}::Get{item}At(int index) const",
                          wrap("    ", f"return static_cast<{item_type}>(F{m.name}.GetAt(index));")),
            self.function(f"void {c}::Add{item}({item_type} item)",
                          wrap("    ", f"Upkeep::Add{kind}(this, {mine}, item, {theirs});")),
            self.function(f"void {c}::Remove{item}({item_type} item)",
                          wrap("    ", f"Upkeep::Remove{kind}(this, {mine}, item, {theirs});")),
            self.function(f"void {c}::Insert{item}(int index, {item_type} item)",
                          wrap("    ", f"Upkeep::Insert{kind}(this, {mine}, index, item, {theirs});")),
            self.function(f"void {c}::Delete{item}(int index)",
                          [f"    if ({item_type} item = Get{item}At(index))",
                           f"        Remove{item}(item);"]),
            self.function(f"int {c}::IndexOf{item}({item_type} item) const",
                          [f"    return F{m.name}.IndexOf(item);"]),
            self.function(f"void {c}::Clear{m.name}()",
                          [f"    for (int i = Get{item}Count() - 1; i >= 0; --i)",
                           f"        Delete{item}(i);"]),
        ]

    def reflection_functions(self, cls: MetaClass) -> list[str]:
        """Each own member by its exact name, in declaration order; any other to the parent."""
        functions = []
        for kind, result, name, parameters, const, action in REFLECTIVE_OPERATIONS:
            members = [m for m in cls.members if m.kind == kind]
            if not members:
                continue
            head = f"{result} {cls.cpp_name}::{name}({parameters}){' const' if const else ''}"
            arguments = ", ".join(parameter.split()[-1] for parameter in parameters.split(", "))
            cases = [(m.name, action.format(
                name=m.name, item=m.item, type=self.cpp(m.type) if m.is_end else "",
                text=self.to_text(m) if m.kind == "attribute" else "",
                value=self.from_text(m) if m.kind == "attribute" else "")) for m in members]
            otherwise = f"{cls.parent.cpp_name}::{name}({arguments})"
            if result == "void":
                functions.append(self.performing(head, cases, otherwise + ";"))
            else:
                functions.append(self.answering(head, [(n, f"return {v};") for n, v in cases],
                                                f"return {otherwise};"))
        return functions

    def answering(self, head: str, cases: list[tuple[str, str]], otherwise: str) -> str:
        body = []
        for name, statement in cases:
            body.append(f'    if (name == "{name}")')
            body += wrap("        ", statement)
        body += wrap("    ", otherwise)
        return self.function(head, body)

    def performing(self, head: str, cases: list[tuple[str, str]], otherwise: str) -> str:
        body = []
        for number, (name, statement) in enumerate(cases):
            body.append(f'    {"else " if number else ""}if (name == "{name}")')
            body += wrap("        ", statement)
        body.append("    else")
        body += wrap("        ", otherwise)
        return self.function(head, body)

    def before_destruction(self, cls: MetaClass) -> str:
        body = [f"    {cls.parent.cpp_name}::BeforeDestruction();",
                "    // What is left when no meta class led the step above."]
        for m in self.own_ends(cls):
            if m.is_composite:
                function = "FreeOwnedPart" if m.kind == "reference" else "FreeParts"
                body += wrap("    ", f"Upkeep::{function}(this, {self.field_pointer(m)}, "
                                      f"{self.field_pointer(m.partner)});")
            elif m.kind == "reference":
                body.append(f"    Set{m.name}(nullptr);")
            else:
                body.append(f"    Clear{m.name}();")
        return self.function(f"void {cls.cpp_name}::BeforeDestruction()", body)

    # -- enumerations ----------------------------------------------------------------

    def enumerations_header(self) -> str:
        out = [GENERATED_MARK, "#pragma once\n", "\n", "#include <cstdint>\n", "#include <string>\n",
               "#include <string_view>\n", "\n",
               "// Attributes hold a literal's ordinal; files and reflection use its name.\n"]
        for enumeration in self.table.enumerations.values():
            out.append("\n")
            out.append(f"enum {enumeration.name} : uint8_t {{\n")
            out += [f"    {literal},\n" for literal in enumeration.literals]
            out.append("};\n")
        out.append("\n")
        out.append("// The literal's name; the name of literal 0 for an ordinal without a literal.\n")
        for enumeration in self.table.enumerations.values():
            out.append(f"std::string {enumeration_function_stem(enumeration.name)}ToText(int ordinal);\n")
        out.append("\n")
        out.append("// The ordinal of the literal with exactly that name; literal 0 for any other text.\n")
        for enumeration in self.table.enumerations.values():
            out.append(f"{enumeration.name} TextTo{enumeration_function_stem(enumeration.name)}"
                       "(std::string_view text);\n")
        return "".join(out)

    def enumerations_source(self) -> str:
        out = [GENERATED_MARK, "\n", f'#include "{GENERATED_DIR}/uml_enumerations.h"\n', "\n",
               '#include "umlmodel/enumeration_literals.h"\n', "\n", "namespace {\n"]
        for enumeration in self.table.enumerations.values():
            stem = enumeration_function_stem(enumeration.name)
            out.append("\n")
            out.append(f"constexpr std::string_view {stem}Literals[] = {{\n")
            out += [f'    "{literal}",\n' for literal in enumeration.literals]
            out.append("};\n")
        out.append("\n} // namespace\n")
        for enumeration in self.table.enumerations.values():
            stem = enumeration_function_stem(enumeration.name)
            out.append("\n")
            out.append(self.function(f"std::string {stem}ToText(int ordinal)",
                                     [f"    return LiteralName({stem}Literals, ordinal);"]))
            out.append("\n")
            out.append(self.function(
                f"{enumeration.name} TextTo{stem}(std::string_view text)",
                wrap("    ", f"return static_cast<{enumeration.name}>(LiteralOrdinal({stem}Literals, "
                              "text));")))
        return "".join(out)

    # -- declaration -----------------------------------------------------------------

    def declaration_source(self) -> str:
        includes = {f'"{header_of(cls)}"' for cls in self.classes}
        includes.update(['"umlmodel/uml_unit.h"', '"umlmodel/meta_model_rows.h"',
                         '"framework/core/class_registry.h"', '"framework/model/meta_model.h"'])
        out = [GENERATED_MARK, "\n"] + self.include_block(includes) + ["\n", "namespace {\n", "\n"]
        out.append("constexpr PLiteralRow Literals[] = {\n")
        for enumeration in self.table.enumerations.values():
            out += [f'    {{ "{enumeration.name}", "{literal}" }},\n' for literal in enumeration.literals]
        out.append("};\n\n")
        out.append("constexpr PClassRow Classes[] = {\n")
        for cls in self.classes:
            out += self.row([f"&{cls.cpp_name}::ClassInfo", f'"{cls.name}"', f'"{cls.parent.name}"',
                             "true" if cls.abstract else "false"])
        out.append("};\n\n")
        out.append("// Attributes: name, type, default. Ends: name, type, (no default), read-only, aggregation,\n"
                   "// opposite end and its kind.\n")
        out.append("constexpr PMemberRow Members[] = {\n")
        for cls in self.classes:
            if cls.members:
                out += self.row(["mrClass", f'"{cls.name}"'])
                out += [line for m in cls.members for line in self.member_row(m)]
        out.append("};\n\n")
        out.append("} // namespace\n\n")
        out.append(self.function("void RegisterUMLClasses(PClassRegistry& registry)", [
            "    for (const PClassRow& row : Classes)",
            "        registry.RegisterClass(*row.ElementClass);"]))
        out.append("\n")
        out.append(self.function("void DefineUMLMetaModel(PMetaModel& model)", [
            '    if (model.FindMetaClass("UMLElement"))',
            "        return;",
            "    DeclareMetaModelRows(model, { Literals, Classes, Members });"]))
        return "".join(out)

    @staticmethod
    def row(items: list[str]) -> list[str]:
        """One braced row of a table, packed onto continuation lines when too long."""
        pieces = [item + "," for item in items[:-1]] + [items[-1] + " },"]
        lines, line = [], "    { " + pieces[0]
        for piece in pieces[1:]:
            if len(line) + 1 + len(piece) > COLUMN_LIMIT:
                lines.append(line)
                line = "        " + piece
            else:
                line += " " + piece
        lines.append(line)
        return [line + "\n" for line in lines]

    def member_row(self, m: Member) -> list[str]:
        if m.kind == "attribute":
            items = ["mrAttribute", f'"{m.name}"', f'"{m.type}"']
            if m.default is not None:
                items.append(f'"{m.default}"')
            return self.row(items)
        aggregate = {"none": "makNone", "aggregate": "makAggregate", "composite": "makComposite"}
        other_kind = "maeReference" if m.opposite_kind == "reference" else "maeCollection"
        kind = "mrReference" if m.kind == "reference" else "mrCollection"
        return self.row([kind, f'"{m.name}"', f'"{m.type}"', '""', "true" if m.readonly else "false",
                         aggregate[m.aggregation], f'"{m.opposite}"', other_kind])

    # -- all files -------------------------------------------------------------------

    def all_classes_header(self) -> str:
        out = [GENERATED_MARK, "#pragma once\n", "\n", "// Every UML element class.\n"]
        out += self.include_block({f'"{header_of(cls)}"' for cls in self.classes})
        return "".join(out)

    def files(self) -> dict[str, str]:
        """File name (inside the generated folder) -> text."""
        files = {"uml_enumerations.h": self.enumerations_header(),
                 "uml_enumerations.cpp": self.enumerations_source(),
                 "uml_classes.h": self.all_classes_header(),
                 "uml_declaration.cpp": self.declaration_source()}
        for cls in self.classes:
            files[Path(header_of(cls)).name] = self.class_header(cls)
        for number, group in enumerate(self.source_groups()):
            files[self.source_name(number)] = self.class_source(group)
        return files


def write_files(files: dict[str, str], folder: Path) -> None:
    """Writes the files and removes generated files that are no longer produced."""
    folder.mkdir(parents=True, exist_ok=True)
    for stale in folder.iterdir():
        if stale.name not in files and stale.is_file() and \
                stale.read_text(encoding="utf-8", errors="replace").startswith(GENERATED_MARK):
            stale.unlink()
    for name, text in files.items():
        path = folder / name
        data = text.encode("utf-8")
        if not path.exists() or path.read_bytes() != data:
            path.write_bytes(data)


def compare_files(files: dict[str, str], folder: Path) -> list[str]:
    """How the folder differs from the files; empty when it holds exactly them."""
    differences = []
    present = {p.name for p in folder.iterdir() if p.is_file()} if folder.is_dir() else set()
    for name in sorted(files):
        if name not in present:
            differences.append(f"{name}: missing")
        # Bytes, not text: reading text would let CR LF line ends and broken UTF-8 through.
        elif (folder / name).read_bytes() != files[name].encode("utf-8"):
            differences.append(f"{name}: differs from what the tables give")
    for name in sorted(present - set(files)):
        differences.append(f"{name}: not generated from the tables")
    return differences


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
    parser.add_argument("--hand-written", type=Path, default=DEFAULT_HAND_WRITTEN,
                        help="the hand-written member declarations (default: %(default)s)")
    parser.add_argument("--output", type=Path, default=REPO_ROOT / GENERATED_DIR,
                        help="the folder of the generated files (default: %(default)s)")
    action = parser.add_mutually_exclusive_group(required=True)
    action.add_argument("--check", action="store_true",
                        help="validate the table and print its totals")
    action.add_argument("--generate", action="store_true",
                        help="write the generated files into the output folder")
    action.add_argument("--verify", action="store_true",
                        help="fail unless the output folder holds exactly what the tables give")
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
    if args.check:
        print(f"{args.table}: OK")
        print(summary(checker))
        return 0
    try:
        hand_written = read_hand_written(args.hand_written, table)
    except TableError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    files = Emitter(table, checker.associations, hand_written).files()
    if args.generate:
        write_files(files, args.output)
        print(f"{len(files)} files in {args.output}")
        return 0
    differences = compare_files(files, args.output)
    for difference in differences:
        print(f"error: {args.output / difference}", file=sys.stderr)
    if differences:
        print("regenerate with tools/gen_uml_model.py --generate", file=sys.stderr)
        return 1
    print(f"{args.output}: {len(files)} files up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main())
