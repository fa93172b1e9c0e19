/*
 * Works out what a stereotype dialog lists, preselects and describes, without any window code.
 * Initialize has to run first: it fills the item list and records the initial name and profile
 * that a later choice is compared with. SetChoice then replaces the current pair, and title,
 * description and stereotype are looked up from that pair on every call, so nothing has to be
 * refreshed. Indexes into the list hold until the next Initialize.
 */
#include "panels/editors/stereotype_choice.h"

#include "framework/core/ordered_set.h"
#include "framework/extensions/extensible_model.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/profile.h"
#include "framework/extensions/stereotype.h"
#include "nls/messages/message_table.h"

#include <algorithm>

void PStereotypeChoice::Initialize(const POrderedSet& elements)
{
    FItems.clear();
    FMetaClassName.clear();
    FInitialName.clear();
    FInitialProfile.clear();
    auto* first = elements.IsEmpty() ? nullptr : dynamic_cast<PExtensibleModel*>(elements.GetAt(0));
    if (first) {
        FMetaClassName = first->GetClassName();
        FInitialName = first->GetStereotypeName();
        FInitialProfile = first->GetStereotypeProfile();
        for (PObject* object : elements) {
            // One differing element clears both the name and the profile: "entity", "entity" and
            // "control" open the dialog with no stereotype. An object that is no PExtensibleModel
            // counts as differing.
            auto* element = dynamic_cast<PExtensibleModel*>(object);
            if (!element || element->GetStereotypeName() != FInitialName
                || element->GetStereotypeProfile() != FInitialProfile) {
                FInitialName.clear();
                FInitialProfile.clear();
                break;
            }
        }
    }
    FName = FInitialName;
    FProfile = FInitialProfile;
    if (PExtensionManager* extensions = GlobalExtensionManager(); extensions && first) {
        for (int p = 0; p < extensions->GetIncludedProfileCount(); ++p) {
            PProfile* profile = extensions->GetIncludedProfileAt(p);
            for (int s = 0; s < profile->GetStereotypeCount(); ++s)
                if (PStereotype* stereotype = profile->GetStereotypeAt(s);
                    stereotype->CanApplyTo(FMetaClassName))
                    FItems.push_back({ stereotype->GetName(), profile->GetName(), stereotype });
        }
    }
    // A name typed by hand, or one whose profile is no longer included, is listed as well.
    if (!FName.empty() && !FindChosenStereotype())
        FItems.push_back({ FName, FProfile, nullptr });
    // Equal names keep the order in which the profiles were read, so FindPrefix settles on the
    // earlier profile. Sorting also puts "use" before "user", which lets an exact name win over a
    // longer one.
    std::stable_sort(FItems.begin(), FItems.end(),
        [](const TStereotypeItem& a, const TStereotypeItem& b) { return a.Name < b.Name; });
}

int PStereotypeChoice::IndexOf(const std::string& name, const std::string& profile) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Name == name && FItems[i].Profile == profile)
            return static_cast<int>(i);
    return -1;
}

int PStereotypeChoice::FindPrefix(const std::string& text, int start, bool wrap) const
{
    const int count = static_cast<int>(FItems.size());
    if (text.empty() || count == 0)
        return -1;
    // A start equal to the count is allowed: the remainder turns it into index 0 when wrapping,
    // and no step is left otherwise. With 5 items and start 3, wrapping visits 3, 4, 0, 1, 2;
    // without it only 3 and 4 are tried.
    start = std::clamp(start, 0, count);
    const int steps = wrap ? count : count - start;
    for (int step = 0; step < steps; ++step) {
        const int index = (start + step) % count;
        if (FItems[static_cast<size_t>(index)].Name.starts_with(text))
            return index;
    }
    return -1;
}

void PStereotypeChoice::SetChoice(const std::string& name, const std::string& profile)
{
    FName = name;
    FProfile = profile;
}

PStereotype* PStereotypeChoice::FindChosenStereotype() const
{
    PExtensionManager* extensions = GlobalExtensionManager();
    // A name without a profile is one typed by hand, so there is nothing to look up.
    if (!extensions || FName.empty() || FProfile.empty() || FMetaClassName.empty())
        return nullptr;
    return extensions->FindStereotype(FProfile, FName, FMetaClassName);
}

std::string PStereotypeChoice::GetTitle() const
{
    if (FName.empty())
        return MessageText(TMessageKey::TXT_NO_STEREOTYPE);
    if (FProfile.empty())
        return FName + " " + MessageText(TMessageKey::TXT_NOT_DEFINED_STEREOTYPE);
    return FName + " (" + FProfile + ")";
}

std::string PStereotypeChoice::GetDescription() const
{
    if (FName.empty())
        return MessageText(TMessageKey::TXT_DESC_NO_STEREOTYPE);
    if (FProfile.empty())
        return MessageText(TMessageKey::TXT_DESC_NOT_DEFINED_STEREOTYPE);
    if (PStereotype* stereotype = FindChosenStereotype())
        return stereotype->GetDescription();
    return MessageText(TMessageKey::TXT_DESC_PRIFILE_EXCLUDED_STEREOTYPE);
}

TRect StereotypeIconRect(int pictureWidth, int pictureHeight, int previewWidth, int previewHeight)
{
    // A picture without height would divide by zero: nothing is drawn.
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return {};
    // Width to height in percent. A 200 x 100 picture gives 200, so it is drawn 90 wide and 9000 /
    // 200 = 45 high; a 50 x 100 picture gives 50, so 45 wide and 90 high.
    const int ratio = pictureWidth * 100 / pictureHeight;
    const int width = ratio < 100 ? ratio * 90 / 100 : 90;
    const int height = ratio < 100 ? 90 : 9000 / std::max(ratio, 1);
    // Each half is rounded down: a height of 45 in a preview of 110 runs from 55 - 22 = 33 to 55 +
    // 22 = 77.
    return { previewWidth / 2 - width / 2, previewHeight / 2 - height / 2, previewWidth / 2 + width / 2,
        previewHeight / 2 + height / 2 };
}
