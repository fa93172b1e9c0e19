/*
 * Builds and writes out a tree of XML elements with attributes whose nodes and texts lie in one
 * arena owned by the root. Children and attributes hang in rings reached from the last node, so
 * appending is quick and a walk starts at the first. An attribute keeps a single value in its node
 * or as a pointer and length, and moves to a linked list, later indexed by a hash set, as distinct
 * values are added. Writing goes depth first through one shared buffer that copies a value first,
 * then checks it for characters to escape, and can hand finished text to a callback between
 * children.
 */
#include "addins/xmi/export/xmi_element.h"

#include "addins/xmi/xmi/xmi_text.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <stdexcept>
#include <unordered_set>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace hulvern {

namespace MC = MORVANE::Client;

namespace {

// The bytes a value may hold to go over as it is: printable ASCII but the markup characters.
constexpr std::array<bool, 256> kPlainValueBytes = [] {
    std::array<bool, 256> plain {};
    // Covers 0x20 to 0x7E; control characters, DEL and the bytes from 0x80 stay false.
    for (int c = 0x20; c < 0x7F; ++c)
        plain[static_cast<size_t>(c)] = c != '&' && c != '<' && c != '>' && c != '"';
    return plain;
}();

// Most values need no escaping: they go over as they are. Anything beyond printable ASCII may
// hold what XML cannot carry and is looked at closely.
void AppendValue(std::string& out, std::string_view value)
{
    // Nothing is appended until the whole value has been looked at, so one odd byte sends it over
    // in full, with no plain start written twice.
    for (const char c : value) {
        if (!kPlainValueBytes[static_cast<unsigned char>(c)]) {
            out += PUtility::EncodeXmlText(value);
            return;
        }
    }
    out += value;
}

} // namespace

// A short name is not copied: FName points at the caller's bytes, which must live as long as the
// attribute. The cast may cut a long name's length, but the body then sets the field anew.
PXMIAttribute::PXMIAttribute(PXMIArena& arena, std::string_view name)
    : FName(name.data())
    , FNameLength(static_cast<uint16_t>(name.size()))
{
    if (name.size() >= kLongName) {
        // Behind its length, as no node has room for it.
        const size_t length = name.size();
        auto* place = static_cast<char*>(arena.Allocate(sizeof length + length, alignof(size_t)));
        std::memcpy(place, &length, sizeof length);
        std::memcpy(place + sizeof length, name.data(), length);
        FName = place + sizeof length;
        // The field is now a mark, not the length; the true length lies just before the text.
        FNameLength = kLongName;
    }
}

// The view may point into the node itself, so it holds only until the value changes.
std::string_view PXMIAttribute::First() const
{
    switch (FKind) {
    case kInline:
        return { FValue, FInlineLength };
    case kText: {
        const char* text = nullptr;
        uint32_t length = 0;
        // Pointer and length are packed into FValue as SetKeptValue lays them down; memcpy reads
        // them whatever the alignment of the bytes.
        std::memcpy(&text, FValue, sizeof text);
        std::memcpy(&length, FValue + sizeof text, sizeof length);
        return { text, length };
    }
    case kMore:
        return More()->First;
    default:
        return {};
    }
}

int PXMIAttribute::GetValueCount() const
{
    switch (FKind) {
    case kNoValue:
        return 0;
    case kMore:
        return static_cast<int>(More()->Count);
    default:
        return 1;
    }
}

std::string_view PXMIAttribute::GetValueAt(int index) const
{
    if (index < 0 || index >= GetValueCount())
        throw std::out_of_range("PXMIAttribute::GetValueAt");
    if (index == 0)
        return First();
    // An index of 1 or more that passed the range check means the kind is kMore, as the other
    // kinds count at most one value.
    const TMore* more = More()->FirstMore;
    // FirstMore is index 1, so index 1 takes no step and index 3 takes two.
    while (--index > 0)
        more = more->Next;
    return more->Value;
}

