/*
 * Loads stereotype icons through a replaceable loader and keeps the results in one static cache,
 * keyed by path and checked against the file's write time. Icons are handed out as shared
 * pointers, so those still held survive a clearing of the cache.
 */
#include "diagrams/views/stereotype_icons.h"

#include "platform/device/graphic.h"
#include "platform/rtl/strings.h"

#include <exception>
#include <map>
#include <system_error>

namespace {

struct CachedIcon {
    std::filesystem::file_time_type Time;
    std::shared_ptr<const TGraphic> Icon;
};

PStereotypeIconLoader*& Loader()
{
    static PStereotypeIconLoader* loader = nullptr;
    return loader;
}

std::map<std::filesystem::path, CachedIcon>& Cache()
{
    static std::map<std::filesystem::path, CachedIcon> cache;
    return cache;
}

} // namespace

// The loader is kept as a plain pointer and not deleted here, so it must outlive its use. The
// cache is cleared because its entries, null ones included, came from the former loader.
void SetStereotypeIconLoader(PStereotypeIconLoader* loader)
{
    Loader() = loader;
    ClearStereotypeIconCache();
}

std::shared_ptr<const TGraphic> LoadStereotypeIcon(const std::filesystem::path& file)
{
    const std::string extension = LowerCase(file.extension().string());
    if (!Loader() || (extension != ".bmp" && extension != ".wmf" && extension != ".emf"))
        return nullptr;
    std::error_code error;
    const auto time = std::filesystem::last_write_time(file, error);
    if (error || !std::filesystem::is_regular_file(file, error)) {
        // Without its entry, a file that disappears and returns is read again even if its time is
        // the same.
        Cache().erase(file);
        return nullptr;
    }
    // A changed file is read again; an unchanged one, or one that failed, is not.
    const auto cached = Cache().find(file);
    if (cached != Cache().end() && cached->second.Time == time)
        return cached->second.Icon;
    std::shared_ptr<const TGraphic> icon;
    try {
        icon = Loader()->LoadIcon(file);
    } catch (const std::exception&) {
        // A broken icon file leaves the view with its label, without a message.
    }
    // An empty graphic counts as a failed load, and the null is cached with the file's time.
    if (icon && icon->Empty())
        icon = nullptr;
    Cache()[file] = { time, icon };
    return icon;
}

void ClearStereotypeIconCache()
{
    Cache().clear();
}
