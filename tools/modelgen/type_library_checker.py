"""Checks of a read type library: its totals, GUIDs, DISPIDs and property shapes, and the
meta-model names of its members against the meta-model tables.

Every interface with over= stands for a meta class of the tables, and every member with a
meta-model name names a member of that class or its ancestors, of the kind and type its
template needs. Over the classes of the `ordered` tables (the UML model's) the interface is made
from the meta class, so it must also expose the class's own members in declaration order, and
exactly the read-only ends as reads only.
"""

from __future__ import annotations

from collections import Counter

from .metamodel import MetaClass, MetaTable
from .type_library import (CALLBACK_ONLY_TYPES, COLLECTION_TEMPLATES, FACTORY, READ_TEMPLATES, ROOTS,
                           SCALAR_TYPES, WRITE_TEMPLATES, Interface, Member, TypeLibrary)

# Attribute types of the meta-model and the type that carries them across the interfaces.
ATTRIBUTE_TYPES = {"Boolean": "VARIANT_BOOL", "Integer": "long", "String": "BSTR", "Real": "double"}


class TypeLibraryChecker:
    # Totals the source is known to have (keys as in `totals`); empty: not checked.
    expected_totals: dict[str, int] = {}
    # Rows each registering unit is known to have.
    expected_registrations: dict[str, int] = {}
    # Meta-model members an interface over a generated meta class leaves out, as
    # "<MetaClass>.<member>"; every other own member must be exposed, in declaration order.
    unexposed_members: set[str] = set()

    def __init__(self, library: TypeLibrary, meta_tables: list[MetaTable],
                 ordered: tuple[MetaTable, ...] = ()) -> None:
        self.library = library
        self.errors: list[str] = []
        # The tables' classes by name; a class several tables list is taken from the first,
        # and every class's parent is looked up among all of them.
        self.classes: dict[str, MetaClass] = {}
        for table in meta_tables:
            for name, cls in table.classes.items():
                self.classes.setdefault(name, cls)
        for cls in self.classes.values():
            if cls.parent_name is not None:
                cls.parent = self.classes.get(cls.parent_name, cls.parent)
        self.ordered = {id(cls) for table in ordered for cls in table.generated_classes}
        self.checked: list[Member] = []

    def error(self, line: int, message: str) -> None:
        self.errors.append(f"{self.library.where(line)}: {message}")

    def run(self) -> list[str]:
        self.check_guids()
        self.check_interfaces()
        if not self.errors:
            self.check_members()
            self.check_meta_model()
            self.check_registrations()
            self.check_totals()
        return self.errors

    # Library, GUIDs and interfaces.

    def check_guids(self) -> None:
        library = self.library
        owners: dict[str, str] = {library.libid: f"library {library.name}"}
        entries = [(e.guid, e.name, e.line) for e in library.enumerations.values()]
        entries += [(c.clsid, c.name, c.line) for c in library.coclasses]
        entries += [(i.iid, i.name, i.line) for i in library.interfaces.values()]
        for guid, name, line in entries:
            if guid in owners:
                self.error(line, f"{name} has the GUID of {owners[guid]}")
            owners[guid] = name
        literals: dict[str, str] = {}
        for enumeration in library.enumerations.values():
            if not enumeration.literals:
                self.error(enumeration.line, f"enumeration {enumeration.name} has no literals")
            for literal in enumeration.literals:
                if literal in literals:
                    self.error(enumeration.line, f"literal {literal} is also one of {literals[literal]}")
                literals[literal] = enumeration.name
        for coclass in library.coclasses:
            default = library.interfaces.get(coclass.default)
            if default is None or not default.dual:
                self.error(coclass.line, f"default interface {coclass.default} is not a dual interface")

    def check_interfaces(self) -> None:
        for interface in self.library.interfaces.values():
            chain = interface.chain()
            if chain[-1].parent is not None:
                self.error(interface.line, f"{interface.name} is its own ancestor")
            elif interface.root not in ROOTS:
                self.error(interface.line, f"{interface.name} descends from neither IUnknown nor IDispatch")
            elif not interface.dual and interface.over:
                self.error(interface.line, f"callback {interface.name} cannot stand for a meta class")
            if interface.family and not interface.dual:
                self.error(interface.line, f"callback {interface.name} cannot head a family")
            if interface.empty != (not interface.members):
                self.error(interface.line, f"{interface.name} is marked empty but has members"
                           if interface.empty else f"{interface.name} has no members: mark it empty")

    # Members.

    def check_members(self) -> None:
        library = self.library
        for interface in library.interfaces.values():
            self.check_dispid_range(interface)
            self.check_names(interface)
            for member in interface.members:
                for param in member.params + ([member.result] if member.result else []):
                    if param.type not in SCALAR_TYPES and param.type not in library.enumerations \
                            and param.type not in library.interfaces:
                        self.error(member.line, f"{param.type} is no type of the library")
                    elif param.type in CALLBACK_ONLY_TYPES and interface.dual:
                        self.error(member.line, f"{member.name}: a dual interface cannot carry a {param.type}")
                self.check_shape(member)
                self.check_factory(interface, member)
            for get, put in zip(interface.members, interface.members[1:]):
                if put.kind == "put" and (get.kind != "get" or get.name != put.name):
                    self.error(put.line, f"put of {put.name} does not follow its get")

    def check_factory(self, interface: Interface, member: Member) -> None:
        """A member of the factory makes what its result stands for in its first parameter;
        ends= and code= say how it hands its arguments on, and belong to it alone."""
        library = self.library
        if interface.name != FACTORY:
            if member.ends is not None or member.code is not None:
                self.error(member.line, f"{member.name}: ends= and code= belong to the members of {FACTORY}")
            return
        made = library.interfaces.get(member.result.type) if member.result else None
        if made is None or not made.over or not member.params or member.params[0].type not in library.interfaces:
            self.error(member.line, f"{member.name}: a member of {FACTORY} makes an interface over a meta class "
                       "in an owner")
        elif member.code is not None and any(p.type in library.enumerations for p in member.params):
            self.error(member.line, f"{member.name}: code= beside an enumeration parameter, which is the code")

    def check_dispid_range(self, interface: Interface) -> None:
        if interface.dispid_range is None or not interface.members:
            if interface.dispid_range is not None:
                self.error(interface.line, f"{interface.name} has a DISPID range but no members")
            return
        first, last = interface.dispid_range
        dispids = interface.own_dispids
        if dispids[0] != first:
            self.error(interface.line, f"{interface.name}: DISPIDs start at {dispids[0]:#x}, not {first:#x}")
        if last is not None and dispids[-1] != last:
            self.error(interface.line, f"{interface.name}: DISPIDs end at {dispids[-1]:#x}, not {last:#x}")

    def check_names(self, interface: Interface) -> None:
        """Slot names are unique along the chain, and so are dispatch names (which are matched
        ignoring case), except that a property's get and put share one."""
        own: dict[str, Member] = {}
        for member in interface.members:
            key = member.name.lower()
            if key in own and not (member.kind == "put" and own[key].kind == "get"
                                   and own[key].name == member.name):
                self.error(member.line, f"{interface.name} declares {member.name} twice")
            own[key] = member
        for ancestor in interface.chain()[1:]:
            for name in dict.fromkeys(m.name for m in ancestor.members):
                mine = own.get(name.lower())
                if mine is not None:
                    self.error(mine.line, f"{interface.name}.{mine.name} hides {ancestor.name}.{name}")

    def check_shape(self, member: Member) -> None:
        library, template = self.library, member.template
        value = member.result or (member.params[0] if member.params else None)
        is_interface = value is not None and library.is_interface_type(value.type)
        if member.kind != "method":
            if template.startswith("attribute") and is_interface:
                self.error(member.line, f"{member.name}: an attribute template cannot carry an interface")
            if template.startswith("reference") and not is_interface:
                self.error(member.line, f"{member.name}: a reference template carries an interface")
            if member.form and (template != "attribute-read" or value.type != SCALAR_FORM_TYPES[member.form]):
                self.error(member.line, f"{member.name}: form={member.form} needs an attribute read "
                           f"of {SCALAR_FORM_TYPES[member.form]}")
            return
        shape = self.method_shape(member)
        if template in READ_TEMPLATES and shape != ("read", template):
            self.error(member.line, f"{member.name}: a {template} method takes nothing and gives "
                       f"{'an interface' if template == 'reference-read' else 'a value'}")
        if template in COLLECTION_TEMPLATES and shape not in COLLECTION_SHAPES[template]:
            self.error(member.line, f"{member.name}: not the shape of a {template} member")
        if template in WRITE_TEMPLATES:
            self.error(member.line, f"{member.name}: a method cannot be a {template}")

    def method_shape(self, member: Member):
        """What a method's signature allows it to be, as (shape, template) pairs or words."""
        library = self.library
        types = [p.type for p in member.params]
        result = member.result.type if member.result else None
        element = lambda t: t is not None and library.is_interface_type(t)  # noqa: E731
        if not types and result is not None:
            if result == "long":
                return "count"
            return ("read", "reference-read" if element(result) else "attribute-read")
        if types == ["long"] and result is not None:
            return "at"
        if len(types) == 1 and element(types[0]):
            return "index" if result == "long" else ("add" if result is None else None)
        if types[:1] == ["long"] and result is None:
            if len(types) == 1:
                return "delete"
            if len(types) == 2 and element(types[1]):
                return "insert"
        return None

    # The meta-model.

    def check_meta_model(self) -> None:
        for interface in self.library.interfaces.values():
            template_members = [m for m in interface.members if m.template != "special"]
            if interface.over is None:
                for member in interface.members:
                    if member.meta is not None:
                        self.error(member.line, f"{member.name}: meta= needs an interface with over=")
                continue
            cls = self.classes.get(interface.over)
            if cls is None:
                self.error(interface.line, f"over={interface.over} is no meta class of the tables")
                continue
            for member in template_members:
                if member.meta is None and member.template in COLLECTION_TEMPLATES:
                    self.error(member.line, f"{member.name}: a collection member over {cls.name} needs meta=")
            for member in interface.members:
                if member.meta is not None:
                    self.check_meta_member(interface, cls, member)
            if id(cls) in self.ordered:
                self.check_order(interface, cls)

    def check_meta_member(self, interface: Interface, cls: MetaClass, member: Member) -> None:
        found = cls.find_member(member.meta)
        if found is None:
            self.error(member.line, f"{member.name}: {cls.name} has no member {member.meta}")
            return
        self.checked.append(member)
        kind = {"attribute": "attribute", "reference": "reference", "collection": "collection"}
        wanted = member.template.split("-")[0] if member.template != "special" else found.kind
        if member.template != "special" and kind[wanted] != found.kind:
            self.error(member.line, f"{member.name}: {cls.name}.{member.meta} is a {found.kind}, "
                       f"not a {wanted}")
            return
        value = member.result or (member.params[-1] if member.params else None)
        if found.kind == "attribute":
            expected = ATTRIBUTE_TYPES.get(found.type, found.type)
            if value is not None and value.type != expected and not member.form:
                self.error(member.line, f"{member.name}: {cls.name}.{member.meta} is {found.type}, "
                           f"carried as {expected}, not {value.type}")
            return
        item = f"I{found.type}"
        if value is not None and value.type != "long" and value.type != item:
            self.error(member.line, f"{member.name}: {cls.name}.{member.meta} holds {found.type}, "
                       f"so its interface is {item}, not {value.type}")
        if id(found.owner) not in self.ordered:
            return
        if found.kind == "reference" and member.kind == "get":
            writable = any(m.kind == "put" and m.name == member.name for m in interface.members)
            if writable == found.readonly:
                self.error(member.line, f"{member.name}: {cls.name}.{member.meta} is "
                           f"{'read-only: no put' if found.readonly else 'writable: give it a put'}")
        if found.kind == "collection" and member.generated and member.name.startswith("Get") \
                and member.name.endswith("Count"):
            writable = any(m.meta == member.meta and m.template == "collection-write"
                           for m in interface.members)
            if writable == found.readonly:
                advice = "read-only: count and item only" if found.readonly else "writable: all seven members"
                self.error(member.line, f"{member.name}: {cls.name}.{member.meta} is {advice}")

    def check_order(self, interface: Interface, cls: MetaClass) -> None:
        """The members follow the meta class's own members in declaration order, and every own
        member is exposed unless listed as left out."""
        exposed = []
        for member in interface.members:
            if member.meta is not None and (not exposed or exposed[-1] != member.meta):
                exposed.append(member.meta)
        own = [m.name for m in cls.members]
        positions = [own.index(name) for name in exposed if name in own]
        if positions != sorted(positions):
            self.error(interface.line, f"{interface.name}: members out of the declaration order of "
                       f"{cls.name} ({', '.join(name for name in exposed if name in own)})")
        missing = [name for name in own
                   if name not in exposed and f"{cls.name}.{name}" not in self.unexposed_members]
        if missing:
            self.error(interface.line, f"{interface.name} does not expose {', '.join(missing)} of {cls.name}")
        for qualified in sorted(self.unexposed_members):
            owner, _, name = qualified.partition(".")
            if owner == cls.name and (name in exposed or name not in own):
                self.error(interface.line, f"{qualified} is listed as left out but is "
                           f"{'exposed' if name in exposed else 'no own member'}")

    # Registrations and totals.

    def check_registrations(self) -> None:
        seen: dict[str, str] = {}
        for registration in self.library.registrations:
            for stem in registration.stems:
                if f"I{stem}" not in self.library.interfaces:
                    self.error(registration.line, f"{registration.unit}: no interface I{stem}")
                if stem in seen:
                    self.error(registration.line, f"{stem} is registered by {seen[stem]} already")
                seen[stem] = registration.unit
        found = {r.unit: len(r.stems) for r in self.library.registrations}
        for unit, count in self.expected_registrations.items():
            if found.get(unit) != count:
                self.error(1, f"registration {unit}: {found.get(unit, 0)} rows, expected {count}")
        for unit in sorted(set(found) - set(self.expected_registrations)):
            if self.expected_registrations:
                self.error(1, f"registration {unit} is not expected")

    def totals(self) -> dict[str, int]:
        interfaces = list(self.library.interfaces.values())
        return {
            "enumerations": len(self.library.enumerations),
            "classes": len(self.library.coclasses),
            "dual interfaces": sum(i.dual for i in interfaces),
            "callback interfaces": sum(not i.dual for i in interfaces),
            "interfaces without members of their own": sum(not i.members for i in interfaces),
            "members": len(self.library.members),
            "property gets": sum(m.kind == "get" for m in self.library.members),
            "property puts": sum(m.kind == "put" for m in self.library.members),
            "methods": sum(m.kind == "method" for m in self.library.members),
            "template members": sum(m.template != "special" for m in self.library.members),
            "registration rows": sum(len(r.stems) for r in self.library.registrations),
        }

    def check_totals(self) -> None:
        found = self.totals()
        for key, expected in self.expected_totals.items():
            if found.get(key) != expected:
                self.error(1, f"{key}: {found.get(key)}, expected {expected}")

    def summary(self) -> str:
        lines = [f"  {key}: {value}" for key, value in self.totals().items()]
        lines.append(f"  meta-model names checked against the tables: {len(self.checked)}")
        return "\n".join(lines)


SCALAR_FORM_TYPES = {"colour": "BSTR", "font-style": "long"}
COLLECTION_SHAPES = {
    "collection-read": {"count", "at"},
    "collection-index": {"index"},
    "collection-write": {"add", "insert", "delete"},
}
