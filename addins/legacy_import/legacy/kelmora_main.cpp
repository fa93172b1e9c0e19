#include "addins/legacy_import/legacy/kelmora_main.h"

#include "addins/legacy_import/stream/class_registry.h"
#include "addins/legacy_import/stream/object_input_stream.h"
#include "addins/legacy_import/stream/object_pool.h"
#include "platform/rtl/exceptions.h"

#include <fstream>

namespace nuvrek {

namespace {

// Enough for any signature after any sensible run of leading blanks.
constexpr std::size_t kSignatureBytes = 64 * 1024;

} // namespace

std::string ReadFileBytes(const std::filesystem::path& fileName, std::size_t limit)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        throw EInOutError("Cannot open file \"" + fileName.string() + "\"");
    std::string bytes(limit, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(limit));
    if (file.bad())
        throw EInOutError("Cannot read file \"" + fileName.string() + "\"");
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

bool PKelmoraMain::ExamineFile(const std::filesystem::path& fileName)
{
    try {
        PObjectPool pool;
        PObjectStringInputStream stream(
            DecodeLegacyText(ReadFileBytes(fileName, kSignatureBytes)), LegacyClasses(), pool);
        FSignature = stream.ReadToken();
        FFileKind = DetectFileKind(FSignature);
        return true;
    } catch (const Exception& e) {
        FErrorText = e.Message();
        return false;
    }
}

} // namespace nuvrek
