"""C++ and JSON of a checked type library.

    sdk/            the add-in SDK: the library's GUIDs and enumerations, one header per
                    interface (pure virtual, slot order, int32_t for long), and morvane.h
    dispatch/       the dispatch table of every dual interface, for the IDispatch helper of
                    platform/mcom (fixed DISPIDs, a property's get before its put)
    impl/           per interface over a meta class, a class template implementing its template
                    members by calling the member-template operations of its base
    class_registry_rows.h/.cpp   the class-registry rows of each automation unit
    type_library_members.h       every member as macro rows, for the tests
    sdk/uml_factory_members.h    every member of IUMLFactory by what it makes, as macro rows
    morvane_type_library.json    the whole library, for scripts, type information and bridges
    client/         typed handles over the SDK for add-ins (type_library_client.py)

Everything is in the namespace named after the library. The C++ is laid out as .clang-format
lays it out, so formatting it changes nothing.
"""

from __future__ import annotations

import json

from .cpp import (COLUMN_LIMIT, include_block, listing, pack, packed, row, signature, snake_case, split_arguments,
                  wrap)
from .type_library import FACTORY, SCALAR_TYPES, Interface, Member, TypeLibrary
from .type_library_client import ClientEmitter

# Members per dispatch-table source: small translation units for a two-core build.
MEMBERS_PER_DISPATCH_SOURCE = 140
# Wrapper classes per source: each instantiates its interface chain's templates.
WRAPPERS_PER_SOURCE = 40
DISPATCH_KINDS = {"get": "DISPATCH_PROPERTYGET", "put": "DISPATCH_PROPERTYPUT", "method": "DISPATCH_METHOD"}
DISPATCH_HELPERS = {"get": "DispPropertyGet", "put": "DispPropertyPut", "method": "DispMethod"}
READ_OPERATIONS = {None: "AttributeRead", "colour": "ColourRead", "font-style": "FontStyleRead"}
MEMBERS_HEADER_COMMENT = [
    "// Every member as X(Interface, Function, (parameter types), Name, Kind, DISPID, Slot,",
    "// Template, Meta, MetaClass, Operation), in slot order; Operation is the member-template",
    "// operation the implementation template calls, empty for a member written by hand.",
    "// MORVANE_MEMBERS_<Interface>(X) lists an interface's own members, MORVANE_CHAIN_<Interface>(X)",
    "// its ancestors' first and then its own. MORVANE_INTERFACES(Y) calls Y(Interface, Parent) for",
    "// every interface, parents first; MORVANE_OWN_MEMBERS(Y) calls Y(Interface) for every",
    "// interface that has a class template <Interface>OwnMembers.",
]
FACTORY_HEADER_COMMENT = [
    "// Every member of IUMLFactory by what it makes, in slot order, as",
    "// X(Function, Make, Kind, (parameters), (arguments)): Make is Model, Diagram or View, Kind the",
    "// meta class made without \"UML\", the parameters those of the member, and the arguments what",
    "// it hands on: for a model element (owner, creation code, ends...), for a diagram (owner),",
    "// for a view (diagram view, the element shown or nullptr, ends...).",
]
WRITE_OPERATIONS = {"Add": "CollectionAdd", "Remove": "CollectionRemove", "Insert": "CollectionInsert",
                    "Delete": "CollectionDelete"}


def guid_initializer(guid: str) -> str:
    """{6BF1C43B-C90E-...} -> { 0x6BF1C43B, 0xC90E, 0x4E10, { 0xAE, ... } }"""
    parts = guid.strip("{}").split("-")
    tail = parts[3] + parts[4]
    data4 = ", ".join(f"0x{tail[i:i + 2]}" for i in range(0, 16, 2))
    return f"{{ 0x{parts[0]}, 0x{parts[1]}, 0x{parts[2]}, {{ {data4} }} }}"


def braced_constant(head: str, guid: str) -> list[str]:
    """`inline constexpr IID IID_X { ... };` on one line, or wrapped before the inner braces."""
    initializer = guid_initializer(guid)
    text = f"{head} {initializer};"
    if len(text) <= COLUMN_LIMIT:
        return [text]
    return pack(f"{head} {{ ", split_arguments(initializer[2:-2] + " };"))


