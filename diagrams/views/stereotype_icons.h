#pragma once

#include <filesystem>
#include <memory>

class TGraphic;

// Stereotype icons come from files named by profiles: untrusted input that a loader of the
// GUI layer decodes. The views ask through this port and keep what they get in a cache.
class PStereotypeIconLoader {
public:
    virtual ~PStereotypeIconLoader() = default;
    // The picture of a ".bmp", ".wmf" or ".emf" file; nil when it cannot be read or is too big.
    virtual std::shared_ptr<const TGraphic> LoadIcon(const std::filesystem::path& file) = 0;
};

// Not owned; nil (the start) loads no icons at all.
void SetStereotypeIconLoader(PStereotypeIconLoader* loader);

// The icon of the file, loaded once per path and modification time; nil when the file is
// missing, has another extension than .bmp, .wmf or .emf (any letter case) or fails to load.
std::shared_ptr<const TGraphic> LoadStereotypeIcon(const std::filesystem::path& file);
// Forgets every cached icon.
void ClearStereotypeIconCache();
