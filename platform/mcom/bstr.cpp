#include "platform/mcom/bstr.h"

#include "platform/rtl/text_codecs.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

namespace {

// The length prefix is a byte count in 32 bits; the NUL after the text is not counted.
constexpr size_t kPrefix = sizeof(uint32_t);
constexpr UINT kMaxLength = (std::numeric_limits<uint32_t>::max() - kPrefix - sizeof(OLECHAR)) / 2;

uint32_t* Prefix(BSTR text)
{
    return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(text) - kPrefix);
}

// Short texts come and go by the hundred thousand (a member's result, freed by its caller at
// once): each thread keeps a few freed blocks of each short size for the next ones instead of
// going through the heap for every text. A short block's size is rounded up to its class, so
// any of them may also go back to the heap. A kept block is poisoned for the address sanitizer,
// so that a use after free is still found.
// Texts of class c hold up to 8c + 7 units and the NUL.
constexpr UINT kClassCount = 8;
constexpr UINT kClassUnits = 8;
constexpr unsigned kKeptPerClass = 16;

struct TFreeBlock {
    TFreeBlock* Next;
};

struct TThreadBlocks {
    enum class TState : unsigned char { Unused, Open, Closed };
    TFreeBlock* Kept[kClassCount];
    unsigned char Count[kClassCount];
    TState State;
};

// Plain data, so that reading it costs no guard nor a call (the library is loaded with the
// program, where the thread's data lies at a fixed offset).
[[gnu::tls_model("initial-exec")]] thread_local TThreadBlocks tBlocks {};

size_t ClassBytes(UINT cls)
{
    return kPrefix + (cls + 1) * kClassUnits * sizeof(OLECHAR);
}

// Gives the thread's kept blocks back to the heap when it ends; blocks freed after that (by
// other data of the thread ending) go straight to the heap.
struct TThreadBlocksRelease {
    ~TThreadBlocksRelease()
    {
        tBlocks.State = TThreadBlocks::TState::Closed;
        for (UINT cls = 0; cls < kClassCount; ++cls)
            while (TFreeBlock* block = tBlocks.Kept[cls]) {
                ASAN_UNPOISON_MEMORY_REGION(block, ClassBytes(cls));
                tBlocks.Kept[cls] = block->Next;
                std::free(block);
            }
    }
};

[[gnu::always_inline]] inline BSTR Allocate(UINT length)
{
    if (length > kMaxLength)
        return nullptr;
    const size_t bytes = size_t { length } * sizeof(OLECHAR);
    void* block;
    const UINT cls = length / kClassUnits;
    if (cls < kClassCount) {
        block = tBlocks.Kept[cls];
        if (block) {
            ASAN_UNPOISON_MEMORY_REGION(block, ClassBytes(cls));
            tBlocks.Kept[cls] = static_cast<TFreeBlock*>(block)->Next;
            --tBlocks.Count[cls];
        } else {
            block = std::malloc(ClassBytes(cls));
        }
    } else {
        block = std::malloc(kPrefix + bytes + sizeof(OLECHAR));
    }
    if (!block)
        return nullptr;
    *static_cast<uint32_t*>(block) = static_cast<uint32_t>(bytes);
    auto* text = reinterpret_cast<BSTR>(static_cast<char*>(block) + kPrefix);
    text[length] = 0;
    return text;
}

void KeepBlock(void* block, UINT cls)
{
    auto* kept = static_cast<TFreeBlock*>(block);
    kept->Next = tBlocks.Kept[cls];
    ASAN_POISON_MEMORY_REGION(block, ClassBytes(cls));
    tBlocks.Kept[cls] = kept;
    ++tBlocks.Count[cls];
}

// Out of the way of the common path: the first block a thread keeps, and blocks freed once
// the thread's kept blocks were let go of.
[[gnu::noinline]] void KeepFirstOrFree(void* block, UINT cls)
{
    if (tBlocks.State == TThreadBlocks::TState::Closed) {
        std::free(block);
        return;
    }
    tBlocks.State = TThreadBlocks::TState::Open;
    thread_local TThreadBlocksRelease release;
    (void)release;
    KeepBlock(block, cls);
}

void FreeText(BSTR text)
{
    void* block = Prefix(text);
    const UINT cls = *Prefix(text) / sizeof(OLECHAR) / kClassUnits;
    if (cls < kClassCount && tBlocks.Count[cls] < kKeptPerClass) {
        if (tBlocks.State != TThreadBlocks::TState::Open)
            return KeepFirstOrFree(block, cls);
        return KeepBlock(block, cls);
    }
    std::free(block);
}

