#pragma once

#include "framework/core/object.h"
#include "framework/extensions/base_class_list.h"

#include <string>
#include <string_view>
#include <vector>

class PProfile;
class PTagDefinitionSet;

// A stereotype of a profile: the meta classes it applies to, its icon, its parent
// stereotype and its related tag definition set.
class PStereotype : public PObject {
    MORVANE_DECLARE_CLASS(PStereotype)
public:
    static constexpr int DefaultIconMinSize = 24;

    explicit PStereotype(std::string name)
        : FName(std::move(name))
    {
    }

    const std::string& GetName() const { return FName; }
    // The full file name, or empty without an icon.
    const std::string& GetIconFile() const { return FIconFile; }
    void SetIconFile(std::string file) { FIconFile = std::move(file); }
    int GetIconMinWidth() const { return FIconMinWidth; }
    int GetIconMinHeight() const { return FIconMinHeight; }
    void SetIconMinSize(int width, int height)
    {
        FIconMinWidth = width;
        FIconMinHeight = height;
    }
    const std::string& GetDescription() const { return FDescription; }
    void SetDescription(std::string description) { FDescription = std::move(description); }

    PBaseClassList& BaseClasses() { return FBaseClasses; }
    const PBaseClassList& BaseClasses() const { return FBaseClasses; }
    int GetBaseClassCount() const { return FBaseClasses.GetCount(); }
    const std::string& GetBaseClassAt(int index) const { return FBaseClasses.GetAt(index); }
    bool CanApplyTo(std::string_view metaClassName) const { return FBaseClasses.CanApplyTo(metaClassName); }

    PProfile* GetProfile() const { return FProfile; }

    PStereotype* GetParent() const { return FParent; }
    // Moves this stereotype into the parent's children. Refused (false, nothing
    // changed) when the parent is this stereotype or one of its descendants, so that
    // walks over parents and children always end.
    bool SetParent(PStereotype* parent);
    int GetChildCount() const { return static_cast<int>(FChildren.size()); }
    // Nil out of range.
    PStereotype* GetChildAt(int index) const;

    PTagDefinitionSet* GetTagDefinitionSet() const { return FTagDefinitionSet; }
    void SetTagDefinitionSet(PTagDefinitionSet* set) { FTagDefinitionSet = set; }

private:
    friend class PProfile;

    std::string FName;
    std::string FIconFile;
    int FIconMinWidth = DefaultIconMinSize;
    int FIconMinHeight = DefaultIconMinSize;
    std::string FDescription;
    PBaseClassList FBaseClasses;
    PProfile* FProfile = nullptr;
    PStereotype* FParent = nullptr;
    std::vector<PStereotype*> FChildren;
    PTagDefinitionSet* FTagDefinitionSet = nullptr;
};