// Its memory is the arena's, let go of with it: nothing is destroyed one by one.
struct PXMIAttribute::TIndex {
    struct THash {
        // The set needs texts that TSame calls equal to hash alike, so the case of ASCII letters
        // is folded away: "Ab" and "aB" both hash as "AB".
        size_t operator()(std::string_view text) const
        {
            size_t hash = 14695981039346656037ull;
            for (const char c : text) {
                hash ^= static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
                hash *= 1099511628211ull;
            }
            return hash;
        }
    };
    struct TSame {
        bool operator()(std::string_view a, std::string_view b) const { return SameText(a, b); }
    };
    explicit TIndex(PXMIArena& arena)
        : Values(&arena)
    {
    }
    // The views point at texts the attribute already keeps in the arena; the set copies no text.
    std::pmr::unordered_set<std::string_view, THash, TSame> Values;
};

// Expects kind kMore and a value already linked and counted.
void PXMIAttribute::Index(std::string_view value)
{
    TMoreValues& more = *More();
    if (more.Index) {
        more.Index->Values.insert(value);
        return;
    }
    // Few values are compared one by one.
    constexpr size_t kIndexFrom = 16;
    // With 15 values nothing is built; the 16th builds the set from the whole list, which already
    // holds the new value.
    if (more.Count < kIndexFrom)
        return;
    PXMIArena& arena = Arena();
    more.Index = new (arena.Allocate(sizeof(TIndex), alignof(TIndex))) TIndex(arena);
    more.Index->Values.insert(more.First);
    for (const TMore* next = more.FirstMore; next; next = next->Next)
        more.Index->Values.insert(next->Value);
}

// Keeps the values distinct under SameText and in the order added. A repeated value is dropped, so
// the spelling that came first stays.
void PXMIAttribute::AddValue(std::string_view value)
{
    if (FKind == kNoValue) {
        SetValue(value);
        return;
    }
    TMoreValues* more = FKind == kMore ? More() : nullptr;
    if (more && more->Index) {
        // Once the set exists it answers for all values, the first included, and the list need not
        // be walked.
        if (more->Index->Values.contains(value))
            return;
    } else {
        if (SameText(First(), value))
            return;
        for (const TMore* next = more ? more->FirstMore : nullptr; next; next = next->Next)
            if (SameText(next->Value, value))
                return;
    }
    PXMIArena& arena = Arena();
    // Copied before the node changes: `value` may lie in it.
    auto* added = new (arena.Allocate(sizeof(TMore), alignof(TMore))) TMore { nullptr, arena.Keep(value) };
    if (!more) {
        // A first value in the node moves to the arena; one there already stays.
        const std::string_view first = FKind == kInline ? arena.Keep(First()) : First();
        more = new (arena.Allocate(sizeof(TMoreValues), alignof(TMoreValues)))
            TMoreValues { first, 1, nullptr, nullptr, nullptr };
        // Overwrites the bytes that held the first value or its pointer, so `first` has to be
        // taken before this.
        std::memcpy(FValue, &more, sizeof more);
        FKind = kMore;
    }
    if (more->LastMore)
        more->LastMore->Next = added;
    else
        more->FirstMore = added;
    more->LastMore = added;
    ++more->Count;
    // Comes after linking and counting, because Index decides by the count and builds from the
    // list.
    Index(added->Value);
}

// Replaces whatever the attribute held. Earlier texts, list nodes and index stay in the arena
// unused until it lets go of its memory.
void PXMIAttribute::SetKeptValue(std::string_view value)
{
    PXMIArena& arena = Arena();
    const std::string_view kept = arena.Keep(value);
    // The node has room for a 32-bit length only. A longer text goes into a TMoreValues with a
    // count of 1, whose view carries the full length.
    if (kept.size() <= UINT32_MAX) {
        const char* text = kept.data();
        const auto length = static_cast<uint32_t>(kept.size());
        std::memcpy(FValue, &text, sizeof text);
        std::memcpy(FValue + sizeof text, &length, sizeof length);
        FKind = kText;
        return;
    }
    auto* more = new (arena.Allocate(sizeof(TMoreValues), alignof(TMoreValues)))
        TMoreValues { kept, 1, nullptr, nullptr, nullptr };
    std::memcpy(FValue, &more, sizeof more);
    FKind = kMore;
}

