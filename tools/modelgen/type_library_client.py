"""The typed client of a checked type library: what add-ins call instead of the raw SDK.

    client/client_object.h     the handle base (one reference, As<T>(), IsSameObject) and the
                               range over a Get<Item>Count / Get<Item>At pair
    client/<interface>.h       per dual interface a handle class named like it without the I,
                               derived from its parent's, so a handle converts to its ancestors
    client/client_members_NN.cpp  the members, a group of interfaces per source
    client/morvane_client.h    every handle

A member keeps the SDK's name with the accessor form of the conventions: a property get is
Get<Name>(), a put Set<Name>(value); a method keeps its name. Texts are UTF-8 (std::string
results, std::string_view arguments), VARIANT_BOOL is bool, an interface result is a handle and
an interface argument a handle reference (an empty handle passes none). Every call is checked:
a failing HRESULT raises EOleException with the program's message (OleCheck). Each
Get<Item>Count / Get<Item>At pair also gives a range named after the collection
(OwnedElements()).
"""

from __future__ import annotations

import re

from .cpp import COLUMN_LIMIT, include_block, pack, signature, snake_case, split_arguments
from .table import TableError
from .type_library import Interface, Member, TypeLibrary

# Members per client source, as for the dispatch tables: small translation units.
MEMBERS_PER_CLIENT_SOURCE = 160
NAMESPACE_SUFFIX = "Client"
RESULT_INITIALIZERS = {"long": "0", "double": "0", "VARIANT_BOOL": "VARIANT_FALSE"}
IRREGULAR_PLURALS = {"Child": "Children"}


def plural(item: str) -> str:
    """OwnedElement -> OwnedElements, Property -> Properties, Stimulus -> Stimuli."""
    for singular, many in IRREGULAR_PLURALS.items():
        if item.endswith(singular):
            return item[: -len(singular)] + many
    if item.endswith("us"):
        return item[:-2] + "i"
    if re.search(r"[^aeiou]y$", item):
        return item[:-1] + "ies"
    if item.endswith(("s", "x", "ch", "sh")):
        return item + "es"
    return item + "s"


def client_name(interface: str) -> str:
    """IUMLClass -> UMLClass."""
    return interface[1:]


def lines_of(text: str) -> list[str]:
    return text.split("\n")