#if defined(__SSE2__)
// Whether the bytes at `bytes` (sixteen, eight or four) are ASCII; when they are, they are
// widened into `out`.
inline bool WidenSixteen(const char* bytes, OLECHAR* out)
{
    const __m128i narrow = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    if (_mm_movemask_epi8(narrow) != 0)
        return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(narrow, _mm_setzero_si128()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(narrow, _mm_setzero_si128()));
    return true;
}

inline bool WidenEight(const char* bytes, OLECHAR* out)
{
    const __m128i narrow = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes));
    if ((_mm_movemask_epi8(narrow) & 0xFF) != 0)
        return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(narrow, _mm_setzero_si128()));
    return true;
}

inline bool WidenFour(const char* bytes, OLECHAR* out)
{
    int four;
    std::memcpy(&four, bytes, sizeof(four));
    const __m128i narrow = _mm_cvtsi32_si128(four);
    if ((_mm_movemask_epi8(narrow) & 0xF) != 0)
        return false;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(narrow, _mm_setzero_si128()));
    return true;
}
#endif

// Widens the leading ASCII bytes of `text` into `out`, which has room for all of them, and
// answers how many there were.
size_t WidenAscii(std::string_view text, OLECHAR* out)
{
    const char* bytes = text.data();
    const size_t size = text.size();
    size_t ascii = 0;
#if defined(__SSE2__)
    // As NarrowAscii: whole steps, the last one overlapping the step before.
    if (size >= 16) {
        for (; ascii + 16 <= size; ascii += 16)
            if (!WidenSixteen(bytes + ascii, out + ascii))
                break;
        if (ascii == size || (ascii + 16 > size && WidenSixteen(bytes + size - 16, out + size - 16)))
            return size;
    } else if (size >= 8) {
        if (WidenEight(bytes, out)) {
            ascii = 8;
            if (WidenEight(bytes + size - 8, out + size - 8))
                return size;
        }
    } else if (size >= 4) {
        if (WidenFour(bytes, out)) {
            ascii = 4;
            if (WidenFour(bytes + size - 4, out + size - 4))
                return size;
        }
    }
#endif
    for (; ascii < size && static_cast<unsigned char>(bytes[ascii]) < 0x80; ++ascii)
        out[ascii] = static_cast<OLECHAR>(bytes[ascii]);
    return ascii;
}

// Texts that are not ASCII, apart from the common path.
[[gnu::noinline]] BSTR ConvertToBstr(std::string_view text)
{
    const std::u16string wide = Utf8ToUtf16(text);
    if (wide.size() > kMaxLength)
        return nullptr;
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

} // namespace

BSTR SysAllocString(const OLECHAR* text)
{
    if (!text)
        return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(std::char_traits<OLECHAR>::length(text)));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    BSTR result = Allocate(length);
    if (result) {
        if (text)
            std::memcpy(result, text, size_t { length } * sizeof(OLECHAR));
        else
            std::memset(result, 0, size_t { length } * sizeof(OLECHAR));
    }
    return result;
}

void SysFreeString(BSTR text)
{
    if (text)
        FreeText(text);
}

UINT SysStringLen(BSTR text)
{
    return text ? *Prefix(text) / sizeof(OLECHAR) : 0;
}

UINT SysStringByteLen(BSTR text)
{
    return text ? *Prefix(text) : 0;
}

bool SysReAllocStringLen(BSTR* text, const OLECHAR* source, UINT length)
{
    BSTR copy = SysAllocStringLen(source, length);
    if (!copy)
        return false;
    SysFreeString(*text);
    *text = copy;
    return true;
}

BSTR Utf8ToBstr(std::string_view text)
{
    // ASCII, most texts, goes straight into the one allocation.
    if (text.size() <= kMaxLength) {
        BSTR result = Allocate(static_cast<UINT>(text.size()));
        if (!result)
            return nullptr;
        if (WidenAscii(text, result) == text.size())
            return result;
        SysFreeString(result);
    }
    return ConvertToBstr(text);
}

std::string BstrToUtf8(BSTR text)
{
    const std::u16string_view view = BstrView(text);
    std::string result(view.size(), '\0');
    if (NarrowAscii(view, result.data()) == view.size())
        return result;
    return Utf16ToUtf8(view);
}
