"""Checks of a read table: slips that reading alone cannot see.

`Checker` collects messages located by table line; `MetaModelChecker` holds the checks every
meta-model table needs (parents, attribute types and defaults, ends and their opposites,
names along a chain, expected totals). A driver subclasses it, sets the class attributes and
adds its own checks in `extra_checks`.
"""

from __future__ import annotations

import re
from collections import Counter

from .metamodel import (ASSOCIATION_KINDS, Association, Member, MetaTable, association_kind,
                        singular)


class Checker:
    def __init__(self, table: MetaTable) -> None:
        self.table = table
        self.errors: list[str] = []

    def error(self, line: int, message: str) -> None:
        self.errors.append(f"{self.table.where(line)}: {message}")

    def run(self) -> list[str]:
        """Every slip found; empty when the table may be emitted."""
        raise NotImplementedError

    def compare_sets(self, what: str, expected: set[str], found: set[str]) -> None:
        for name in sorted(found - expected):
            self.error(1, f"{what}: {name} is not expected")
        for name in sorted(expected - found):
            self.error(1, f"{what}: {name} is missing")


class MetaModelChecker(Checker):
    # The word the messages use for the generated classes ("UML attributes are writable").
    family = "generated"
    # The C++ class of a generated meta class is this prefix and its name.
    class_prefix = "P"
    # Generated class -> the one framework class it may derive from.
    framework_parents: dict[str, str] = {}
    # May an end of a generated class point at a framework class?
    ends_may_target_framework = False
    # Are attributes of generated classes writable without exception?
    generated_attributes_writable = True
    # Attribute types and their own defaults (a default= repeating it is a slip).
    primitive_defaults = {"Boolean": "False", "Integer": "0", "String": ""}
    # (plural ending, singular ending) pairs the item rule does not cover.
    irregular_plurals: tuple[tuple[str, str], ...] = ()
    # Does read-only mark exactly the composite ends and the ends pointing back to them?
    readonly_marks_composites = True
    # Totals the table is known to have (keys as in `totals`); empty: not checked.
    expected_totals: dict[str, int] = {}

    def __init__(self, table: MetaTable) -> None:
        super().__init__(table)
        self.associations: list[Association] = []

    def run(self) -> list[str]:
        self.check_classes()
        self.check_attributes()
        self.check_ends()
        self.check_chains()
        if not self.errors:
            self.pair_ends()
            self.check_totals()
            self.extra_checks()
        return self.errors

    def extra_checks(self) -> None:
        """A driver's own checks, run on a table whose ends are paired."""

    def check_classes(self) -> None:
        order = list(self.table.classes)
        for cls in self.table.classes.values():
            chain = cls.chain()
            if chain[-1].parent is not None:
                self.error(cls.line, f"'{cls.name}' is its own ancestor")
            if cls.framework:
                continue
            if cls.parent is None:
                self.error(cls.line, f"'{cls.name}' has no parent")
            elif cls.parent.framework and self.framework_parents.get(cls.name) != cls.parent.name:
                self.error(cls.line, f"'{cls.name}' derives from the framework class "
                                     f"'{cls.parent.name}'")
            elif order.index(cls.parent.name) > order.index(cls.name):
                self.error(cls.line, f"parent '{cls.parent.name}' is declared after "
                                     f"'{cls.name}'")
            if cls.cpp_name != self.class_prefix + cls.name:
                self.error(cls.line, f"C++ class of '{cls.name}' is not "
                                     f"'{self.class_prefix}{cls.name}'")
        for name, parent in self.framework_parents.items():
            cls = self.table.classes.get(name)
            if cls is None or cls.parent is None or cls.parent.name != parent:
                self.error(cls.line if cls else 1, f"'{name}' must derive from '{parent}'")

    def check_attributes(self) -> None:
        for cls in self.table.classes.values():
            for m in cls.members:
                if m.kind != "attribute":
                    continue
                enumeration = self.table.enumerations.get(m.type)
                if m.type in self.primitive_defaults:
                    type_default = self.primitive_defaults[m.type]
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
                if not cls.framework and m.readonly and self.generated_attributes_writable:
                    self.error(m.line, f"{m.qualified_name}: {self.family} attributes are writable")

    def check_ends(self) -> None:
        for m in self.table.generated_members:
            if not m.is_end:
                continue
            target = self.table.classes.get(m.type)
            if target is None:
                self.error(m.line, f"{m.qualified_name}: type '{m.type}' is no meta class")
            elif target.framework and not self.ends_may_target_framework:
                self.error(m.line, f"{m.qualified_name}: type '{m.type}' is a framework class")
            expected = singular(m.name, self.irregular_plurals)
            if m.kind == "collection" and m.item != expected:
                self.error(m.line, f"{m.qualified_name}: item '{m.item}' is not the singular "
                                   f"'{expected}'")

    def check_chains(self) -> None:
        for cls in self.table.generated_classes:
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

    def paired_ends(self) -> list[Member]:
        """The ends of generated classes that name an opposite end."""
        return [m for m in self.table.generated_members if m.is_end and m.opposite is not None]

    def pair_ends(self) -> None:
        """Links each end with its opposite and lists the associations, owner's end first.
        Read-only marks exactly the composite ends and the ends that point back to them."""
        for m in self.paired_ends():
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
        for m in self.paired_ends():
            p = m.partner
            assert p is not None
            if m.is_composite and p.is_composite:
                self.error(m.line, f"{m.qualified_name}: both ends are composite")
            if m.is_composite and m.kind == "reference" and p.kind == "collection":
                self.error(m.line, f"{m.qualified_name}: a composite reference whose part "
                                   "can have several owners")
            if self.readonly_marks_composites and m.readonly != (m.is_composite or p.is_composite):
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
        classes = self.table.generated_classes
        counts["classes"] = len(classes)
        counts["abstract classes"] = sum(cls.abstract for cls in classes)
        counts["classes declaring members"] = sum(bool(cls.members) for cls in classes)
        members = self.table.generated_members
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
        for name, expected in self.expected_totals.items():
            if counts[name] != expected:
                self.error(1, f"{counts[name]} {name}, expected {expected}")

    def summary(self) -> str:
        c = self.totals()
        attribute_kinds = sorted({k for k in c if k.endswith(" attributes") and k != "abstract"})
        kinds = ", ".join(f"{c[k]} {k.removesuffix(' attributes')}" for k in attribute_kinds)
        return "\n".join([
            f"{c['enumerations']} enumerations, {c['classes']} classes ({c['abstract classes']} "
            f"abstract, {c['classes declaring members']} declaring members)",
            f"{c['members']} members: {c['attributes']} attributes ({kinds}), "
            f"{c['references']} references, {c['collections']} collections",
            f"{c['associations']} associations: "
            + ", ".join(f"{c[kind]} {kind}" for kind in ASSOCIATION_KINDS),
            f"{c['composite ends']} composite ends, {c['read-only ends']} read-only ends",
        ])
