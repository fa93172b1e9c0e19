"""C++ of the generated meta classes: one header per class, class sources in groups, the
enumerations with their text conversions, a header including every class, and the meta-model
declaration as rows.

A driver subclasses `MetaClassEmitter` and sets the names (folders, files, functions); the
`*_functions`, `*_declarations` and `*_source` methods are the places to override where one
family's classes differ.
"""

from __future__ import annotations

import re
from pathlib import Path

from . import cpp
from .cpp import COLUMN_LIMIT, function, include_block, join_blocks, signature, snake_case, wrap
from .hand_written import HandWritten
from .metamodel import Association, Member, MetaClass, MetaTable

ATTRIBUTE_TYPES = {"Boolean": "bool", "Integer": "int", "String": "std::string"}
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
# The operations that reach an own slot by its position among the own slots of its kind:
# kind, member function, parameters, the named operation whose statement it runs, and the
# PSlotAccess field and thunk that reach it.
OWN_SLOT_OPERATIONS = [
    ("attribute", "MOF_SetOwnAttribute", "int slot, const std::string& value", "MOF_SetAttribute",
     "SlotSetAttribute"),
    ("reference", "MOF_SetOwnReference", "int slot, PElement* value", "MOF_SetReference", "SlotSetReference"),
    ("collection", "MOF_AddOwnCollectionItem", "int slot, PElement* item", "MOF_AddCollectionItem",
     "SlotAddCollectionItem"),
    ("collection", "MOF_ClearOwnCollection", "int slot", "MOF_ClearCollection", "SlotClearCollection"),
]
SLOT_KINDS = [("attribute", "Attributes"), ("reference", "References"), ("collection", "Collections")]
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


def own_slot_functions(cls: MetaClass, action) -> list[str]:
    """The own slots by position, each running what `action(member, named operation)` gives
    for its named operation, and the access (PSlotAccess) that reaches them."""
    kinds = {m.kind for m in cls.members}
    if not kinds:
        return []
    functions = []
    for kind, name, parameters, named, _ in OWN_SLOT_OPERATIONS:
        members = [m for m in cls.members if m.kind == kind]
        if members:
            functions.append(cpp.switching(f"void {cls.cpp_name}::{name}({parameters})",
                                           [action(m, named) for m in members]))
    out = ["namespace {", ""]
    lists = []
    for kind, suffix in SLOT_KINDS:
        names = [f'"{m.name}"' for m in cls.members if m.kind == kind]
        if names:
            array = f"{cls.cpp_name}{suffix}"
            out += cpp.listing(f"constexpr const char* {array}[]", names)
            lists.append(array)
        else:
            lists.append("{}")
    out += ["", "} // namespace", ""]
    thunks = [f"&{thunk}<{cls.cpp_name}>" if kind in kinds else "nullptr"
              for kind, _, _, _, thunk in OWN_SLOT_OPERATIONS]
    out += cpp.braced(f"const PSlotAccess {cls.cpp_name}::SlotAccess",
                      [f"&{cls.cpp_name}::ClassInfo"] + lists + thunks)
    return functions + ["".join(line + "\n" for line in out)]


def enumeration_function_stem(enumeration: str) -> str:
    """UMLVisibilityKind -> VisibilityKind, as in VisibilityKindToText."""
    return enumeration[3:] if enumeration.startswith("UML") else enumeration


