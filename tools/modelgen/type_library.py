"""The type library source: a library, its enumerations, classes, interfaces and their
members, read into objects that know their slots and DISPIDs.

    library <Name> <LIBID> version=<major.minor> locale=<LCID> help=<text>
    enumeration <Name> <GUID> <literal 0> <literal 1> ...   (continued on indented lines)
    coclass <Name> <CLSID> default=<interface> help=<text>
    interface <Name> <IID> parent=<interface> [over=<MetaClass>] [dispids=<first>+|<first>-<last>] [empty]
              [family]
      property <Name> <Type> get=<template> [put=<template>] [meta=<name>] [form=colour|font-style]
      collection <Item> <Interface> [meta=<Collection>] [readonly]
      method <Name> [<Param>:<Type> ...] [-> <Type>] [template=<template>] [meta=<name>] [result=<name>]
             [ends=<Param>,<Param>...] [code=<n>]
    registration <Unit> <X> ...            (continued on indented lines)

A text after help= runs to the end of its line. The source's own header explains the rest.
"""

from __future__ import annotations

import re
from dataclasses import dataclass, field
from pathlib import Path

from .table import Line, TableError, check_known, check_name, parent_chain, read_lines, split_options

SCALAR_TYPES = {"long": "int32_t", "double": "double", "BSTR": "BSTR", "VARIANT_BOOL": "VARIANT_BOOL",
                "VARIANT": "VARIANT", "pointer": "void*"}
# Types no dispatch call can carry: an address inside the one process, for callback interfaces.
CALLBACK_ONLY_TYPES = ("pointer",)
ROOTS = ("IUnknown", "IDispatch")
# Slots of the root interfaces: IUnknown's three, IDispatch's four more.
ROOT_SLOTS = {"IUnknown": 3, "IDispatch": 7}
READ_TEMPLATES = ("attribute-read", "reference-read")
WRITE_TEMPLATES = ("attribute-write", "reference-write")
COLLECTION_TEMPLATES = ("collection-read", "collection-index", "collection-write")
TEMPLATES = READ_TEMPLATES + WRITE_TEMPLATES + COLLECTION_TEMPLATES + ("special",)
FORMS = ("colour", "font-style")
# The factory whose members make model elements, diagrams and views (ends= and code= are its).
FACTORY = "IUMLFactory"
GUID = re.compile(r"^\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}$")
DISPIDS = re.compile(r"^(0x[0-9a-f]+)(?:\+|-(0x[0-9a-f]+))$")


@dataclass(eq=False)
class Param:
    name: str
    type: str


@dataclass(eq=False)
class Member:
    """One slot: a property get or put, or a method."""
    interface: Interface = field(repr=False)
    kind: str                    # "get", "put" or "method"
    name: str                    # the dispatch name (a property's, for its get and put)
    params: list[Param]          # the in parameters, in order
    result: Param | None         # the out, retval parameter
    template: str
    meta: str | None             # the meta-model name a template member maps to
    line: int
    form: str | None = None      # how an attribute read converts: colour, font-style
    ends: list[str] | None = None  # a factory member's ends in the order it hands them on
    code: int | None = None      # a factory member's fixed creation code
    generated: bool = False      # one of a collection's generated members
    index: int = 0               # own dispatch index k (a property's get and put share it)
    position: int = 0            # own slot position

    @property
    def cpp_name(self) -> str:
        return {"get": "get_", "put": "put_"}.get(self.kind, "") + self.name

    @property
    def dispid(self) -> int:
        return 0x100 * (self.interface.depth + 1) + self.index

    @property
    def slot(self) -> int:
        return self.interface.first_slot + self.position

    @property
    def item_class(self) -> str | None:
        """The meta class an element argument of a write or index template is resolved in."""
        if self.template in ("reference-write", "collection-write", "collection-index"):
            element = next((p for p in self.params if p.type.startswith("I")), None)
            return element.type[1:] if element else None
        return None


@dataclass(eq=False)
class Interface:
    name: str
    iid: str
    parent_name: str
    line: int
    over: str | None = None
    dispid_range: tuple[int, int | None] | None = None
    empty: bool = False
    family: bool = False         # heads a family: late-bound arguments of the family may be any member
    members: list[Member] = field(default_factory=list, repr=False)
    parent: Interface | None = field(default=None, repr=False)

    @property
    def dual(self) -> bool:
        return self.root == "IDispatch"

    @property
    def root(self) -> str:
        return self.chain()[-1].parent_name

    @property
    def help(self) -> str:
        if self.dual:
            return f"Dispatch interface for {self.name[1:]} Object"
        return f"Interface for {self.name[1:]} Object"

    def chain(self) -> list[Interface]:
        """The interface and its ancestors up to the child of IUnknown or IDispatch, nearest first."""
        return parent_chain(self)

    @property
    def depth(self) -> int:
        return len(self.chain())

    @property
    def first_slot(self) -> int:
        if self.parent is None:
            return ROOT_SLOTS.get(self.parent_name, 0)
        return self.parent.first_slot + len(self.parent.members)

    @property
    def own_dispids(self) -> list[int]:
        return sorted({m.dispid for m in self.members})


