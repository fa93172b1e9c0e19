#pragma once

// While it lives, no file of the process grows past `bytes`: a full disk on demand, for root
// too (SIGXFSZ is ignored, so a write past the limit fails).
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(unsigned long bytes);
    ~TFileSizeLimit();
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    unsigned long FOldLimit = 0;
    void (*FOldHandler)(int) = nullptr;
};
