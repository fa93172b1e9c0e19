#pragma once

#include "platform/rtl/exceptions.h"

#include <memory>
#include <string>
#include <vector>

// What schemas, categories and classifications share: a caption, a description and their
// children in document order, one reference held to each.
template <class Child> class POptionContainer {
public:
    const std::string& GetCaption() const { return FCaption; }
    const std::string& GetDescription() const { return FDescription; }
    void SetCaption(std::string caption) { FCaption = std::move(caption); }
    void SetDescription(std::string description) { FDescription = std::move(description); }

    const std::vector<std::shared_ptr<Child>>& Children() const { return FChildren; }
    int GetChildCount() const { return static_cast<int>(FChildren.size()); }
    // Raises EListError for an index outside the list.
    const std::shared_ptr<Child>& GetChildAt(int index) const
    {
        if (index < 0 || index >= GetChildCount())
            RaiseListIndexError(index);
        return FChildren[static_cast<size_t>(index)];
    }
    // A null child is ignored.
    void AddChild(std::shared_ptr<Child> child)
    {
        if (child)
            FChildren.push_back(std::move(child));
    }

private:
    std::string FCaption;
    std::string FDescription;
    std::vector<std::shared_ptr<Child>> FChildren;
};