std::string PXMIAttribute::ToText() const
{
    std::string text;
    AppendText(text);
    // AppendText starts with a blank, which is cut off here. An attribute without a value gives an
    // empty text, on which substr(1) would throw.
    return text.empty() ? text : text.substr(1);
}

// Several values share one pair of quotes, parted by blanks: name n with values a and b gives n="a
// b" after a leading blank. Without a value nothing is written, not even the name.
void PXMIAttribute::AppendText(std::string& out) const
{
    if (FKind == kNoValue)
        return;
    out += ' ';
    out += GetName();
    out += "=\"";
    AppendValue(out, FKind == kInline ? std::string_view(FValue, FInlineLength) : First());
    if (FKind == kMore) {
        for (const TMore* more = More()->FirstMore; more; more = more->Next) {
            out += ' ';
            AppendValue(out, more->Value);
        }
    }
    out += '"';
}

PXMIElement::PXMIElement(std::string_view tag, std::string_view xmiId, MC::Element modelElement)
    : ModelElement(std::move(modelElement))
    , FArena(new PXMIArena)
    , FOwnsArena(1)
{
    // Made one by one: an exception leaves no arena behind.
    try {
        FTag = FArena->KeepOnce(tag);
        FXmiId = FArena->KeepCounted(xmiId);
        if (ModelElement)
            FModelGuid = FArena->KeepCounted(ModelElement.GetGuid());
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the arena has to
        // be freed here.
        delete FArena;
        throw;
    }
}

// Uses an arena that belongs to someone else, which must outlive the element. The guid comes from
// the caller, so the model element is not asked for it here.
PXMIElement::PXMIElement(PXMIArena* arena, std::string_view tag, std::string_view xmiId,
    MC::Element modelElement, std::string_view modelGuid)
    : ModelElement(std::move(modelElement))
    , FArena(arena)
    , FTag(arena->KeepOnce(tag))
    , FXmiId(arena->KeepCounted(xmiId))
    , FModelGuid(arena->KeepCounted(modelGuid))
{
}

PXMIElement::~PXMIElement()
{
    // The children and attributes lie in the arena, which lets go of their memory; the
    // children's model handles are let go of here.
    PXMIElement* child = GetFirstChild();
    // Counted rather than run to a null, since the siblings form a ring.
    for (uint32_t i = 0; i < FChildCount; ++i) {
        // Read before the child is destroyed, as its members may not be touched afterwards.
        PXMIElement* next = child->FNextSibling;
        child->~PXMIElement();
        child = next;
    }
    // Comes last because the children just destroyed lie in this arena.
    if (FOwnsArena)
        delete FArena;
}

// Walks from the first attribute, so going through all by index takes quadratic time. An index
// outside the count throws, as it does for GetChildAt.
PXMIAttribute* PXMIElement::GetAttributeAt(int index) const
{
    if (index < 0 || static_cast<uint32_t>(index) >= FAttributeCount)
        throw std::out_of_range("PXMIElement::GetAttributeAt");
    PXMIAttribute* attribute = FirstAttribute();
    while (index-- > 0)
        attribute = attribute->FNext;
    return attribute;
}

PXMIElement* PXMIElement::GetChildAt(int index) const
{
    if (index < 0 || static_cast<uint32_t>(index) >= FChildCount)
        throw std::out_of_range("PXMIElement::GetChildAt");
    PXMIElement* child = GetFirstChild();
    while (index-- > 0)
        child = child->FNextSibling;
    return child;
}

// FLastChild's next sibling is the first child. With A and B linked, B leads to A; adding C makes
// C lead to A, B lead to C, and C the last.
void PXMIElement::Link(PXMIElement* child)
{
    child->Parent = this;
    if (FLastChild) {
        // The first child is reachable only through the old last one, so it is taken over before
        // that link is changed.
        child->FNextSibling = FLastChild->FNextSibling;
        FLastChild->FNextSibling = child;
    } else {
        child->FNextSibling = child;
    }
    FLastChild = child;
    ++FChildCount;
}

PXMIAttribute* PXMIElement::AddAttribute(std::string_view name)
{
    return AddKeptAttribute(FArena->Keep(name));
}

