#pragma once

#include "platform/ui/document_opener.h"

// Hands files (to the default application for their kind) and addresses (to the browser) to the
// desktop; installed at start-up. No command line is ever built.
class TQtDocumentOpener : public PDocumentOpener {
public:
    bool OpenDocument(const std::filesystem::path& file) override;
    bool OpenAddress(const std::string& address) override;
};
