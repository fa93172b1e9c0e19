#pragma once

#include "diagrams/views/stereotype_icons.h"

#include <cstdint>

// Stereotype icons decoded for the views: bitmaps through Qt's reader, Windows and enhanced
// metafiles through the project's own reader, drawn on white at their frame size. Icon files
// come from profiles and are untrusted: a file larger than MaxFileBytes or a picture wider or
// higher than MaxSide is refused (a metafile is scaled down to it instead), and a broken file
// gives no icon. The program installs one with SetStereotypeIconLoader at start-up.
class TQtStereotypeIconLoader : public PStereotypeIconLoader {
public:
    static constexpr int32_t MaxSide = 1024;
    static constexpr uintmax_t MaxFileBytes = 8u << 20;

    std::shared_ptr<const TGraphic> LoadIcon(const std::filesystem::path& file) override;
};