def header_stem(interface: str) -> str:
    """IUMLClass -> uml_class (the folder says what it is, as platform/mcom's unknown.h)."""
    return snake_case(interface[1:])


def one_line_or_block(head: str, statement: str) -> list[str]:
    """A member function in a class body: on one line when it fits, else the braced form."""
    line = f"    {head} {{ {statement} }}"
    if len(line) <= COLUMN_LIMIT:
        return [line]
    return signature("    ", head) + ["    {"] + wrap("        ", statement) + ["    }"]


def macro(head: str, items: list[str]) -> list[str]:
    """A macro definition, one item per line (a long one packed like a call), its line
    continuations in the last column. For files clang-format is told to leave alone."""
    if not items:
        return [head]
    lines = [head]
    for item in items:
        opening = item.index("(")
        lines += pack("    " + item[: opening + 1], split_arguments(item[opening + 1:]), "        ",
                      COLUMN_LIMIT - 2)
    return [line.ljust(COLUMN_LIMIT - 1) + "\\" for line in lines[:-1]] + [lines[-1]]


def text_of(lines: list[str]) -> str:
    return "".join(line + "\n" for line in lines)


class TypeLibraryEmitter:
    # Folder of the generated files, relative to the repository (also their include prefix).
    generated_dir: str
    # First lines of every generated file.
    mark: str

    def __init__(self, library: TypeLibrary) -> None:
        self.library = library
        self.namespace = library.name
        self.interfaces = library.in_dependency_order()
        self.duals = [i for i in self.interfaces if i.dual]
        self.over = [i for i in self.interfaces if i.over]

    def files(self) -> dict[str, str]:
        files = {"sdk/morvane_library.h": self.library_header(), "sdk/morvane.h": self.umbrella_header()}
        for interface in self.interfaces:
            files[self.sdk_header(interface.name)] = self.interface_header(interface)
        files["dispatch/dispatch_tables.h"] = self.dispatch_header()
        for number, group in enumerate(self.dispatch_groups(), start=1):
            files[f"dispatch/dispatch_tables_{number:02}.cpp"] = self.dispatch_source(group)
        for interface in self.over:
            files[self.impl_header(interface.name)] = self.implementation_header(interface)
        files["impl/morvane_members.h"] = self.implementation_umbrella()
        files["class_registry_rows.h"] = self.rows_header()
        files["class_registry_rows.cpp"] = self.rows_source()
        files["type_library_members.h"] = self.members_header()
        if FACTORY in self.library.interfaces:
            files["sdk/uml_factory_members.h"] = self.factory_header(self.library.interfaces[FACTORY])
        groups = self.wrapper_groups()
        files["wrappers/wrapper_classes.h"] = self.wrapper_classes_header(len(groups))
        for number, group in enumerate(groups, start=1):
            files[f"wrappers/wrapper_classes_{number:02}.cpp"] = self.wrapper_classes_source(number, group)
        files.update(ClientEmitter(self.library, self.interfaces, self.include).files())
        files = {name: self.mark + text for name, text in files.items()}
        files["morvane_type_library.json"] = self.json_text()
        return files

    # Names, types and common pieces.

    def include(self, name: str) -> str:
        return f'"{self.generated_dir}/{name}"'

    def sdk_header(self, interface: str) -> str:
        return f"sdk/{header_stem(interface)}.h"

    def impl_header(self, interface: str) -> str:
        return f"impl/{header_stem(interface)}_members.h"

    def cpp_type(self, type_name: str) -> str:
        if type_name in SCALAR_TYPES:
            return SCALAR_TYPES[type_name]
        if self.library.is_interface_type(type_name):
            return type_name + "*"
        return type_name

    def parameters(self, member: Member) -> str:
        params = [f"{self.cpp_type(p.type)} {p.name or 'Value'}" for p in member.params]
        if member.result is not None:
            params.append(f"{self.cpp_type(member.result.type)}* {member.result.name}")
        return ", ".join(params)

    def declaration(self, member: Member) -> str:
        return f"HRESULT {member.cpp_name}({self.parameters(member)})"

    def types_of(self, interface: Interface) -> set[str]:
        return {p.type for m in interface.members for p in m.params + ([m.result] if m.result else [])}

    def referenced_interfaces(self, interface: Interface) -> set[str]:
        return {t for t in self.types_of(interface) if t in self.library.interfaces}

    def file(self, includes: set[str], body: list[str], pragma: bool = True) -> str:
        """A file of the library's namespace: the includes, then the body."""
        head = ["#pragma once", ""] if pragma else []
        return text_of(head + [line.rstrip("\n") for line in include_block(includes)] + ["",
                       f"namespace {self.namespace} {{"] + body + ["", f"}} // namespace {self.namespace}"])

    # The SDK.

    def library_header(self) -> str:
        library = self.library
        major, minor = library.version.split(".")
        body = ["", f"// {library.help}, version {library.version}."]
        body += braced_constant(f"inline constexpr GUID LIBID_{library.name}", library.libid)
        body += [f"inline constexpr WORD {library.name}_MajorVersion = {major};",
                 f"inline constexpr WORD {library.name}_MinorVersion = {minor};"]
        for coclass in library.coclasses:
            body += ["", f"// {coclass.help}; its default interface is {coclass.default}."]
            body += braced_constant(f"inline constexpr CLSID CLSID_{coclass.name}", coclass.clsid)
        for enumeration in library.enumerations.values():
            body += ["", f"enum {enumeration.name} : int32_t {{"]
            body += [f"    {literal} = {value}," for value, literal in enumerate(enumeration.literals)]
            body.append("};")
        return self.file({'"platform/mcom/mcom_types.h"', "<cstdint>"}, body)

    def umbrella_header(self) -> str:
        lines = ["#pragma once", "", f"// Every interface of the type library {self.library.name}.", ""]
        includes = include_block({self.include(self.sdk_header(i.name)) for i in self.interfaces})
        return text_of(lines + [line.rstrip("\n") for line in includes])

    def interface_header(self, interface: Interface) -> str:
        parent = interface.parent_name
        includes = {self.include("sdk/morvane_library.h")}
        if interface.parent is not None:
            includes.add(self.include(self.sdk_header(parent)))
        else:
            includes.add(f'"platform/mcom/{"dispatch" if parent == "IDispatch" else "unknown"}.h"')
        if "VARIANT" in self.types_of(interface):
            includes.add('"platform/mcom/variant.h"')
        body = [""]
        forward = sorted(self.referenced_interfaces(interface) - {interface.name})
        if forward:
            body += [f"struct {name};" for name in forward] + [""]
        body += braced_constant(f"inline constexpr IID IID_{interface.name}", interface.iid)
        body += ["", f"// {interface.help}.", f"struct {interface.name} : {parent} {{"]
        for member in interface.members:
            body += self.pure_virtual(member)
        if interface.members:
            body.append("")
        body += ["protected:", f"    ~{interface.name}() = default;", "};"]
        body += wrap("", f"MCOM_INTERFACE({interface.name}, {parent}, IID_{interface.name});")
        if interface.family:
            body += [f"MCOM_DISPATCH_FAMILY({interface.name});"]
        return self.file(includes, body)

    def pure_virtual(self, member: Member) -> list[str]:
        """As clang-format lays it out: "= 0" goes to a line of its own once the rest is too long."""
        head = f"    virtual {self.declaration(member)}"
        if len(head) + len(" = 0;") <= COLUMN_LIMIT:
            return [head + " = 0;"]
        if len(head) <= COLUMN_LIMIT:
            return [head, "        = 0;"]
        opening = f"    virtual HRESULT {member.cpp_name}("
        params = f"        {self.parameters(member)})"
        if len(params) <= COLUMN_LIMIT:
            return [opening, params, "        = 0;"]
        return pack(opening, split_arguments(self.parameters(member) + ")"), "        ") + ["        = 0;"]

    # Dispatch tables.

    def table_name(self, interface: str) -> str:
        return f"{interface}Dispatch"

    def dispatch_header(self) -> str:
        body = [""] + [f"struct {i.name};" for i in sorted(self.duals, key=lambda i: i.name)]
        body += ["", "// Each dual interface's own members; the parent's are reached through Parent."]
        body += [f"extern const DispatchTable {self.table_name(i.name)};" for i in self.duals]
        body += ["", "// The table that serves IDispatch for interface I.",
                 "template <class I> const DispatchTable& DispatchTableOf();"]
        for interface in self.duals:
            body += [f"template <> inline const DispatchTable& DispatchTableOf<{interface.name}>()", "{",
                     f"    return {self.table_name(interface.name)};", "}"]
        return self.file({'"platform/mcom/dispatch_table.h"'}, body)

    def dispatch_groups(self) -> list[list[Interface]]:
        groups: list[list[Interface]] = [[]]
        count = 0
        for interface in self.duals:
            if count + len(interface.members) > MEMBERS_PER_DISPATCH_SOURCE and groups[-1]:
                groups.append([])
                count = 0
            groups[-1].append(interface)
            count += len(interface.members)
        return groups

    def dispatch_source(self, group: list[Interface]) -> str:
        with_members = [i for i in group if i.members]
        # The thunks ask interface arguments and results for their IIDs: complete types.
        used = {i.name for i in with_members}.union(*(self.referenced_interfaces(i) for i in group))
        includes = {self.include("dispatch/dispatch_tables.h")}
        includes |= {self.include(self.sdk_header(name)) for name in used}
        body = []
        if with_members:
            body.append("namespace {")
            for interface in with_members:
                body += ["", f"constexpr DispatchMember k{interface.name}Members[] = {{"]
                for member in interface.members:
                    body += self.dispatch_member(member)
                body.append("};")
            body += ["", "} // namespace"]
        body.append("")
        for interface in group:
            name = self.table_name(interface.name)
            parent = f"&{self.table_name(interface.parent_name)}" if interface.parent else "nullptr"
            if interface.members:
                value = f"MakeDispatchTable(k{interface.name}Members, {parent});"
                text = f"constinit const DispatchTable {name} = {value}"
                body += [text] if len(text) <= COLUMN_LIMIT else [f"constinit const DispatchTable {name}",
                                                                  f"    = {value}"]
            else:
                body += pack(f"constinit const DispatchTable {name} {{ ", ["nullptr,", "0,", f"{parent} }};"])
        return self.file(includes, body, pragma=False)

    def dispatch_member(self, member: Member) -> list[str]:
        function = f"{DISPATCH_HELPERS[member.kind]}<&{member.interface.name}::{member.cpp_name}>("
        names = f', "{" ".join(p.name for p in member.params)}"' if member.kind == "method" and member.params else ""
        arguments = f'"{member.name}", {member.dispid:#x}{names}),'
        text = f"    {function}{arguments}"
        return [text] if len(text) <= COLUMN_LIMIT else [f"    {function}", f"        {arguments}"]

    # Implementation templates.

    def own_members_name(self, interface: str) -> str:
        return f"{interface}OwnMembers"

    def members_name(self, interface: str) -> str:
        return f"{interface}Members"

    def generated_members(self, interface: Interface) -> list[Member]:
        """The members the templates implement: a member template with a meta-model name."""
        return [m for m in interface.members if m.template != "special" and m.meta is not None]

    def implementation_umbrella(self) -> str:
        lines = ["#pragma once", "", "// The implementation templates of every interface over a meta class.",
                 ""]
        includes = include_block({self.include(self.impl_header(i.name)) for i in self.over})
        return text_of(lines + [line.rstrip("\n") for line in includes])

    def implementation_header(self, interface: Interface) -> str:
        includes = {self.include(self.sdk_header(interface.name))}
        if interface.parent is not None:
            includes.add(self.include(self.impl_header(interface.parent_name)))
        own = self.generated_members(interface)
        name, members = self.own_members_name(interface.name), self.members_name(interface.name)
        below = self.members_name(interface.parent_name) + "<Base>" if interface.parent else "Base"
        body = [""]
        if own:
            body += [f"// The template members {interface.name} declares. Base derives from it (or from an",
                     "// interface derived from it) and implements the member templates.",
                     f"template <class Base> class {name} : public Base {{", "public:",
                     "    using Base::Base;", ""]
            for member in own:
                body += one_line_or_block(f"{self.declaration(member)} override", self.template_call(member))
            body += ["};", "", f"// Every template member of {interface.name} and its ancestors."]
            body += self.alias(members, f"{name}<{below}>")
        else:
            body.append(f"// Every template member of {interface.name} and its ancestors (it adds none).")
            body += self.alias(members, below)
        return self.file(includes, body)

    def alias(self, name: str, target: str) -> list[str]:
        text = f"template <class Base> using {name} = {target};"
        if len(text) <= COLUMN_LIMIT:
            return [text]
        text = f"using {name} = {target};"
        return ["template <class Base>"] + ([text] if len(text) <= COLUMN_LIMIT
                                            else [f"using {name}", f"    = {target};"])

    def operation(self, member: Member) -> str:
        """The member-template operation a generated member calls."""
        template = member.template
        if template == "attribute-read":
            return READ_OPERATIONS[member.form]
        if template == "collection-read":
            return "CollectionAt" if member.params else "CollectionCount"
        if template == "collection-write":
            return next(op for prefix, op in WRITE_OPERATIONS.items() if member.name.startswith(prefix))
        return {"attribute-write": "AttributeWrite", "reference-read": "ReferenceRead",
                "reference-write": "ReferenceWrite", "collection-index": "CollectionIndexOf"}[template]

    def template_call(self, member: Member) -> str:
        arguments = [f'"{member.meta}"']
        if member.item_class:
            arguments.append(f'"{member.item_class}"')
        arguments += [p.name or "Value" for p in member.params]
        if member.result is not None:
            arguments.append(member.result.name)
        return f"return this->{self.operation(member)}({', '.join(arguments)});"

    # Class-registry rows.

    def rows_header(self) -> str:
        body = ["", "// One row of an automation unit: class ClassName is wrapped by WrapperClassName and",
                "// handed out through the interface InterfaceName, whose IID is InterfaceId.",
                "struct TClassRegistryRow {", "    const char* ClassName;",
                "    const char* WrapperClassName;", "    const char* InterfaceName;",
                "    const IID* InterfaceId;", "};", "",
                "// The rows each automation unit registers, in registration order."]
        body += [f"std::span<const TClassRegistryRow> {r.unit}Rows();" for r in self.library.registrations]
        return self.file({'"platform/mcom/mcom_types.h"', "<span>"}, body)

    def rows_source(self) -> str:
        stems = {s for r in self.library.registrations for s in r.stems}
        includes = {self.include("class_registry_rows.h")}
        includes |= {self.include(self.sdk_header(f"I{stem}")) for stem in stems}
        body = ["namespace {"]
        for registration in self.library.registrations:
            body += ["", f"constexpr TClassRegistryRow k{registration.unit}Rows[] = {{"]
            for stem in registration.stems:
                body += [line.rstrip("\n") for line in row([f'"P{stem}"', f'"P{stem}Auto"', f'"I{stem}"',
                                                            f"&IID_I{stem}"])]
            body.append("};")
        body += ["", "} // namespace"]
        for registration in self.library.registrations:
            body += ["", f"std::span<const TClassRegistryRow> {registration.unit}Rows()", "{",
                     f"    return k{registration.unit}Rows;", "}"]
        return self.file(includes, body, pragma=False)

    # Wrapper classes: one per registration row, composed by automation/wrappers/wrapper_class.h.

    def wrapper_groups(self) -> list[list[str]]:
        stems = [s for r in self.library.registrations for s in r.stems]
        return [stems[i:i + WRAPPERS_PER_SOURCE] for i in range(0, len(stems), WRAPPERS_PER_SOURCE)]

    def wrapper_classes_header(self, count: int) -> str:
        groups = [f"WrapperClasses{n:02}" for n in range(1, count + 1)]
        body = ["", "// The wrapper classes of the registration rows, by wrapper class name (\"PUMLClassAuto\");",
                "// each source below holds one group of them."]
        body += [f"std::span<const TWrapperClass> {group}();" for group in groups]
        body += ["", "// Every group above."]
        body += listing("inline constexpr std::span<const TWrapperClass> (*WrapperClassGroups[])()", groups)
        return self.file({'"automation/wrappers/wrapper_class_row.h"', "<span>"}, body)

    def wrapper_classes_source(self, number: int, stems: list[str]) -> str:
        interfaces = {i.name: i for i in self.interfaces}
        includes = {self.include("wrappers/wrapper_classes.h"), '"automation/wrappers/wrapper_class.h"'}
        body = ["namespace {", "", "const TWrapperClass kWrapperClasses[] = {"]
        for stem in stems:
            interface = interfaces[f"I{stem}"]
            if interface.over:
                includes.add(self.include(self.impl_header(interface.name)))
                body.append(f"    MORVANE_WRAPPER_CLASS({stem}),")
            else:
                includes.add(self.include(self.sdk_header(interface.name)))
                body.append(f"    MORVANE_SPECIAL_WRAPPER_CLASS({stem}),")
        body += ["};", "", "} // namespace", "", f"std::span<const TWrapperClass> WrapperClasses{number:02}()",
                 "{", "    return kWrapperClasses;", "}"]
        return self.file(includes, body, pragma=False)

    # Rows for the tests.

    def members_header(self) -> str:
        lines = ["#pragma once", "", "// clang-format off"] + MEMBERS_HEADER_COMMENT
        for interface in self.interfaces:
            lines.append("")
            lines += macro(f"#define MORVANE_MEMBERS_{interface.name}(X)",
                           [f"X({self.member_row(m)})" for m in interface.members])
            above = [f"MORVANE_CHAIN_{interface.parent_name}(X)"] if interface.parent else []
            lines += macro(f"#define MORVANE_CHAIN_{interface.name}(X)",
                           above + [f"MORVANE_MEMBERS_{interface.name}(X)"])
        lines.append("")
        lines += macro("#define MORVANE_INTERFACES(Y)",
                       [f"Y({i.name}, {i.parent_name})" for i in self.interfaces])
        lines += macro("#define MORVANE_OWN_MEMBERS(Y)", [f"Y({i.name})" for i in self.over
                                                          if self.generated_members(i)])
        lines.append("// clang-format on")
        return text_of(lines)

    def member_row(self, member: Member) -> str:
        types = [self.cpp_type(p.type) for p in member.params]
        if member.result is not None:
            types.append(self.cpp_type(member.result.type) + "*")
        operation = self.operation(member) if member in self.generated_members(member.interface) else ""
        return (f'{member.interface.name}, {member.cpp_name}, ({", ".join(types)}), "{member.name}", '
                f'{DISPATCH_KINDS[member.kind]}, {member.dispid:#x}, {member.slot}, "{member.template}", '
                f'"{member.meta or ""}", "{member.item_class or ""}", "{operation}"')

    # The factory's members by what they make.

    def factory_header(self, factory: Interface) -> str:
        lines = ["#pragma once", "", "// clang-format off"] + FACTORY_HEADER_COMMENT + [""]
        rows = ["#define MORVANE_UML_FACTORY_MEMBERS(X)"]
        for member in factory.members:
            rows += self.factory_row(member)
        lines += [line.ljust(COLUMN_LIMIT - 1) + "\\" for line in rows[:-1]] + [rows[-1]]
        lines.append("// clang-format on")
        return text_of(lines)

    def factory_row(self, member: Member) -> list[str]:
        """X(Function, Make, "Kind", then the parameters and the arguments, each group packed on
        lines of its own when the row does not fit on one."""
        made = self.library.interfaces[member.result.type]
        chain = [i.name for i in made.chain()]
        make = "Diagram" if "IDiagram" in chain else "View" if "IView" in chain else "Model"
        kind = made.over.removeprefix("UML")
        owner, rest = member.params[0], member.params[1:]
        elements = [p for p in rest if self.library.is_interface_type(p.type)]
        arguments = [owner.name]
        if make == "View":
            shown = elements[0] if elements and "IView" not in \
                [i.name for i in self.library.interfaces[elements[0].type].chain()] else None
            arguments.append(shown.name if shown else "nullptr")
            elements = [p for p in elements if p is not shown]
        elif make == "Model":
            enumeration = next((p for p in rest if p.type in self.library.enumerations), None)
            arguments.append(f"static_cast<int>({enumeration.name})" if enumeration else str(member.code or 0))
        if make != "Diagram":
            names = [p.name for p in elements]
            arguments += member.ends + [n for n in names if n not in member.ends] if member.ends else names
        params = [f"{self.qualified(p.type)} {p.name}" for p in member.params]
        params.append(f"{self.qualified(member.result.type)}* {member.result.name}")
        head = f'    X({member.name}, {make}, "{kind}",'
        groups = f'({", ".join(params)}), ({", ".join(arguments)}))'
        limit = COLUMN_LIMIT - 2
        if len(head) + 1 + len(groups) <= limit:
            return [f"{head} {groups}"]
        if 8 + len(groups) <= limit:
            return [head, "        " + groups]
        return [head] + packed("        (", "            ", params, "),", limit) + \
            packed("        (", "            ", arguments, "))", limit)

    def qualified(self, type_name: str) -> str:
        cpp = self.cpp_type(type_name)
        return cpp if type_name in SCALAR_TYPES else f"{self.namespace}::{cpp}"

    # JSON, one entry per line so that a change shows as a small difference.

    def json_text(self) -> str:
        library = self.library
        generated = " ".join(line.removeprefix("// ") for line in self.mark.strip().split("\n"))
        entries = {
            "library": {"name": library.name, "libid": library.libid, "version": library.version,
                        "locale": library.locale, "help": library.help},
            "enumerations": [{"name": e.name, "type": f"tag{e.name}", "guid": e.guid,
                              "literals": {literal: value for value, literal in enumerate(e.literals)}}
                             for e in library.enumerations.values()],
            "classes": [{"name": c.name, "clsid": c.clsid, "progId": f"{library.name}.{c.name}",
                         "help": c.help, "flags": ["creatable"], "defaultInterface": c.default}
                        for c in library.coclasses],
        }
        dump = lambda value: json.dumps(value, ensure_ascii=False)  # noqa: E731
        lines = ["{", f'  "generated": {dump(generated)},', f'  "library": {dump(entries["library"])},']
        for key in ("enumerations", "classes"):
            lines += [f'  "{key}": ['] + [f"    {dump(e)}," for e in entries[key]]
            lines[-1] = lines[-1].rstrip(",")
            lines.append("  ],")
        lines.append('  "interfaces": [')
        for interface in self.interfaces:
            flags = ["dual", "oleautomation", "dispatchable"] if interface.dual else ["oleautomation"]
            head = dump({"name": interface.name, "iid": interface.iid, "parent": interface.parent_name,
                         "flags": flags,
                         "help": interface.help, "metaClass": interface.over, "depth": interface.depth,
                         "firstSlot": interface.first_slot})
            members = [f"      {dump(self.json_member(m))}," for m in interface.members]
            if members:
                members[-1] = members[-1].rstrip(",")
                lines += [f'    {head[:-1]}, "members": ['] + members + ["    ]},"]
            else:
                lines.append(f'    {head[:-1]}, "members": []}},')
        lines[-1] = lines[-1].rstrip(",")
        lines += ["  ],", '  "registrations": [']
        lines += [f"    {dump({'unit': r.unit, 'rows': [self.json_row(s) for s in r.stems]})},"
                  for r in library.registrations]
        lines[-1] = lines[-1].rstrip(",")
        lines += ["  ]", "}"]
        return text_of(lines)

    def json_row(self, stem: str) -> dict:
        return {"class": f"P{stem}", "wrapperClass": f"P{stem}Auto", "interface": f"I{stem}"}

    def json_member(self, member: Member) -> dict:
        entry = {"name": member.name, "kind": member.kind, "dispid": member.dispid, "slot": member.slot,
                 "params": [{"name": p.name, "type": p.type} for p in member.params]}
        if member.result is not None:
            entry["result"] = {"name": member.result.name, "type": member.result.type}
        entry["template"] = member.template
        if member.meta is not None:
            entry["meta"] = member.meta
        if member.item_class:
            entry["metaClass"] = member.item_class
        if member.form:
            entry["form"] = member.form
        return entry