// Takes the name without copying a short one, so its bytes must outlive the element. Names are not
// compared: adding one twice gives two attributes, of which FindAttribute returns the first.
PXMIAttribute* PXMIElement::AddKeptAttribute(std::string_view name)
{
    void* place = FArena->Allocate(sizeof(PXMIAttribute), alignof(PXMIAttribute));
    auto* attribute = new (place) PXMIAttribute(*FArena, name);
    if (FLastAttribute) {
        attribute->FNext = FLastAttribute->FNext;
        FLastAttribute->FNext = attribute;
    } else {
        attribute->FNext = attribute;
    }
    FLastAttribute = attribute;
    ++FAttributeCount;
    return attribute;
}

PXMIAttribute* PXMIElement::FindAttribute(std::string_view name) const
{
    PXMIAttribute* const last = FLastAttribute;
    if (!last)
        return nullptr;
    // Starting at the last and stepping before each comparison visits the attributes in order and
    // ends once the last was compared.
    PXMIAttribute* attribute = last;
    if (name.size() >= PXMIAttribute::kLongName) {
        do {
            attribute = attribute->FNext;
            if (attribute->GetName() == name)
                return attribute;
        } while (attribute != last);
        return nullptr;
    }
    // A shorter name is compared by the length in the node first.
    do {
        attribute = attribute->FNext;
        // A long name in the node shows here with the length kLongName, so it can never equal the
        // shorter name sought.
        if (std::string_view(attribute->FName, attribute->FNameLength) == name)
            return attribute;
    } while (attribute != last);
    return nullptr;
}

// Looks at direct children only and returns the first match in order. Without children the count
// is 0 and the null pointer is not followed.
PXMIElement* PXMIElement::FindChild(std::string_view tag) const
{
    PXMIElement* child = FLastChild;
    for (uint32_t i = 0; i < FChildCount; ++i) {
        child = child->FNextSibling;
        if (child->GetTag() == tag)
            return child;
    }
    return nullptr;
}

// Depth first, the element before its children. One without a model element never matches, not
// even an empty guid, but its children are still searched.
PXMIElement* PXMIElement::FindByModelElement(std::string_view guid)
{
    if (ModelElement && GetModelGuid() == guid)
        return this;
    PXMIElement* child = FLastChild;
    for (uint32_t i = 0; i < FChildCount; ++i) {
        child = child->FNextSibling;
        if (PXMIElement* found = child->FindByModelElement(guid))
            return found;
    }
    return nullptr;
}

// Collects text in a buffer before it goes to the string. A caller asks for Room, writes there and
// reports the end through Wrote; bytes not reported are not kept. The next Room or Append may
// flush and move the place, so an older pointer must not be used after it.
class PXMITextOut {
public:
    explicit PXMITextOut(std::string& out)
        : FOut(out)
    {
    }
    PXMITextOut(const PXMITextOut&) = delete;
    PXMITextOut& operator=(const PXMITextOut&) = delete;
    // What was written goes to the text, also when an exception leaves.
    ~PXMITextOut() { Flush(); }

    // A place for `bytes` more, and 16 beyond them that may be read.
    char* Room(size_t bytes)
    {
        if (static_cast<size_t>(FEnd - FAt) < bytes + kOver)
            MakeRoom(bytes + kOver);
        return FAt;
    }
    void Wrote(char* end) { FAt = end; }
    void Append(std::string_view text)
    {
        char* at = Room(text.size());
        if (!text.empty())
            std::memcpy(at, text.data(), text.size());
        FAt = at + text.size();
    }
    // Counts the string and the buffer together, so it falls back once a caller has emptied the
    // string.
    size_t Size() const { return FOut.size() + static_cast<size_t>(FAt - FBegin); }
    // The text written so far, for the caller to take (and empty).
    std::string& Flush()
    {
        FOut.append(FBegin, FAt);
        FAt = FBegin;
        return FOut;
    }

private:
    static constexpr size_t kOver = 16;
    void MakeRoom(size_t bytes)
    {
        // Flushing first makes the whole buffer free, which is mostly enough, and leaves nothing
        // to carry over if the buffer is replaced.
        Flush();
        if (static_cast<size_t>(FEnd - FBegin) >= bytes)
            return;
        // A value longer than the buffer: one of its size.
        FLarge = std::make_unique<char[]>(bytes);
        // From here on the larger buffer serves all further text; FBuffer is not returned to.
        FBegin = FAt = FLarge.get();
        FEnd = FBegin + bytes;
    }

