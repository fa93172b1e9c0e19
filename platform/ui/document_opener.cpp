#include "platform/ui/document_opener.h"

#include <cstdio>
#include <system_error>

namespace {
PDocumentOpener* GOpener = nullptr;
}

PDocumentOpener* GetDocumentOpener()
{
    return GOpener;
}

void SetDocumentOpener(PDocumentOpener* opener)
{
    GOpener = opener;
}

bool OpenDocument(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return false;
    }
    if (!GOpener) {
        std::fprintf(stderr, "No desktop to open %s\n", file.c_str());
        return false;
    }
    return GOpener->OpenDocument(file);
}
