#pragma once

#include "platform/ui/clipboard_port.h"

#include <memory>
#include <string>

class QObject;

// The desktop's clipboard through Qt. A private format named "SOME_FORMAT" travels as the MIME
// type "application/x-some-format" carrying exactly the bytes put; a picture goes as
// "image/svg+xml" and "image/png" (the bitmap is left out above 32 million pixels). Qt's
// change signal, and the program becoming active again, report changes; a change made here
// is reported before SetContent returns, whether or not the platform says so itself.
// Needs the QGuiApplication; lives on its thread.
class TQtClipboard : public PClipboardPort {
public:
    TQtClipboard();
    ~TQtClipboard() override;
    TQtClipboard(const TQtClipboard&) = delete;
    TQtClipboard& operator=(const TQtClipboard&) = delete;

    static std::string MimeTypeOf(const std::string& formatName);

    bool RegisterFormat(const std::string& name) override;
    bool HasFormat(const std::string& name) override;
    std::string GetData(const std::string& name) override;
    void SetContent(const std::vector<TFormatData>& data, const TMetafile* picture) override;

private:
    void Report();

    // Owns the signal connections, so none outlives this object.
    std::unique_ptr<QObject> FContext;
    bool FReported = false;
};
