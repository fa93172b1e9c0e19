#pragma once

#include "platform/ui/clipboard_port.h"

#include <map>
#include <set>
#include <string>

// A clipboard for tests, in memory: what was put, the size of the picture that went with it,
// and switches that make registration or every query fail. ForeignCopy plays another program
// taking the clipboard.
class TMemoryClipboard : public PClipboardPort {
public:
    bool RegisterFormat(const std::string& name) override;
    bool HasFormat(const std::string& name) override;
    std::string GetData(const std::string& name) override;
    void SetContent(const std::vector<TFormatData>& data, const TMetafile* picture) override;

    // Replaces the content by data in any formats, without a picture, and reports the change.
    void ForeignCopy(std::map<std::string, std::string> content);

    std::set<std::string> Registered;
    std::map<std::string, std::string> Content;
    bool HasPicture = false;
    int PictureWidth = 0;
    int PictureHeight = 0;
    int SetCount = 0;
    bool FailRegistration = false;
    bool FailQueries = false;
};