class ClientEmitter:
    def __init__(self, library: TypeLibrary, interfaces: list[Interface], include) -> None:
        self.library = library
        self.namespace = f"{library.name}::{NAMESPACE_SUFFIX}"
        self.include = include
        self.duals = [i for i in interfaces if i.dual]
        self.errors: list[str] = []

    # Names and types.

    def header(self, interface: str) -> str:
        return f"client/{snake_case(interface[1:])}.h"

    def is_handle(self, type_name: str) -> bool:
        interface = self.library.interfaces.get(type_name)
        return interface is not None and interface.dual

    def argument_type(self, type_name: str) -> str:
        if self.is_handle(type_name):
            return f"const {client_name(type_name)}&"
        return {"long": "int32_t", "double": "double", "BSTR": "std::string_view", "VARIANT_BOOL": "bool",
                "VARIANT": "const OleVariant&"}.get(type_name, f"{type_name}*" if self.is_raw(type_name)
                                                    else type_name)

    def is_raw(self, type_name: str) -> bool:
        return type_name in ("IUnknown", "IDispatch") or type_name in self.library.interfaces

    def result_type(self, type_name: str | None) -> str:
        if type_name is None:
            return "void"
        if self.is_handle(type_name):
            return client_name(type_name)
        if self.is_raw(type_name):
            return f"ComPtr<{type_name}>"
        return {"long": "int32_t", "double": "double", "BSTR": "std::string", "VARIANT_BOOL": "bool",
                "VARIANT": "OleVariant"}.get(type_name, type_name)

    def function_name(self, member: Member) -> str:
        return {"get": "Get", "put": "Set"}.get(member.kind, "") + member.name

    def parameters(self, member: Member) -> str:
        return ", ".join(f"{self.argument_type(p.type)} {p.name or 'Value'}" for p in member.params)

    def declaration(self, member: Member, qualifier: str = "") -> str:
        result = self.result_type(member.result.type if member.result else None)
        return f"{result} {qualifier}{self.function_name(member)}({self.parameters(member)}) const"

    def pass_argument(self, param) -> str:
        name = param.name or "Value"
        if self.is_handle(param.type):
            return f"{name}.GetInterface()"
        if param.type == "BSTR":
            return f"WideString({name}).Get()"
        if param.type == "VARIANT_BOOL":
            return f"{name} ? VARIANT_TRUE : VARIANT_FALSE"
        if param.type == "VARIANT":
            return f"{name}.Get()"
        return name

    def ranges(self, interface: Interface) -> list[tuple[str, Member, Member]]:
        """(range name, the count member, the at member) of each pair of the interface."""
        methods = {m.name: m for m in interface.members if m.kind == "method"}
        pairs = []
        for member in interface.members:
            match = re.fullmatch(r"Get(\w+)Count", member.name)
            at = methods.get(f"Get{match.group(1)}At") if match and member.kind == "method" else None
            if at is not None and not member.params and at.result and self.is_handle(at.result.type) \
                    and [p.type for p in at.params] == ["long"]:
                pairs.append((plural(match.group(1)), member, at))
        return pairs

    def check_names(self) -> None:
        """A name used twice along a chain would hide a parent's member: refused."""
        for interface in self.duals:
            seen: dict[str, str] = {}
            for ancestor in reversed(interface.chain()):
                names = [self.function_name(m) for m in ancestor.members]
                names += [name for name, _, _ in self.ranges(ancestor)]
                for name in names:
                    if name in seen and (seen[name] != ancestor.name or names.count(name) > 1):
                        self.errors.append(f"{interface.name}: client member {name} of {ancestor.name} "
                                           f"also comes from {seen[name]}")
                    seen[name] = ancestor.name
                if ancestor.name == interface.name:
                    break

    # Files.

    def files(self) -> dict[str, str]:
        self.check_names()
        if self.errors:
            raise TableError("; ".join(self.errors))
        files = {"client/client_object.h": self.base_header(), "client/client_object.cpp": self.base_source(),
                 "client/morvane_client.h": self.umbrella()}
        for interface in self.duals:
            files[self.header(interface.name)] = self.class_header(interface)
        for number, group in enumerate(self.groups(), start=1):
            files[f"client/client_members_{number:02}.cpp"] = self.members_source(group)
        return files

    def wrapped(self, includes: set[str], body: list[str], pragma: bool = True) -> str:
        head = ["#pragma once", ""] if pragma else []
        lines = head + [line.rstrip("\n") for line in include_block(includes)]
        lines += ["", f"namespace {self.namespace} {{", ""] + body + ["", f"}} // namespace {self.namespace}"]
        return "".join(line + "\n" for line in lines)

    def umbrella(self) -> str:
        lines = ["#pragma once", "", f"// Every handle of the type library {self.library.name}.", ""]
        lines += [line.rstrip("\n") for line in include_block({self.include(self.header(i.name))
                                                                for i in self.duals})]
        return "".join(line + "\n" for line in lines)

    def base_header(self) -> str:
        includes = {'"platform/mcom/com_ptr.h"', '"platform/mcom/ole_check.h"', '"platform/mcom/ole_variant.h"',
                    '"platform/mcom/unknown.h"', '"platform/mcom/wide_string.h"', "<cstdint>", "<string>",
                    "<string_view>", "<utility>"}
        return self.wrapped(includes, lines_of(BASE_HEADER_BODY))

    def base_source(self) -> str:
        includes = {self.include("client/client_object.h"), '"platform/mcom/hresult.h"'}
        return self.wrapped(includes, lines_of(BASE_SOURCE_BODY), pragma=False)

    def class_header(self, interface: Interface) -> str:
        name = client_name(interface.name)
        parent = client_name(interface.parent_name) if interface.parent else "Object"
        includes = {self.include(f"sdk/{snake_case(interface.name[1:])}.h")}
        includes.add(self.include(self.header(interface.parent_name) if interface.parent
                                  else "client/client_object.h"))
        used = set()
        for member in interface.members:
            for param in member.params + ([member.result] if member.result else []):
                if self.is_handle(param.type) and param.type != interface.name:
                    used.add(client_name(param.type))
        body = []
        if used:
            body += [f"class {other};" for other in sorted(used)] + [""]
        body += [f"// {interface.name} through checked calls.", f"class {name} : public {parent} {{", "public:",
                 f"    using Interface = {interface.name};", "", f"    {name}() = default;",
                 f"    // Holds `raw` with a reference of its own.", f"    explicit {name}({interface.name}* raw)",
                 f"        : {parent}(raw)", "    {", "    }"]
        body += self.one_line(f"static {name} Adopt({interface.name}* raw)", f"return {name}(raw, AdoptTag());",
                              comment="    // Takes over the reference the caller owns.")
        body += self.one_line(f"{interface.name}* GetInterface() const",
                              f"return static_cast<{interface.name}*>(Held());")
        declarations = [self.declaration(m) + ";" for m in interface.members]
        if declarations:
            body.append("")
            for text in declarations:
                body += self.declaration_lines("    ", text)
        for range_name, count, at in self.ranges(interface):
            item = client_name(at.result.type)
            body.append("")
            range_type = f"Range<{name}, {item}, &{name}::{self.function_name(at)}>"
            statement = f"return {{ *this, {self.function_name(count)}() }};"
            if len(f"    {range_type} {range_name}() const") <= COLUMN_LIMIT:
                body += self.one_line(f"{range_type} {range_name}() const", statement)
            else:
                # The result type on a line of its own, as clang-format breaks a long head.
                head = [f"    {range_type}"] if len(range_type) + 4 <= COLUMN_LIMIT else \
                    pack(f"    Range<", split_arguments(range_type[len("Range<"):]), "        ")
                body += head + [f"    {range_name}() const", "    {", f"        {statement}", "    }"]
        body += ["", "protected:", f"    {name}({interface.name}* raw, AdoptTag tag)", f"        : {parent}(raw, tag)",
                 "    {", "    }"]
        if interface.members:
            body += ["", "private:"]
            body += self.one_line(f"{interface.name}* Self() const",
                                  f'return static_cast<{interface.name}*>(Required("{interface.name}"));')
        body.append("};")
        return self.wrapped(includes, body)

    def one_line(self, head: str, statement: str, comment: str | None = None) -> list[str]:
        """A member function in the class body: on one line when it fits, else braced."""
        lines = [comment] if comment else []
        text = f"    {head} {{ {statement} }}"
        if len(text) <= COLUMN_LIMIT:
            return lines + [text]
        return lines + signature("    ", head) + ["    {", f"        {statement}", "    }"]

    def declaration_lines(self, indent: str, text: str) -> list[str]:
        """A declaration that does not fit: parameters packed after the opening bracket."""
        if len(indent) + len(text) <= COLUMN_LIMIT:
            return [indent + text]
        opening = text.index("(")
        rest = text[opening + 1:]
        if len(indent) + 4 + len(rest) <= COLUMN_LIMIT:
            return [indent + text[: opening + 1], indent + "    " + rest]
        return pack(indent + text[: opening + 1], split_arguments(rest), indent + "    ")

    # Member definitions.

    def groups(self) -> list[list[Interface]]:
        groups: list[list[Interface]] = [[]]
        count = 0
        for interface in [i for i in self.duals if i.members]:
            if count + len(interface.members) > MEMBERS_PER_CLIENT_SOURCE and groups[-1]:
                groups.append([])
                count = 0
            groups[-1].append(interface)
            count += len(interface.members)
        return groups

    def members_source(self, group: list[Interface]) -> str:
        includes = set()
        body = []
        for interface in group:
            includes.add(self.include(self.header(interface.name)))
            for member in interface.members:
                result = member.result.type if member.result else None
                if result and self.is_handle(result):
                    includes.add(self.include(self.header(result)))
                for param in member.params:
                    if self.is_handle(param.type):
                        includes.add(self.include(self.header(param.type)))
                    elif param.type == "BSTR":
                        includes.add('"platform/mcom/wide_string.h"')
                if result in self.library.interfaces and not self.is_handle(result):
                    includes.add(self.include(f"sdk/{snake_case(result[1:])}.h"))
                if body:
                    body.append("")
                body += self.definition(interface, member)
        return self.wrapped(includes, body, pragma=False)

    def call(self, member: Member, result_argument: str | None) -> str:
        arguments = [self.pass_argument(p) for p in member.params]
        if result_argument:
            arguments.append(result_argument)
        return f"Check(Self()->{member.cpp_name}({', '.join(arguments)}));"

    def definition(self, interface: Interface, member: Member) -> list[str]:
        head = self.declaration(member, f"{client_name(interface.name)}::")
        lines = self.declaration_lines("", head) + ["{"]
        result = member.result.type if member.result else None
        if result is None:
            lines += self.statement(self.call(member, None))
        elif self.is_handle(result):
            lines.append(f"    {result}* result = nullptr;")
            lines += self.statement(self.call(member, "&result"))
            lines.append(f"    return {client_name(result)}::Adopt(result);")
        elif self.is_raw(result):
            lines.append(f"    ComPtr<{result}> result;")
            lines += self.statement(self.call(member, "result.Receive()"))
            lines.append("    return result;")
        elif result == "BSTR":
            lines.append("    WideString result;")
            lines += self.statement(self.call(member, "result.Receive()"))
            lines.append("    return result.ToUtf8();")
        elif result == "VARIANT":
            lines.append("    OleVariant result;")
            lines += self.statement(self.call(member, "result.Receive()"))
            lines.append("    return result;")
        else:
            cpp = {"long": "int32_t", "VARIANT_BOOL": "VARIANT_BOOL"}.get(result, result)
            initial = RESULT_INITIALIZERS.get(result, f"{result}()")
            lines.append(f"    {cpp} result = {initial};")
            lines += self.statement(self.call(member, "&result"))
            lines.append("    return result != VARIANT_FALSE;" if result == "VARIANT_BOOL" else "    return result;")
        return lines + ["}"]

    def statement(self, text: str) -> list[str]:
        indent = "    "
        if len(indent) + len(text) <= COLUMN_LIMIT:
            return [indent + text]
        # Check(Self()->F(a, b, ...)); goes to a line of its own when it fits there, else
        # breaks inside the inner call, as clang-format does.
        inner = text[len("Check("):]
        if len(indent) + 4 + len(inner) <= COLUMN_LIMIT:
            return [indent + "Check(", indent + "    " + inner]
        opening = text.index("(", text.index("->"))
        rest = text[opening + 1:]
        if len(indent) + 4 + len(rest) <= COLUMN_LIMIT:
            return [indent + text[: opening + 1], indent + "    " + rest]
        return pack(indent + text[: opening + 1], split_arguments(rest), indent + "    ")


