#pragma once

#include "platform/device/rect.h"

#include <string>
#include <vector>

class POrderedSet;
class PStereotype;

// One entry of the stereotype selector's list.
struct TStereotypeItem {
    std::string Name;
    // Empty for a name no included profile defines.
    std::string Profile;
    // Nil when none is found.
    PStereotype* Stereotype = nullptr;
};

// The stereotype selector's rules, apart from its window: the stereotype the elements share,
// the stereotypes that apply to the first element's meta class, the texts shown for a choice,
// and whether OK may close the dialog.
class PStereotypeChoice {
public:
    // The common stereotype (empty when the elements differ in name or profile) becomes the
    // initial and current choice; the list holds the applicable stereotypes of the included
    // profiles, plus the current one when no profile defines it, sorted by name.
    void Initialize(const POrderedSet& elements);

    const std::vector<TStereotypeItem>& Items() const { return FItems; }
    // The index of the item with exactly that name and profile; -1 when none.
    int IndexOf(const std::string& name, const std::string& profile) const;
    // The first item whose name begins with `text`, searched from `start` on (wrapping when
    // asked); -1 when none or when the text is empty.
    int FindPrefix(const std::string& text, int start, bool wrap) const;

    const std::string& GetName() const { return FName; }
    const std::string& GetProfile() const { return FProfile; }
    void SetChoice(const std::string& name, const std::string& profile);
    // The choice differs from the one the dialog opened with.
    bool CanAccept() const { return FName != FInitialName || FProfile != FInitialProfile; }

    // The title and description shown for the current choice, and its stereotype (for the
    // icon) when the included profiles define it.
    std::string GetTitle() const;
    std::string GetDescription() const;
    PStereotype* FindChosenStereotype() const;

private:
    std::string FMetaClassName;
    std::string FInitialName;
    std::string FInitialProfile;
    std::string FName;
    std::string FProfile;
    std::vector<TStereotypeItem> FItems;
};

// Where the icon preview draws a picture of that size: at most 90 on its longer side, keeping
// its proportions, centred in the preview. Empty for a picture without width or height.
TRect StereotypeIconRect(int pictureWidth, int pictureHeight, int previewWidth, int previewHeight);