@dataclass(eq=False)
class Enumeration:
    name: str
    guid: str
    literals: list[str]
    line: int


@dataclass(eq=False)
class CoClass:
    name: str
    clsid: str
    default: str
    help: str
    line: int


@dataclass(eq=False)
class Registration:
    unit: str
    stems: list[str]
    line: int


@dataclass
class TypeLibrary:
    path: Path
    name: str = ""
    libid: str = ""
    version: str = ""
    locale: int = 0
    help: str = ""
    enumerations: dict[str, Enumeration] = field(default_factory=dict)
    coclasses: list[CoClass] = field(default_factory=list)
    interfaces: dict[str, Interface] = field(default_factory=dict)
    registrations: list[Registration] = field(default_factory=list)

    def where(self, line: int) -> str:
        return f"{self.path}:{line}"

    @property
    def members(self) -> list[Member]:
        return [m for i in self.interfaces.values() for m in i.members]

    def is_interface_type(self, type_name: str) -> bool:
        return type_name in self.interfaces or type_name in ROOTS

    def in_dependency_order(self) -> list[Interface]:
        """Every interface after its parent, otherwise in source order."""
        done: dict[str, Interface] = {}

        def visit(interface: Interface) -> None:
            if interface.name in done:
                return
            if interface.parent is not None:
                visit(interface.parent)
            done[interface.name] = interface

        for interface in self.interfaces.values():
            visit(interface)
        return list(done.values())


def split_help(words: list[str]) -> tuple[list[str], str | None]:
    """The words before help= and the text from it to the end of the line."""
    for position, word in enumerate(words):
        if word.startswith("help="):
            return words[:position], " ".join([word[len("help="):]] + words[position + 1:])
    return words, None


