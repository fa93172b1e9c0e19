#pragma once

#include <functional>
#include <string>
#include <vector>

class TMetafile;

// The system clipboard for code that must not depend on a widget toolkit. The program
// installs a port over the desktop's clipboard; tests an in-memory one.
// - Private formats are known by name once registered; their data are bytes, put and read
//   back exactly, of their own size: a reader never relies on a terminator being there.
// - Whatever is on the clipboard comes from any program: callers treat it as untrusted.
// - A picture may go with the data, so that other programs can paste what was copied.
class PClipboardPort {
public:
    struct TFormatData {
        std::string Format;
        std::string Data;
    };

    virtual ~PClipboardPort() = default;

    // False when the format cannot be made known.
    virtual bool RegisterFormat(const std::string& name) = 0;
    // Whether the clipboard offers the format now; raises when the clipboard cannot be asked.
    virtual bool HasFormat(const std::string& name) = 0;
    // The bytes under the format, empty when it offers none; raises when they cannot be read.
    virtual std::string GetData(const std::string& name) = 0;
    // Empties the clipboard and puts the data, and the picture when there is one (not kept),
    // on it; raises when it cannot.
    virtual void SetContent(const std::vector<TFormatData>& data, const TMetafile* picture) = 0;

    // The content may have changed, through this program or another (also when this program
    // becomes active again, since some desktops report changes only to the active program).
    std::function<void()> OnChanged;

protected:
    void Changed()
    {
        if (OnChanged)
            OnChanged();
    }
};