    std::string& FOut;
    // Lies in the one object that ToText makes and WriteText passes down, so the depth of the tree
    // does not multiply it.
    char FBuffer[32768];
    std::unique_ptr<char[]> FLarge;
    char* FBegin = FBuffer;
    char* FAt = FBuffer;
    char* FEnd = FBuffer + sizeof FBuffer;
};

namespace {

// `text` at `at`; the place after it.
char* Put(char* at, std::string_view text)
{
    // An empty view may have a null pointer, which memcpy must not be given even for no bytes.
    if (!text.empty())
        std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// Whether the `n` bytes at `text` go over as they are (printable ASCII but the markup
// characters). Up to 15 bytes past them may be read.
bool IsPlainValue(const char* text, size_t n)
{
#ifdef __SSE2__
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i del = _mm_set1_epi8(0x7F);
    const __m128i amp = _mm_set1_epi8('&');
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i gt = _mm_set1_epi8('>');
    const __m128i quote = _mm_set1_epi8('"');
    for (size_t i = 0; i < n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        // Compared as signed bytes, below the space also holds everything from 0x80.
        __m128i odd = _mm_or_si128(_mm_cmplt_epi8(x, space), _mm_cmpeq_epi8(x, del));
        odd = _mm_or_si128(odd, _mm_or_si128(_mm_cmpeq_epi8(x, amp), _mm_cmpeq_epi8(x, lt)));
        odd = _mm_or_si128(odd, _mm_or_si128(_mm_cmpeq_epi8(x, gt), _mm_cmpeq_epi8(x, quote)));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(odd));
        // The last load may reach past the value, and what lies there must not count. With n = 20
        // the second round has 4 bytes left and keeps the lowest 4 bits of the mask.
        if (n - i < 16)
            mask &= (1u << (n - i)) - 1;
        if (mask)
            return false;
    }
    return true;
#else
    for (size_t i = 0; i < n; ++i)
        if (!kPlainValueBytes[static_cast<unsigned char>(text[i])])
            return false;
    return true;
#endif
}

// A value that must be escaped, in place of its copy at `at`.
[[gnu::noinline]] char* WriteEscapedValue(PXMITextOut& out, char* at, std::string_view value)
{
    // `at` is where the unescaped copy begins, so reporting it as the end drops that copy and the
    // escaped text takes its place.
    out.Wrote(at);
    const std::string escaped = PUtility::EncodeXmlText(value);
    out.Append(escaped);
    // Room again for what follows the value: the closing quote or the next value's blank.
    return out.Room(2);
}

// A value into the text: copied, then looked at where it lies; escaped where it must be.
inline char* WriteValue(PXMITextOut& out, char* at, std::string_view value)
{
    if (value.size() <= 16)
        XMICopyShort(at, value);
    else
        std::memcpy(at, value.data(), value.size());
    // The copy is checked, not the source: reading up to 15 bytes past the end is allowed in the
    // buffer, while the source may end there.
    if (IsPlainValue(at, value.size())) [[likely]]
        return at + value.size();
    return WriteEscapedValue(out, at, value);
}

} // namespace

