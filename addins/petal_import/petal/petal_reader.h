#pragma once

#include "addins/petal_import/petal/petal_ast_builder.h"
#include "addins/petal_import/petal/petal_object_factory.h"
#include "addins/petal_import/petal/petal_objects.h"
#include "addins/petal_import/petal/petal_syntax_tree.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ilvaset {

// Reads one petal file into a petal document: the builder parses it into the syntax tree;
// pass 1 creates the petal objects (petal_object_factory.h holds the type table and the
// factory, the containment rules are the creation steps here); pass 2 fills their fields and
// resolves the references by quid, path and tag. Failures inside the passes are reported per
// object (with the object's line and column) and never stop the other objects; a syntax error
// stops the read with the document empty.
//
// A reader serves one read; it borrows the document, and owns the factory, the builder with
// the syntax tree, and the registries (which own nothing). The objects' syntax nodes are
// unbound when the reader ends.
class RPetalReader {
public:
    explicit RPetalReader(RPetalDocument& document);
    ~RPetalReader();
    RPetalReader(const RPetalReader&) = delete;
    RPetalReader& operator=(const RPetalReader&) = delete;

    // Clears the document and reads the file into it; false when the file does not parse or a
    // pass ended early. The objects made so far stay in the document.
    bool ReadPetalFile(const std::filesystem::path& fileName);
    // The same over a text in memory.
    bool ReadPetalText(std::string text);

    // Unbinds the objects' syntax nodes and frees the syntax tree now, calling `step` after
    // every few hundred nodes freed (the tree of a large file takes a while to go).
    void ReleaseSyntaxTree(const std::function<void()>& step);

    int32_t GetObjectTotal() const { return FObjectTotal; }
    int32_t GetObjectCount() const { return FObjectCount; }
    RPetalASTBuilder& GetBuilder() { return FBuilder; }

    std::function<void(RPetalReader& sender, int32_t position, int32_t maximum, const std::string& message)>
        OnProgress;
    std::function<void(RPetalReader& sender, const std::string& message)> OnError;
    void DoProgress(int32_t position, int32_t maximum, const std::string& message);
    void DoError(const std::string& message);

    // --- typed property access (node is an object of the syntax tree) ----------------------
    // The property written last in the file with that name (exact) and, unless kind is None,
    // that value kind; null when there is none.
    static NProperty* FindProperty(const NObject& node, std::string_view name, TPetalValueKind kind);
    static bool HasProperty(const NObject& node, std::string_view name, TPetalValueKind kind)
    {
        return FindProperty(node, name, kind) != nullptr;
    }
    // Each raises EPropertyNotFound with its kind word when there is no such property.
    static int32_t ReadInteger(const NObject& node, std::string_view name);
    static double ReadFloat(const NObject& node, std::string_view name);
    static bool ReadBoolean(const NObject& node, std::string_view name);
    static const std::string& ReadString(const NObject& node, std::string_view name);
    static const std::string& ReadValue(const NObject& node, std::string_view name);
    static RPoint ReadLocation(const NObject& node, std::string_view name);
    static NObject& ReadObject(const NObject& node, std::string_view name);
    static NList& ReadList(const NObject& node, std::string_view name);
    // EInvalidPropertyType when the property holds another kind.
    static const std::string& StringOfProperty(const NObject& node, const NProperty& property);
    static int32_t TagOfProperty(const NObject& node, const NProperty& property);
    // The property written right after the given one; null when it is the last.
    static NProperty* FollowingProperty(const NObject& node, const NProperty& property);

    // --- references -------------------------------------------------------------------------
    // The first identifier registered with that quid in pass 1.
    RPetalIdentifier* FindByQuid(std::string_view quid) const;
    // The first mechanism with that tag, else the first view.
    RPetalObject* FindByTag(int32_t tag) const;
    RPetalObject* ResolveQuidu(const NObject& node, std::string_view name) const;
    RPetalObject* ResolveTypeQuidu(
        const NObject& node, std::string_view name, std::string_view quidName) const;
    RPetalObject* ResolveFollowingQuidu(
        const NObject& node, std::string_view name, std::string_view quidName) const;
    // EPropertyNotFound ("Tag") when the node has no tag property of that name.
    RPetalObject* ResolveTag(const NObject& node, std::string_view name) const;
    RPetalIdentifier* ResolveStringByPath(
        RPetalObject& object, const NObject& node, std::string_view name) const;
    // A path of names split at "::": one segment is looked for among the children of the
    // object's parent, then among the object's own; several start at the design.
    RPetalIdentifier* ResolveByPath(RPetalObject& object, std::string_view path) const;
    static RPetalIdentifier* FindChildIdentifier(const RPetalObject& object, std::string_view name);
    // ERR_REFERENCE_NOT_FOUND with the object's type name and the property name; the read goes on.
    void ReportUnresolved(const NObject& node, std::string_view propertyName);

private:
    bool Read(const std::function<bool()>& build);
    void CreateObjectTree();
    void CreateChildren(NObject& node, RPetalObject& object);
    void ReadAllProperties();
    void ReadObjectTree(RPetalObject& object);
    void ReadProperties(NObject& node, RPetalObject& object);
    void ReportAt(const NObject& node, const std::string& message);
    void UnbindNodes(RPetalObject* object);

    // Pass 1: the containment rules.
    template <class Each>
    static void ForEachListObject(const NObject& node, std::string_view name, Each each);
    void CreateBaseSteps(NObject& node, RPetalObject& object);
    // The step of the object's own class, dispatched by its row of the type table.
    void CreateTypeStep(NObject& node, RPetalObject& object);
    template <class T> void CreateOwnSlots(NObject& node, T& o);
    template <class Make> void Isolated(NObject& item, Make make);
    void RegisterIdentifier(NObject& node, RPetalIdentifier& identifier);
    void ReportInstantiations(const NObject& node);

    // Pass 2: the property readers.
    void ReadBaseSteps(NObject& node, RPetalObject& object);
    void ReadClassSteps(NObject& node, RPetalObject& object);
    template <class T> void ReadOwnProperties(NObject& node, T& o);
    void ReadTypedReference(NObject& node, std::string_view name, std::string& text, RClass*& typeClass);

    RPetalDocument& FDocument;
    RPetalObjectFactory FFactory;
    RPetalASTBuilder FBuilder;
    std::vector<RPetalIdentifier*> FQuidRegistry;
    std::vector<RPetalView*> FViewRegistry;
    std::vector<RMechanism*> FMechanismRegistry;
    // Indexes over the registries: the first entry of each quid and tag.
    std::unordered_map<std::string, RPetalIdentifier*> FQuidIndex;
    std::unordered_map<int32_t, RPetalView*> FViewIndex;
    std::unordered_map<int32_t, RMechanism*> FMechanismIndex;
    int32_t FObjectTotal = 0;
    int32_t FObjectCount = 0;
};

} // namespace ilvaset