class MetaClassEmitter:
    """Builds the text of every generated file from a checked table."""

    # The repository, where framework headers are looked up.
    repo_root: Path
    # Folder of the generated files, relative to the repository (also their include prefix).
    generated_dir: str
    # First lines of every generated file; a file starting so is removed when stale.
    mark: str
    # Folder the hand-written rules files are named relative to.
    rules_folder: str
    # File names inside the generated folder.
    enumerations_stem: str
    all_classes_header_name: str
    all_classes_comment = "Every generated class."
    declaration_source_name: str
    class_source_stem: str
    classes_per_source = 10
    # Headers of the hand-written helpers the generated code calls.
    upkeep_header = "umlmodel/association_upkeep.h"
    literals_header = "umlmodel/enumeration_literals.h"
    rows_header = "framework/model/meta_model_rows.h"
    # The header declaring the two functions below, and their names.
    unit_header: str
    register_function: str
    define_function: str
    # A meta class whose presence shows that the declaration has run.
    guard_class: str
    # Member name -> comment placed above a getter that hides a framework accessor.
    hidden_accessors: dict[str, str] = {}

    def __init__(self, table: MetaTable, associations: list[Association],
                 hand_written: dict[str, HandWritten]) -> None:
        self.table = table
        self.associations = associations
        self.hand_written = hand_written
        self.classes = table.generated_classes

    # -- names -----------------------------------------------------------------------

    def header_of(self, cls: MetaClass) -> str:
        """The header that declares the class's C++ class."""
        name = f"{snake_case(cls.cpp_name[1:])}.h"
        if not cls.framework:
            return f"{self.generated_dir}/{name}"
        # The framework keeps one folder per concern; the class's header is found there.
        found = sorted(self.repo_root.glob(f"framework/*/{name}"))
        if len(found) != 1:
            raise SystemExit(f"framework header {name}: expected one, found {len(found)}")
        return found[0].relative_to(self.repo_root).as_posix()

    def source_name(self, number: int) -> str:
        return f"{self.class_source_stem}_{number + 1:02d}.cpp"

    # -- per member ----------------------------------------------------------------

    def attribute_type(self, m: Member) -> str:
        return ATTRIBUTE_TYPES.get(m.type, m.type)

    def value_parameter(self, m: Member) -> str:
        if m.kind == "attribute":
            cpp_type = self.attribute_type(m)
            return f"const {cpp_type}& value" if cpp_type == "std::string" else f"{cpp_type} value"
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
        cpp_type = self.attribute_type(m)
        if cpp_type == "std::string":
            return f"std::string F{m.name};"
        initial = {"bool": "false", "int": "0"}.get(cpp_type) or self.table.enumerations[m.type].literals[0]
        return f"{cpp_type} F{m.name} = {initial};"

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
        out: list[str] = [self.mark, "#pragma once\n", "\n"]
        includes = {f'"{self.header_of(cls.parent)}"'}
        if any(m.kind == "attribute" and m.type in self.table.enumerations for m in cls.members):
            includes.add(f'"{self.generated_dir}/{self.enumerations_stem}.h"')
        if any(m.kind == "collection" for m in cls.members):
            includes.add('"framework/core/typed_range.h"')
        includes.update(hand.includes)
        out += include_block(includes)
        known = {c.cpp_name for c in cls.chain()}
        forward = {self.cpp(m.type) for m in cls.members if m.is_end}
        generated = {c.cpp_name for c in self.classes}
        for _, declaration in hand.declarations:
            forward.update(name for name in re.findall(r"\bP\w+", declaration) if name in generated)
        forward = sorted(name for name in forward - known if name in generated)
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
            note = f" in {self.rules_folder}/{hand.rules_file}" if hand.rules_file else ""
            body.append([f"    // Hand-written{note}.\n"] + [f"    {d}\n" for d in public])
        if body:
            out.append("public:\n")
            out += join_blocks(body)
        protected = [d for access, d in hand.declarations if access == "protected"]
        if self.own_ends(cls) or protected:
            out.append("\nprotected:\n")
            if self.own_ends(cls):
                out.append("    void BeforeDestruction() override;\n")
            out += [f"    {d}\n" for d in protected]
        private = [d for access, d in hand.declarations if access == "private"]
        friends = sorted({m.partner.owner.cpp_name for m in cls.members
                          if m.is_end and m.partner is not None and m.partner.owner is not cls})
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
            out += join_blocks(blocks)
        out.append("};\n")
        return "".join(out)

    def own_ends(self, cls: MetaClass) -> list[Member]:
        return [m for m in cls.members if m.is_end]

    def member_declarations(self, m: Member) -> list[str]:
        indent = "    "
        if m.kind != "collection":
            if m.kind == "reference":
                result = f"{self.cpp(m.type)}*"
            else:
                cpp_type = self.attribute_type(m)
                result = f"const {cpp_type}&" if cpp_type == "std::string" else cpp_type
            getter = f"{result} Get{m.name}() const {{ return F{m.name}; }}"
            if len(indent + getter) <= COLUMN_LIMIT:
                lines = [indent + getter]
            else:
                lines = [f"{indent}{result} Get{m.name}() const", indent + "{",
                         f"{indent}    return F{m.name};", indent + "}"]
            lines += wrap(indent, f"void Set{m.name}({self.value_parameter(m)});")
            if m.name in self.hidden_accessors:
                lines.insert(0, indent + self.hidden_accessors[m.name])
            return [line + "\n" for line in lines]
        item, item_type = m.item, f"{self.cpp(m.type)}*"
        lines: list[str] = []
        for declaration in [f"{item_type} Get{item}At(int index) const;",
                            f"int Get{item}Count() const {{ return F{m.name}.GetCount(); }}"]:
            lines += signature(indent, declaration)
        # The items as a typed range, for range-for loops.
        range_type = f"PTypedRange<{self.cpp(m.type)}>"
        accessor = f"{range_type} {m.name}() const {{ return {{ F{m.name} }}; }}"
        if len(indent + accessor) <= COLUMN_LIMIT:
            lines.append(indent + accessor)
        else:
            lines += [f"{indent}{range_type} {m.name}() const", indent + "{",
                      f"{indent}    return {{ F{m.name} }};", indent + "}"]
        declarations = [
            f"void Add{item}({item_type} item);",
            f"void Remove{item}({item_type} item);",
            f"void Insert{item}(int index, {item_type} item);",
            f"void Delete{item}(int index);",
            f"int IndexOf{item}({item_type} item) const;",
            f"void Clear{m.name}();",
        ]
        for declaration in declarations:
            lines += signature(indent, declaration)
        return [line + "\n" for line in lines]

    def reflection_declarations(self, cls: MetaClass) -> list[str]:
        kinds = {m.kind for m in cls.members}
        lines = [f"    {result} {name}({parameters}){' const' if const else ''} override;\n"
                 for kind, result, name, parameters, const, _ in REFLECTIVE_OPERATIONS if kind in kinds]
        if kinds:
            lines.append("    // The own slots by position, for loading and linking (PSlotAccess).\n")
            lines += [f"    void {name}({parameters});\n"
                      for kind, name, parameters, _, _ in OWN_SLOT_OPERATIONS if kind in kinds]
            lines.append("    static const PSlotAccess SlotAccess;\n")
        return lines

    # -- class sources ---------------------------------------------------------------

    def source_groups(self) -> list[list[MetaClass]]:
        n = self.classes_per_source
        return [self.classes[i: i + n] for i in range(0, len(self.classes), n)]

    def class_source(self, group: list[MetaClass]) -> str:
        includes = set()
        for cls in group:
            includes.add(f'"{self.header_of(cls)}"')
            for m in cls.members:
                if m.is_end:
                    includes.add(f'"{self.header_of(self.table.classes[m.type])}"')
                    includes.update([f'"{self.upkeep_header}"', '"framework/model/element_cast.h"'])
                elif m.type in ("Boolean", "Integer"):
                    includes.add('"platform/rtl/conversions.h"')
        if any(cls.members for cls in group):
            includes.update(['"framework/model/slot_access.h"', "<cstring>"])
        out = [self.mark, "\n"] + include_block(includes)
        for cls in group:
            out.append("\n")
            out.append(f"MORVANE_DEFINE_CLASS({cls.cpp_name}, {cls.parent.cpp_name})\n")
            for text in self.class_functions(cls):
                out.append("\n")
                out.append(text)
        return "".join(out)

    def class_functions(self, cls: MetaClass) -> list[str]:
        functions = []
        for m in cls.members:
            if m.kind == "attribute":
                functions.append(self.attribute_setter(m))
            elif m.kind == "reference":
                functions.append(self.reference_setter(m))
            else:
                functions += self.collection_functions(m)
        functions += self.reflection_functions(cls)
        if self.own_ends(cls):
            functions.append(self.before_destruction(cls))
        return functions

    def attribute_setter(self, m: Member) -> str:
        return function(f"void {m.owner.cpp_name}::Set{m.name}({self.value_parameter(m)})",
                        [f"    if (value != F{m.name})", f"        F{m.name} = value;"])

    def reference_setter(self, m: Member) -> str:
        p = m.partner
        upkeep = UPKEEP_REFERENCE[(p.kind, m.is_composite, p.is_composite)]
        return function(f"void {m.owner.cpp_name}::Set{m.name}({self.value_parameter(m)})",
                        wrap("    ", f"Upkeep::{upkeep}(this, {self.field_pointer(m)}, value, "
                                     f"{self.field_pointer(p)});"))

    def collection_functions(self, m: Member) -> list[str]:
        c, item, p = m.owner.cpp_name, m.item, m.partner
        item_type = f"{self.cpp(m.type)}*"
        kind = UPKEEP_COLLECTION[(p.kind, m.is_composite)]
        mine, theirs = self.field_pointer(m), self.field_pointer(p)
        return [
            function(f"{item_type} {c}::Get{item}At(int index) const",
                     wrap("    ", f"return static_cast<{item_type}>(F{m.name}.GetAt(index));")),
            function(f"void {c}::Add{item}({item_type} item)",
                     wrap("    ", f"Upkeep::Add{kind}(this, {mine}, item, {theirs});")),
            function(f"void {c}::Remove{item}({item_type} item)",
                     wrap("    ", f"Upkeep::Remove{kind}(this, {mine}, item, {theirs});")),
            function(f"void {c}::Insert{item}(int index, {item_type} item)",
                     wrap("    ", f"Upkeep::Insert{kind}(this, {mine}, index, item, {theirs});")),
            function(f"void {c}::Delete{item}(int index)",
                     [f"    if ({item_type} item = Get{item}At(index))",
                      f"        Remove{item}(item);"]),
            function(f"int {c}::IndexOf{item}({item_type} item) const",
                     [f"    return F{m.name}.IndexOf(item);"]),
            function(f"void {c}::Clear{m.name}()",
                     [f"    for (int i = Get{item}Count() - 1; i >= 0; --i)",
                      f"        Delete{item}(i);"]),
        ]

    def reflection_functions(self, cls: MetaClass) -> list[str]:
        """Each own member by its exact name, in declaration order; any other to the parent."""
        functions = []
        for kind, result, name, parameters, const, _ in REFLECTIVE_OPERATIONS:
            members = [m for m in cls.members if m.kind == kind]
            if not members:
                continue
            head = f"{result} {cls.cpp_name}::{name}({parameters}){' const' if const else ''}"
            returns = result != "void"
            cases = [(m.name, self.member_action(m, name)) for m in members]
            if returns:
                cases = [(n, f"return {v};") for n, v in cases]
            arguments = ", ".join(parameter.split()[-1] for parameter in parameters.split(", "))
            otherwise = f"{'return ' if returns else ''}{cls.parent.cpp_name}::{name}({arguments});"
            functions.append(cpp.dispatching(head, cases, otherwise, returns))
        return functions + self.own_slot_functions(cls)

    def member_action(self, m: Member, operation: str) -> str:
        """What the named operation does for one own member."""
        action = next(a for _, _, name, _, _, a in REFLECTIVE_OPERATIONS if name == operation)
        return action.format(
            name=m.name, item=m.item, type=self.cpp(m.type) if m.is_end else "",
            text=self.to_text(m) if m.kind == "attribute" else "",
            value=self.from_text(m) if m.kind == "attribute" else "")

    def own_slot_functions(self, cls: MetaClass) -> list[str]:
        return own_slot_functions(cls, self.member_action)

    def before_destruction(self, cls: MetaClass) -> str:
        body = [f"    {cls.parent.cpp_name}::BeforeDestruction();",
                "    // What is left when no meta class led the step above."]
        for m in self.own_ends(cls):
            if m.is_composite:
                name = "FreeOwnedPart" if m.kind == "reference" else "FreeParts"
                body += wrap("    ", f"Upkeep::{name}(this, {self.field_pointer(m)}, "
                                      f"{self.field_pointer(m.partner)});")
            elif m.kind == "reference":
                body.append(f"    Set{m.name}(nullptr);")
            else:
                body.append(f"    Clear{m.name}();")
        return function(f"void {cls.cpp_name}::BeforeDestruction()", body)

    # -- enumerations ----------------------------------------------------------------

    def enumerations_header(self) -> str:
        out = [self.mark, "#pragma once\n", "\n", "#include <cstdint>\n", "#include <string>\n",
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
        out = [self.mark, "\n", f'#include "{self.generated_dir}/{self.enumerations_stem}.h"\n', "\n",
               f'#include "{self.literals_header}"\n', "\n", "namespace {\n"]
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
            out.append(function(f"std::string {stem}ToText(int ordinal)",
                                [f"    return LiteralName({stem}Literals, ordinal);"]))
            out.append("\n")
            out.append(function(
                f"{enumeration.name} TextTo{stem}(std::string_view text)",
                wrap("    ", f"return static_cast<{enumeration.name}>(LiteralOrdinal({stem}Literals, "
                              "text));")))
        return "".join(out)

    # -- declaration -----------------------------------------------------------------

    def declaration_source(self) -> str:
        includes = {f'"{self.header_of(cls)}"' for cls in self.classes}
        includes.update([f'"{self.unit_header}"', f'"{self.rows_header}"',
                         '"framework/core/class_registry.h"', '"framework/model/meta_model.h"'])
        out = [self.mark, "\n"] + include_block(includes) + ["\n", "namespace {\n", "\n"]
        out.append("constexpr PLiteralRow Literals[] = {\n")
        for enumeration in self.table.enumerations.values():
            out += [f'    {{ "{enumeration.name}", "{literal}" }},\n' for literal in enumeration.literals]
        out.append("};\n\n")
        out.append("constexpr PClassRow Classes[] = {\n")
        for cls in self.classes:
            items = [f"&{cls.cpp_name}::ClassInfo", f'"{cls.name}"', f'"{cls.parent.name}"',
                     "true" if cls.abstract else "false"]
            if cls.members:
                items.append(f"&{cls.cpp_name}::SlotAccess")
            out += cpp.row(items)
        out.append("};\n\n")
        out.append("// Attributes: name, type, default. Ends: name, type, (no default), read-only, aggregation,\n"
                   "// opposite end and its kind.\n")
        out.append("constexpr PMemberRow Members[] = {\n")
        for cls in self.classes:
            if cls.members:
                out += cpp.row(["mrClass", f'"{cls.name}"'])
                out += [line for m in cls.members for line in self.member_row(m)]
        out.append("};\n\n")
        out.append("} // namespace\n\n")
        out.append(function(f"void {self.register_function}(PClassRegistry& registry)", [
            "    for (const PClassRow& row : Classes)",
            "        registry.RegisterClass(*row.ElementClass);"]))
        out.append("\n")
        out.append(function(f"void {self.define_function}(PMetaModel& model)", [
            f'    if (model.FindMetaClass("{self.guard_class}"))',
            "        return;",
            "    DeclareMetaModelRows(model, { Literals, Classes, Members });"]))
        return "".join(out)

    def member_row(self, m: Member) -> list[str]:
        if m.kind == "attribute":
            items = ["mrAttribute", f'"{m.name}"', f'"{m.type}"']
            if m.default is not None:
                items.append(f'"{m.default}"')
            return cpp.row(items)
        aggregate = {"none": "makNone", "aggregate": "makAggregate", "composite": "makComposite"}
        other_kind = "maeReference" if m.opposite_kind == "reference" else "maeCollection"
        kind = "mrReference" if m.kind == "reference" else "mrCollection"
        return cpp.row([kind, f'"{m.name}"', f'"{m.type}"', '""', "true" if m.readonly else "false",
                        aggregate[m.aggregation], f'"{m.opposite or ""}"', other_kind])

    # -- all files -------------------------------------------------------------------

    def all_classes_header(self) -> str:
        out = [self.mark, "#pragma once\n", "\n", f"// {self.all_classes_comment}\n"]
        out += include_block({f'"{self.header_of(cls)}"' for cls in self.classes})
        return "".join(out)

    def files(self) -> dict[str, str]:
        """File name (inside the generated folder) -> text."""
        files = {f"{self.enumerations_stem}.h": self.enumerations_header(),
                 f"{self.enumerations_stem}.cpp": self.enumerations_source(),
                 self.all_classes_header_name: self.all_classes_header(),
                 self.declaration_source_name: self.declaration_source()}
        for cls in self.classes:
            files[Path(self.header_of(cls)).name] = self.class_header(cls)
        for number, group in enumerate(self.source_groups()):
            files[self.source_name(number)] = self.class_source(group)
        return files
