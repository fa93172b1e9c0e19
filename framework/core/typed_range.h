#pragma once

#include "framework/core/ordered_set.h"

#include <cstddef>
#include <iterator>

// The items of an ordered set seen as T*, for range-for loops over sets whose items are
// all of one kind: for (PView* view : PTypedRange<PView>(FViews)). Nothing is checked:
// use it only for a set that holds nothing but T. Iterators stay valid as long as those of
// the set do (no change to the set while iterating).
template <class T> class PTypedRange {
public:
    class iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        iterator() = default;
        explicit iterator(POrderedSet::const_iterator at)
            : FAt(at)
        {
        }

        T* operator*() const { return static_cast<T*>(*FAt); }
        T* operator[](difference_type n) const { return static_cast<T*>(FAt[n]); }
        iterator& operator++()
        {
            ++FAt;
            return *this;
        }
        iterator operator++(int) { return iterator(FAt++); }
        iterator& operator--()
        {
            --FAt;
            return *this;
        }
        iterator operator--(int) { return iterator(FAt--); }
        iterator& operator+=(difference_type n)
        {
            FAt += n;
            return *this;
        }
        iterator& operator-=(difference_type n)
        {
            FAt -= n;
            return *this;
        }
        friend iterator operator+(iterator it, difference_type n) { return it += n; }
        friend iterator operator+(difference_type n, iterator it) { return it += n; }
        friend iterator operator-(iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const iterator& a, const iterator& b) { return a.FAt - b.FAt; }
        friend bool operator==(const iterator& a, const iterator& b) { return a.FAt == b.FAt; }
        friend auto operator<=>(const iterator& a, const iterator& b) { return a.FAt <=> b.FAt; }

    private:
        POrderedSet::const_iterator FAt {};
    };

    // Not explicit, so that a generated accessor can return { FItems }.
    PTypedRange(const POrderedSet& set)
        : FSet(&set)
    {
    }

    iterator begin() const { return iterator(FSet->begin()); }
    iterator end() const { return iterator(FSet->end()); }
    int GetCount() const { return FSet->GetCount(); }
    bool IsEmpty() const { return FSet->IsEmpty(); }

private:
    const POrderedSet* FSet;
};
