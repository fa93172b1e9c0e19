#pragma once

#include <string>

namespace nuvrek {

// The two bars of an import: reading the files, then converting what was read. A text given
// with a position becomes the one text both bars show; an empty one keeps it.
class IImportProgress {
public:
    virtual ~IImportProgress() = default;
    virtual void SetImportingText(const std::string& text) = 0;
    virtual void ResetImporting() = 0;
    virtual void SetImportingProgress(double done, double total, const std::string& text) = 0;
    virtual void SetConvertingText(const std::string& text) = 0;
    virtual void ResetConverting() = 0;
    virtual void SetConvertingProgress(double done, double total, const std::string& text) = 0;
};

// Progress nobody watches.
class TSilentProgress final : public IImportProgress {
public:
    void SetImportingText(const std::string&) override { }
    void ResetImporting() override { }
    void SetImportingProgress(double, double, const std::string&) override { }
    void SetConvertingText(const std::string&) override { }
    void ResetConverting() override { }
    void SetConvertingProgress(double, double, const std::string&) override { }
};

// The position of a bar of range 0 to 100: the integer part of done * 100 / total.
inline int ProgressPosition(double done, double total)
{
    if (total <= 0)
        return 0;
    const double position = done * 100.0 / total;
    return position <= 0 ? 0 : position >= 100 ? 100 : static_cast<int>(position);
}

} // namespace nuvrek
