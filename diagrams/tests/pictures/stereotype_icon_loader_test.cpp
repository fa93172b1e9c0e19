/*
 * Icon files are written to a temporary folder and loaded through the Qt-based loader, which
 * returns a shared graphic or null. Bitmaps and both kinds of metafile are checked by size and by
 * single pixels, damaged or oversized files by the null they give. The last test installs the
 * loader for LoadStereotypeIcon and checks that repeated loads share one graphic.
 */
#include "diagrams/pictures/stereotype_icon_loader.h"
#include "platform/device/graphic.h"
#include "platform/files/file_io.h"
#include "platform/metafile/emf_writer.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/wmf_writer.h"
#include "platform/testing/temp_dir.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

class StereotypeIconLoaderTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path file = Dir.Path() / name;
        WriteFileAtomic(file, bytes);
        return file;
    }

    // Pixels lie row by row: in a graphic 6 wide, (5, 3) is index 3 * 6 + 5 = 23, the last of 24.
    static uint32_t Pixel(const TGraphic& graphic, int32_t x, int32_t y)
    {
        return graphic
            .Pixels()[static_cast<size_t>(y) * static_cast<size_t>(graphic.Width()) + static_cast<size_t>(x)];
    }

    static TMetafile Drawing(bool enhanced)
    {
        TMetafile metafile(40, 20, enhanced);
        TMetafileCanvas canvas(metafile);
        canvas.Brush().Color = clYellow;
        // The box leaves 5 units free around it, so (20, 10) falls inside and (1, 1) outside.
        canvas.Rectangle(5, 5, 35, 15);
        return metafile;
    }

    TempDir Dir;
    TQtStereotypeIconLoader Loader;
};

TEST_F(StereotypeIconLoaderTest, BitmapsThroughQt)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    // The upper-case extension checks that the loader ignores case when it picks a reader.
    const std::filesystem::path file = Dir.Path() / "red.BMP";
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "BMP"));
    const std::shared_ptr<const TGraphic> icon = Loader.LoadIcon(file);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Width(), 6);
    EXPECT_EQ(icon->Height(), 4);
    // The last pixel shows that the whole picture was decoded; alpha is the top byte, fully
    // opaque.
    EXPECT_EQ(Pixel(*icon, 5, 3), 0xFFFF0000u);
}

TEST_F(StereotypeIconLoaderTest, MetafilesThroughTheProjectsReader)
{
    for (const bool enhanced : { true, false }) {
        const TMetafile drawing = Drawing(enhanced);
        const std::filesystem::path file = Write(enhanced ? "box.emf" : "box.wmf",
            enhanced ? WriteEnhancedMetafile(drawing) : WriteWindowsMetafile(drawing));
        const std::shared_ptr<const TGraphic> icon = Loader.LoadIcon(file);
        ASSERT_NE(icon, nullptr) << file;
        EXPECT_EQ(icon->Width(), 40);
        EXPECT_EQ(icon->Height(), 20);
        EXPECT_EQ(Pixel(*icon, 20, 10), 0xFFFFFF00u) << "inside the yellow box";
        EXPECT_EQ(Pixel(*icon, 1, 1), 0xFFFFFFFFu) << "white around it";
    }
}

TEST_F(StereotypeIconLoaderTest, UntrustedFilesAreRefused)
{
    // The right first two letters are not enough; what follows must be a bitmap too.
    EXPECT_EQ(Loader.LoadIcon(Write("garbage.bmp", "BM not a bitmap at all")), nullptr);
    EXPECT_EQ(Loader.LoadIcon(Write("garbage.wmf", "not a metafile")), nullptr);
    EXPECT_EQ(Loader.LoadIcon(Write("picture.png", "whatever")), nullptr);
    EXPECT_EQ(Loader.LoadIcon(Dir.Path() / "missing.bmp"), nullptr);
    // A bitmap header claiming 5000 x 5000 is refused before decoding.
    std::string huge = "BM";
    // Twelve bytes after the letters complete the 14-byte file header.
    huge += std::string(12, '\0');
    // Numbers are stored low byte first: 5000, or 0x1388, becomes 88 13 00 00.
    const auto put = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            huge.push_back(static_cast<char>(v >> (8 * i)));
    };
    put(40);
    put(5000);
    put(5000);
    // One plane and 24 bits per pixel, then zeros up to the 40 bytes announced. The explicit
    // lengths keep the zero bytes in the strings.
    huge += std::string("\x01\x00\x18\x00", 4) + std::string(24, '\0');
    EXPECT_EQ(Loader.LoadIcon(Write("huge.bmp", huge)), nullptr);
    // So is a file beyond the size limit.
    const std::filesystem::path big = Write("big.emf", WriteEnhancedMetafile(Drawing(true)));
    // The file starts as a valid metafile and is lengthened to one byte over the limit, so its
    // size is what gets it refused.
    std::filesystem::resize_file(big, TQtStereotypeIconLoader::MaxFileBytes + 1);
    EXPECT_EQ(Loader.LoadIcon(big), nullptr);
}

TEST_F(StereotypeIconLoaderTest, ServesTheViewsCache)
{
    SetStereotypeIconLoader(&Loader);
    const std::filesystem::path file = Write("box.wmf", WriteWindowsMetafile(Drawing(false)));
    const std::shared_ptr<const TGraphic> first = LoadStereotypeIcon(file);
    ASSERT_NE(first, nullptr);
    // The same pointer means the second call was served without a new graphic.
    EXPECT_EQ(LoadStereotypeIcon(file), first);
    SetStereotypeIconLoader(nullptr);
    // Without a loader even a file loaded before gives null.
    EXPECT_EQ(LoadStereotypeIcon(file), nullptr);
}

} // namespace
