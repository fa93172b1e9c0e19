#pragma once

#include "framework/core/ordered_set.h"
#include "framework/model/element.h"
#include "framework/model/model_exceptions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PDiagram;
class POwnedNames;
class PMetaReference;
class PView;

// Between the names of a path name, owner first.
inline constexpr std::string_view PathSeparator = "::";

// The text before the first "::", the whole text when there is none.
std::string ExtractPathHead(std::string_view path);
// The text after the first "::", empty when there is none.
std::string ExtractPathTail(std::string_view path);
// Raises EInvalidName (message ERR_ELEM_INVALID_NAME) for a name containing "::".
void CheckElementName(std::string_view name);

// Base of every model element: name, documentation, attachments, the views that show it,
// the diagrams it owns, and one generic list of everything it owns through any composite
// end (kept by the setters of those ends through AddOwnedModel/RemoveOwnedModel), which
// path names, name look-up and visiting walk.
//
// The capability operations answer from the meta-model's composite ends; the UML classes
// override them with their own rules.
class PModel : public PElement {
    MORVANE_DECLARE_CLASS_REFERENCE(PModel)
public:
    PModel();

    const std::string& GetName() const { return FName; }
    // Not checked here: renaming callers run CheckElementName first.
    void SetName(const std::string& name);
    const std::string& GetDocumentation() const { return FDocumentation; }
    void SetDocumentation(const std::string& documentation);

    // The owner's path + "::" + Name; just Name at the top (the project).
    std::string GetPathname() const;
    PModel* GetOwner() const { return FOwner; }
    // Self when there is no owner.
    PModel* GetTopOwner();

    // Views that show this element (two-way with the view's Model). Getters answer nil
    // out of range; Delete/Insert raise the list-index error for a bad index.
    int GetViewCount() const { return FViews.GetCount(); }
    PView* GetViewAt(int index) const;
    void AddView(PView* view);
    void RemoveView(PView* view);
    void InsertView(int index, PView* view);
    void DeleteView(int index);
    void ClearViews();
    int IndexOfView(PView* view) const;
    void UpdateViews();

    // Diagrams owned by this element (composite; two-way with the diagram's DiagramOwner).
    // They are in the owned models too. A diagram that is self or an owner of self is
    // ignored (no cycles).
    int GetOwnedDiagramCount() const { return FOwnedDiagrams.GetCount(); }
    PDiagram* GetOwnedDiagramAt(int index) const;
    void AddOwnedDiagram(PDiagram* diagram);
    void RemoveOwnedDiagram(PDiagram* diagram);
    void InsertOwnedDiagram(int index, PDiagram* diagram);
    void DeleteOwnedDiagram(int index);
    // RemoveOwnedDiagram of each, last first: no diagram keeps a one-sided link.
    void ClearOwnedDiagrams();
    int IndexOfOwnedDiagram(PDiagram* diagram) const;

    // Everything owned through a composite end, in joining order.
    int GetOwnedModelCount() const { return FOwnedModels.GetCount(); }
    PModel* GetOwnedModelAt(int index) const;
    // Nil, a present element, self and an owner of self are ignored (no cycles); the
    // element leaves its old owner first.
    void AddOwnedModel(PModel* element);
    void InsertOwnedModel(int index, PModel* element);
    void RemoveOwnedModel(PModel* element);
    int IndexOfOwnedModel(PModel* element) const;
    // Changes with every owned model that joins or leaves (also to move within a list): what
    // keeps a view of the owned models in order can tell whether it must look again.
    uint32_t GetOwnedModelsStamp() const { return FOwnedModelsStamp; }

    // True when the candidate is an owner of self, at any depth.
    bool IsNestedIn(const PModel* candidate) const;
    // The first owned model with exactly that name; nil when none.
    PModel* FindByName(std::string_view name) const;
    bool ContainsName(std::string_view name) const;
    // The first number from 1 that no owned model's name takes after `word` (as "Class3" takes
    // 3 after "Class"): what a new element's default name ends with.
    int GetFirstFreeNameNumber(std::string_view word) const;
    // "A::B::C" looked up step by step from here; nil when a step is missing.
    PModel* FindByRelativePathname(std::string_view path) const;
    // The child's name with the suffix appended while another owned model has that name.
    // An empty name stays empty; an empty suffix cannot help and gives the name as is.
    std::string MakeUniqueName(const PModel* child, const std::string& suffix) const;

    int GetAttachmentCount() const { return static_cast<int>(FAttachments.size()); }
    // Raise the list-index error out of range.
    const std::string& GetAttachmentAt(int index) const;
    void AddAttachment(const std::string& text);
    void InsertAttachment(int index, const std::string& text);
    void DeleteAttachment(int index);
    // Every line ended by CR LF, as reflection and files carry them.
    std::string GetAttachmentsText() const;
    // Splits at CR LF, CR or LF.
    void SetAttachmentsText(std::string_view text);

    // The owner.
    const PElement* GetDocumentHolder() const override;
    // Self, then every owned model in order.
    void Accept(PVisitor& visitor) override;

    // The reference of self that ties it to that owner (see the .cpp); nil when none.
    virtual PMetaReference* FindContainerRelation(const PModel* owner) const;
    virtual bool CanContainKind(std::string_view metaClassName) const;
    virtual bool CanContain(const PModel* candidate) const;
    virtual bool CanContainDiagramKind(std::string_view metaClassName) const;
    virtual bool CanContainDiagram(const PDiagram* diagram) const;
    virtual bool CanRelocateTo(const PModel* newOwner) const;
    virtual bool CanCopy() const;
    virtual bool CanDelete() const;
    virtual bool CanPaste(std::string_view kind, std::string_view sourceGuid) const;

    MORVANE_DECLARE_REFLECTION

protected:
    ~PModel() override;
    // After the composite parts are gone: leaves the owner and lets go of views and of
    // whatever the meta-model did not account for, so no list keeps a freed element.
    void BeforeDestruction() override;

private:
    friend class PDiagram;

    // Owning `part` would make self its own owner.
    bool ClosesCycle(const PModel* part) const;
    // The names of the owned models, counted, once there are enough of them to be worth it;
    // nil before. Kept up by every change of the owned models and of their names.
    POwnedNames* OwnedNames() const;

    std::string FName;
    std::string FDocumentation;
    std::vector<std::string> FAttachments;
    POrderedSet FViews;
    POrderedSet FOwnedDiagrams;
    POrderedSet FOwnedModels;
    PModel* FOwner = nullptr;
    mutable std::unique_ptr<POwnedNames> FOwnedNames;
    uint32_t FOwnedModelsStamp = 0;
};