class TypeLibraryReader:
    def __init__(self, path: Path) -> None:
        self.library = TypeLibrary(path)
        self.current: Interface | None = None
        self.registration: Registration | None = None
        self.enumeration: Enumeration | None = None

    def where(self, line: Line) -> str:
        return self.library.where(line.number)

    def read(self) -> TypeLibrary:
        for line in read_lines(self.library.path):
            if line.indented:
                if self.registration is not None:
                    self.read_stems(line, self.registration)
                elif self.enumeration is not None:
                    self.add_literals(self.enumeration, line.words, self.where(line))
                elif self.current is not None:
                    self.read_member(line, self.current)
                else:
                    raise TableError(f"{self.where(line)}: indented line outside an interface")
                continue
            self.current = self.registration = self.enumeration = None
            head = line.head
            if head == "library":
                self.read_library(line)
            elif head == "enumeration":
                self.read_enumeration(line)
            elif head == "coclass":
                self.read_coclass(line)
            elif head == "interface":
                self.current = self.read_interface(line)
            elif head == "registration":
                self.registration = self.read_registration(line)
            else:
                raise TableError(f"{self.where(line)}: unknown entry '{head}'")
        if not self.library.name:
            raise TableError(f"{self.library.path}: no library entry")
        for interface in self.library.interfaces.values():
            if interface.parent_name not in ROOTS:
                interface.parent = self.library.interfaces.get(interface.parent_name)
                if interface.parent is None:
                    raise TableError(f"{self.library.where(interface.line)}: parent "
                                     f"'{interface.parent_name}' is not declared")
        return self.library

    def declare(self, name: str, where: str) -> None:
        check_name(name, where)
        library = self.library
        if name in library.enumerations or name in library.interfaces or \
                any(c.name == name for c in library.coclasses) or name in ROOTS:
            raise TableError(f"{where}: '{name}' is declared twice")

    def guid(self, text: str, where: str) -> str:
        if not GUID.match(text):
            raise TableError(f"{where}: '{text}' is not a GUID in braces and upper case")
        return text

    def read_library(self, line: Line) -> None:
        where = self.where(line)
        words, help_text = split_help(line.words)
        if self.library.name:
            raise TableError(f"{where}: a second library entry")
        if len(words) < 3 or help_text is None:
            raise TableError(f"{where}: expected 'library <Name> <LIBID> ... help=<text>'")
        options, flags = split_options(words[3:], where)
        check_known(options, flags, {"version", "locale"}, set(), where)
        check_name(words[1], where)
        if not re.match(r"^\d+\.\d+$", options.get("version", "")):
            raise TableError(f"{where}: version= must be <major>.<minor>")
        try:
            self.library.locale = int(options.get("locale", ""), 0)
        except ValueError:
            raise TableError(f"{where}: locale= must be a number") from None
        self.library.name, self.library.libid = words[1], self.guid(words[2], where)
        self.library.version, self.library.help = options["version"], help_text

    def read_enumeration(self, line: Line) -> None:
        where, words = self.where(line), line.words
        if len(words) < 3:
            raise TableError(f"{where}: expected 'enumeration <Name> <GUID> <literal> ...'")
        self.declare(words[1], where)
        self.enumeration = Enumeration(words[1], self.guid(words[2], where), [], line.number)
        self.library.enumerations[words[1]] = self.enumeration
        self.add_literals(self.enumeration, words[3:], where)

    def add_literals(self, enumeration: Enumeration, literals: list[str], where: str) -> None:
        for literal in literals:
            check_name(literal, where)
            if literal in enumeration.literals:
                raise TableError(f"{where}: a literal of '{enumeration.name}' repeats")
            enumeration.literals.append(literal)

    def read_coclass(self, line: Line) -> None:
        where = self.where(line)
        words, help_text = split_help(line.words)
        if len(words) < 3 or help_text is None:
            raise TableError(f"{where}: expected 'coclass <Name> <CLSID> default=<interface> help=<text>'")
        self.declare(words[1], where)
        options, flags = split_options(words[3:], where)
        check_known(options, flags, {"default"}, set(), where)
        if "default" not in options:
            raise TableError(f"{where}: coclass '{words[1]}' has no default=")
        self.library.coclasses.append(CoClass(words[1], self.guid(words[2], where), options["default"],
                                              help_text, line.number))

    def read_interface(self, line: Line) -> Interface:
        where, words = self.where(line), line.words
        if len(words) < 4:
            raise TableError(f"{where}: expected 'interface <Name> <IID> parent=<interface> ...'")
        self.declare(words[1], where)
        options, flags = split_options(words[3:], where)
        check_known(options, flags, {"parent", "over", "dispids"}, {"empty", "family"}, where)
        if "parent" not in options:
            raise TableError(f"{where}: interface '{words[1]}' has no parent=")
        interface = Interface(words[1], self.guid(words[2], where), options["parent"], line.number,
                              options.get("over"), empty="empty" in flags, family="family" in flags)
        if interface.over is not None:
            check_name(interface.over, where)
        if "dispids" in options:
            match = DISPIDS.match(options["dispids"])
            if not match:
                raise TableError(f"{where}: dispids= must be <first>+ or <first>-<last> in lower-case hex")
            interface.dispid_range = (int(match.group(1), 16),
                                      int(match.group(2), 16) if match.group(2) else None)
        self.library.interfaces[interface.name] = interface
        return interface

    def read_registration(self, line: Line) -> Registration:
        where = self.where(line)
        if len(line.words) < 2:
            raise TableError(f"{where}: expected 'registration <Unit> <X> ...'")
        check_name(line.words[1], where)
        registration = Registration(line.words[1], [], line.number)
        self.library.registrations.append(registration)
        self.read_stems(Line(line.number, False, line.words[1:]), registration)
        return registration

    def read_stems(self, line: Line, registration: Registration) -> None:
        words = line.words if line.indented else line.words[1:]
        for stem in words:
            check_name(stem, self.where(line))
            registration.stems.append(stem)

    # Members.

    def type_name(self, text: str, where: str) -> str:
        check_name(text, where)
        return text

    def read_member(self, line: Line, interface: Interface) -> None:
        head, where = line.head, self.where(line)
        if head == "property":
            self.read_property(line, interface, where)
        elif head == "collection":
            self.read_collection(line, interface, where)
        elif head == "method":
            self.read_method(line, interface, where)
        else:
            raise TableError(f"{where}: expected property, collection or method")

    def add(self, interface: Interface, member: Member, new_index: bool = True) -> None:
        previous = interface.members[-1] if interface.members else None
        member.position = len(interface.members)
        member.index = (previous.index + 1 if new_index else previous.index) if previous else 0
        interface.members.append(member)

    def split_member(self, line: Line, usage: str, keys: set[str], flags: set[str], where: str):
        """A property or collection line's name, type, options and flags."""
        if len(line.words) < 3:
            raise TableError(f"{where}: expected '{line.head} {usage} ...'")
        name, type_name = line.words[1], self.type_name(line.words[2], where)
        check_name(name, where)
        options, found = split_options(line.words[3:], where)
        check_known(options, found, keys, flags, where)
        return name, type_name, options, found

    def read_property(self, line: Line, interface: Interface, where: str) -> None:
        name, type_name, options, _ = self.split_member(line, "<Name> <Type> get=<template>",
                                                        {"get", "put", "meta", "form"}, set(), where)
        if "get" not in options:
            raise TableError(f"{where}: property '{name}' has no get= (a property is never put only)")
        get_template = self.template(options["get"], ("special",) + READ_TEMPLATES, where)
        form = options.get("form")
        if form is not None and form not in FORMS:
            raise TableError(f"{where}: form= must be one of {', '.join(FORMS)}")
        put_template = self.template(options["put"], ("special",) + WRITE_TEMPLATES, where) \
            if "put" in options else None
        meta = options.get("meta")
        # Over a meta class an attribute or reference maps to the meta-model member of its own name.
        templates = {get_template, put_template}
        if meta is None and interface.over and templates & set(READ_TEMPLATES + WRITE_TEMPLATES):
            meta = name
        self.add(interface, Member(interface, "get", name, [], Param("Value", type_name), get_template,
                                   meta, line.number, form))
        if put_template is not None:
            self.add(interface, Member(interface, "put", name, [Param("", type_name)], None, put_template,
                                       meta, line.number), new_index=False)

    def read_collection(self, line: Line, interface: Interface, where: str) -> None:
        item, item_type, options, flags = self.split_member(line, "<Item> <Interface>", {"meta"},
                                                            {"readonly"}, where)
        meta = options.get("meta")

        def member(name: str, template: str, params: list[Param], result: Param | None) -> None:
            self.add(interface, Member(interface, "method", name, params, result, template, meta,
                                       line.number, generated=True))

        value, index = Param("Value", item_type), Param("Index", "long")
        if "readonly" not in flags:
            member(f"Add{item}", "collection-write", [value], None)
            member(f"Remove{item}", "collection-write", [value], None)
            member(f"Insert{item}", "collection-write", [index, value], None)
            member(f"Delete{item}", "collection-write", [index], None)
            member(f"IndexOf{item}", "collection-index", [value], Param("Index", "long"))
        member(f"Get{item}Count", "collection-read", [], Param("Value", "long"))
        member(f"Get{item}At", "collection-read", [index], Param("Value", item_type))

    def read_method(self, line: Line, interface: Interface, where: str) -> None:
        words = line.words
        if len(words) < 2:
            raise TableError(f"{where}: expected 'method <Name> ...'")
        name = words[1]
        check_name(name, where)
        params: list[Param] = []
        result: Param | None = None
        rest = words[2:]
        position = 0
        while position < len(rest) and ":" in rest[position] and "=" not in rest[position]:
            param_name, _, param_type = rest[position].partition(":")
            check_name(param_name, where)
            if any(p.name == param_name for p in params):
                raise TableError(f"{where}: parameter '{param_name}' repeats")
            params.append(Param(param_name, self.type_name(param_type, where)))
            position += 1
        if position < len(rest) and rest[position] == "->":
            if position + 1 >= len(rest):
                raise TableError(f"{where}: '->' names no result type")
            result = Param("ReturnValue", self.type_name(rest[position + 1], where))
            position += 2
        options, flags = split_options(rest[position:], where)
        check_known(options, flags, {"template", "meta", "result", "ends", "code"}, set(), where)
        template = self.template(options.get("template", "special"), TEMPLATES, where)
        if "result" in options:
            if result is None:
                raise TableError(f"{where}: result= without a result")
            check_name(options["result"], where)
            result.name = options["result"]
        ends = options["ends"].split(",") if "ends" in options else None
        for end in ends or []:
            if not any(p.name == end for p in params[1:]):
                raise TableError(f"{where}: ends= names '{end}', no parameter after the first")
        if ends is not None and len(set(ends)) != len(ends):
            raise TableError(f"{where}: ends= names a parameter twice")
        code = None
        if "code" in options:
            if not options["code"].isdigit():
                raise TableError(f"{where}: code= takes a number, not '{options['code']}'")
            code = int(options["code"])
        self.add(interface, Member(interface, "method", name, params, result, template,
                                   options.get("meta"), line.number, ends=ends, code=code))

    def template(self, text: str, allowed: tuple[str, ...], where: str) -> str:
        if text not in allowed:
            raise TableError(f"{where}: '{text}' is not one of {', '.join(allowed)}")
        return text


def read_type_library(path: Path) -> TypeLibrary:
    return TypeLibraryReader(path).read()