BASE_HEADER_BODY = """\
// Holds one reference to an object of the program, or none (an empty handle). The typed
// handles derive from it along their interfaces' chain, so a handle converts to the handle of
// any ancestor interface by copy; As<T>() asks the object for another interface.
class Object {
public:
    Object() = default;
    Object(const Object& other)
        : Object(other.FHeld)
    {
    }
    Object(Object&& other) noexcept
        : FHeld(std::exchange(other.FHeld, nullptr))
    {
    }
    ~Object();
    Object& operator=(const Object& other);
    Object& operator=(Object&& other) noexcept;

    explicit operator bool() const { return FHeld != nullptr; }
    // True when both hold the same object (compared through IUnknown); two empty handles too.
    bool IsSameObject(const Object& other) const;

    // The handle of interface T::Interface of the same object; empty when it has none.
    template <class T> T As() const
    {
        typename T::Interface* raw = nullptr;
        if (FHeld)
            FHeld->QueryInterface(IidOf<typename T::Interface>, reinterpret_cast<void**>(&raw));
        return T::Adopt(raw);
    }

protected:
    struct AdoptTag { };

    explicit Object(IUnknown* held);
    Object(IUnknown* held, AdoptTag)
        : FHeld(held)
    {
    }
    IUnknown* Held() const { return FHeld; }
    // The held object; raises EOleSysError (E_POINTER) for an empty handle of `interface`.
    IUnknown* Required(const char* interface) const;

private:
    IUnknown* FHeld = nullptr;
};

// Raises EOleException with the program's message when `hr` is a failure. Tested here first:
// nearly every call succeeds, and then it costs no call into the runtime library.
inline void Check(HRESULT hr)
{
    if (FAILED(hr))
        OleCheck(hr);
}

// The items of a Get<Item>Count / Get<Item>At pair for range-for: the count is read once,
// when the range is made; each item is read when the iterator reaches it.
template <class Owner, class Item, Item (Owner::*At)(int32_t) const> class Range {
public:
    class iterator {
    public:
        iterator(const Owner* owner, int32_t index)
            : FOwner(owner)
            , FIndex(index)
        {
        }
        Item operator*() const { return (FOwner->*At)(FIndex); }
        iterator& operator++()
        {
            ++FIndex;
            return *this;
        }
        bool operator==(const iterator& other) const { return FIndex == other.FIndex; }

    private:
        const Owner* FOwner;
        int32_t FIndex;
    };

    Range(Owner owner, int32_t count)
        : FOwner(std::move(owner))
        , FCount(count)
    {
    }
    iterator begin() const { return { &FOwner, 0 }; }
    iterator end() const { return { &FOwner, FCount }; }
    int32_t size() const { return FCount; }
    bool empty() const { return FCount == 0; }

private:
    Owner FOwner;
    int32_t FCount;
};"""

BASE_SOURCE_BODY = """\
Object::Object(IUnknown* held)
    : FHeld(held)
{
    if (FHeld)
        FHeld->AddRef();
}

Object::~Object()
{
    if (FHeld)
        FHeld->Release();
}

Object& Object::operator=(const Object& other)
{
    Object copy(other);
    std::swap(FHeld, copy.FHeld);
    return *this;
}

Object& Object::operator=(Object&& other) noexcept
{
    Object taken(std::move(other));
    std::swap(FHeld, taken.FHeld);
    return *this;
}

bool Object::IsSameObject(const Object& other) const
{
    if (!FHeld || !other.FHeld)
        return FHeld == other.FHeld;
    ComPtr<IUnknown> mine, theirs;
    FHeld->QueryInterface(IID_IUnknown, mine.ReceiveVoid());
    other.FHeld->QueryInterface(IID_IUnknown, theirs.ReceiveVoid());
    return mine.Get() == theirs.Get();
}

IUnknown* Object::Required(const char* interface) const
{
    if (!FHeld)
        throw EOleSysError(std::string("A call through an empty reference of ") + interface + ".", E_POINTER);
    return FHeld;
}"""