void PXMIElement::WriteAttributes(PXMITextOut& out) const
{
    const PXMIAttribute* const last = FLastAttribute;
    const PXMIAttribute* attribute = last;
    if (!last)
        return;
    do {
        attribute = attribute->FNext;
        if (attribute->FKind == PXMIAttribute::kNoValue)
            continue;
        const std::string_view name = attribute->GetName();
        const std::string_view first = attribute->FKind == PXMIAttribute::kInline
            ? std::string_view(attribute->FValue, attribute->FInlineLength)
            : attribute->First();
        // The 4 are the blank, the equals sign and the two quotes.
        char* at = out.Room(name.size() + first.size() + 4);
        *at++ = ' ';
        at = Put(at, name);
        *at++ = '=';
        *at++ = '"';
        at = WriteValue(out, at, first);
        if (attribute->FKind == PXMIAttribute::kMore) {
            for (const PXMIAttribute::TMore* more = attribute->More()->FirstMore; more; more = more->Next) {
                // Reported before asking for more room, since Room may flush and would lose what
                // was not reported.
                out.Wrote(at);
                // The 2 are the blank before the value and the closing quote, should this be the
                // last one.
                at = out.Room(more->Value.size() + 2);
                *at++ = ' ';
                at = WriteValue(out, at, more->Value);
            }
        }
        *at++ = '"';
        out.Wrote(at);
    } while (attribute != last);
}

// The text is complete in `out` only on return, when the buffer's destructor flushes it.
void PXMIElement::ToText(int level, std::string& out) const
{
    PXMITextOut text(out);
    WriteText(level, text, 0, nullptr);
}

// `spill` is given the text each time it has reached `block` after a child, and should empty it,
// or it is called again after the next child. What follows the last call stays in `out` for the
// caller.
void PXMIElement::ToText(
    int level, std::string& out, size_t block, const std::function<void(std::string&)>& spill) const
{
    PXMITextOut text(out);
    WriteText(level, text, block, &spill);
}

// Writes no line break after itself: the parent puts one before each child and before its own end
// tag, so the root's text ends without one.
void PXMIElement::WriteText(
    int level, PXMITextOut& out, size_t block, const std::function<void(std::string&)>* spill) const
{
    const size_t indent = static_cast<size_t>(level) * 2;
    const std::string_view tag = GetTag();
    const std::string_view id = GetXmiId();
    constexpr std::string_view idName = " xmi.id=\"";
    // The 2 are the opening bracket and the quote after the id. At level 2 the indent is 4 blanks.
    char* at = out.Room(indent + tag.size() + idName.size() + id.size() + 2);
    std::memset(at, ' ', indent);
    at += indent;
    *at++ = '<';
    at = Put(at, tag);
    if (!id.empty()) {
        at = Put(at, idName);
        at = Put(at, id);
        *at++ = '"';
    }
    out.Wrote(at);
    WriteAttributes(out);
    if (!FLastChild) {
        out.Append("/>");
        return;
    }
    out.Append(">");
    const PXMIElement* child = FLastChild;
    for (uint32_t i = 0; i < FChildCount; ++i) {
        child = child->FNextSibling;
        out.Append("\r\n");
        child->WriteText(level + 1, out, block, spill);
        // Checked at every depth but only between children, so a tag is never split between two
        // calls.
        if (spill && out.Size() >= block)
            (*spill)(out.Flush());
    }
    // The 5 are the line break's two characters, the bracket and slash, and the closing bracket.
    at = out.Room(indent + tag.size() + 5);
    *at++ = '\r';
    *at++ = '\n';
    std::memset(at, ' ', indent);
    at += indent;
    *at++ = '<';
    *at++ = '/';
    at = Put(at, tag);
    *at++ = '>';
    out.Wrote(at);
}

std::string PXMIElement::ToText(int level) const
{
    std::string out;
    ToText(level, out);
    return out;
}

void PXMIElementExt::AddExtraElement(const MC::Element& element)
{
    AddExtraElement(element, element.GetGuid());
}

// A guid already listed is left with the element it came with. The list is searched from the start
// on each call.
void PXMIElementExt::AddExtraElement(const MC::Element& element, std::string_view guid)
{
    for (const TExtra& extra : FExtras)
        if (extra.Guid == guid)
            return;
    // The guid is copied into the arena, so the caller's text need not outlive the call.
    FExtras.push_back({ element, Arena().Keep(guid) });
}

// An element in the tree below goes before the extras; an extra's guid leads to this element,
// which stands for it.
PXMIElement* PXMIElementExt::FindByModelElement(std::string_view guid)
{
    if (PXMIElement* found = PXMIElement::FindByModelElement(guid))
        return found;
    for (const TExtra& extra : FExtras)
        if (extra.Guid == guid)
            return this;
    return nullptr;
}

} // namespace hulvern
