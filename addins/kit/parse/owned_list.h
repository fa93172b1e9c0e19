#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace kit {

// The parts an object of a read model owns (a code model's namespaces and members, a petal
// object's children), in the order they were added, destroyed with the list from the last to
// the first. A range over it gives the parts as plain pointers.
template <class T> class TOwnedList {
public:
    TOwnedList() = default;
    TOwnedList(const TOwnedList&) = delete;
    TOwnedList& operator=(const TOwnedList&) = delete;
    ~TOwnedList() { Clear(); }

    int GetCount() const { return static_cast<int>(FItems.size()); }
    // Raises std::out_of_range for an index outside [0, count).
    T* GetAt(int index) const { return FItems.at(static_cast<size_t>(index)).get(); }
    // The part added last; null adds nothing.
    T* Add(std::unique_ptr<T> item)
    {
        if (!item)
            return nullptr;
        FItems.push_back(std::move(item));
        return FItems.back().get();
    }
    // The part taken out of the list, or null when it is not there.
    std::unique_ptr<T> Take(const T* item)
    {
        const auto it
            = std::find_if(FItems.begin(), FItems.end(), [item](const auto& p) { return p.get() == item; });
        if (it == FItems.end())
            return nullptr;
        std::unique_ptr<T> taken = std::move(*it);
        FItems.erase(it);
        return taken;
    }
    void Clear()
    {
        while (!FItems.empty())
            FItems.pop_back();
    }

    class Iterator {
    public:
        explicit Iterator(typename std::vector<std::unique_ptr<T>>::const_iterator it)
            : FIt(it)
        {
        }
        T* operator*() const { return FIt->get(); }
        Iterator& operator++()
        {
            ++FIt;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return FIt != other.FIt; }

    private:
        typename std::vector<std::unique_ptr<T>>::const_iterator FIt;
    };
    Iterator begin() const { return Iterator(FItems.begin()); }
    Iterator end() const { return Iterator(FItems.end()); }

private:
    std::vector<std::unique_ptr<T>> FItems;
};

} // namespace kit
