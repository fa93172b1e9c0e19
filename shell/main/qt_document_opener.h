#pragma once

#include "platform/ui/document_opener.h"

// Hands files to the desktop (its default application for the file's kind), installed at
// start-up; no command line is ever built.
class TQtDocumentOpener : public PDocumentOpener {
public:
    bool OpenDocument(const std::filesystem::path& file) override;
};
