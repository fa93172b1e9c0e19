#pragma once

// Counts a piece of work as under way for as long as its scope lasts, also when an exception
// leaves it: the count tells callers asked meanwhile that the work is not done.
class TScopedCount {
public:
    explicit TScopedCount(int& count)
        : FCount(count)
    {
        ++FCount;
    }
    TScopedCount(const TScopedCount&) = delete;
    TScopedCount& operator=(const TScopedCount&) = delete;
    ~TScopedCount() { --FCount; }

private:
    int& FCount;
};
