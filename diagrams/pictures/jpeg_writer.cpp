/*
 * Turns a QImage into JPEG bytes in memory through libjpeg's C interface. EncodeJpeg converts the
 * pixels to packed RGB, hands them to Compress and copies the result into a string. A fatal
 * libjpeg error reaches Fail, which jumps back into Compress so that it can return false.
 */
#include "diagrams/pictures/jpeg_writer.h"

#include <QImage>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

// libjpeg ends the process on an error unless the handler jumps out.
struct TJpegErrors {
    // Must stay the first member: Fail casts the manager's address back to the whole struct.
    jpeg_error_mgr Manager;
    std::jmp_buf Exit;
};

void Fail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<TJpegErrors*>(info->err)->Exit, 1);
}

// Holds no objects with destructors between setjmp and longjmp.
bool Compress(const QImage& rgb, unsigned char** buffer, unsigned long* size)
{
    jpeg_compress_struct info {};
    TJpegErrors errors {};
    info.err = jpeg_std_error(&errors.Manager);
    errors.Manager.error_exit = Fail;
    if (setjmp(errors.Exit)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // QImage pads each row to a multiple of four bytes, so a row 5 pixels wide takes 16 bytes,
        // not 15. Asking for each row's address steps over the padding.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

std::string EncodeJpeg(const QImage& image)
{
    if (image.isNull())
        return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool done = Compress(rgb, &buffer, &size);
    std::string bytes
        = done && buffer ? std::string(reinterpret_cast<const char*>(buffer), size) : std::string();
    std::free(buffer);
    return bytes;
}
