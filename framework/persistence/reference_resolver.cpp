#include "framework/persistence/reference_resolver.h"

#include "framework/model/element.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/model/model.h"
#include "framework/model/model_exceptions.h"
#include "framework/model/slot_access.h"
#include "framework/model/visitor.h"
#include "platform/rtl/conversions.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace {

// Marks a longest strictly increasing subsequence of `values` (patience sorting).
std::vector<bool> LongestIncreasing(const std::vector<int>& values)
{
    std::vector<size_t> tails; // per length, the index of the smallest last value
    std::vector<size_t> previous(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
            [&](size_t tail, int value) { return values[tail] < value; });
        previous[i] = at == tails.begin() ? i : *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> kept(values.size(), false);
    if (tails.empty())
        return kept;
    for (size_t i = tails.back();; i = previous[i]) {
        kept[i] = true;
        if (previous[i] == i)
            break;
    }
    return kept;
}

// Puts the wanted items of the element's collection in the order given, moving as few
// as it can; other items stay among them where they are. Items no longer in the
// collection, and repeats, are passed over.
void RestoreOrder(PElement& element, const std::string& name, const std::vector<PElement*>& order)
{
    const int count = element.MOF_GetCollectionCount(name);
    // Most often the collection holds just those items in that order already.
    if (static_cast<size_t>(count) == order.size()) {
        int k = 0;
        while (k < count && element.MOF_GetCollectionItem(name, k) == order[static_cast<size_t>(k)])
            ++k;
        if (k == count)
            return;
    }
    std::unordered_map<const PElement*, int> indexOf;
    indexOf.reserve(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
        indexOf.emplace(element.MOF_GetCollectionItem(name, k), k);
    std::vector<PElement*> wanted;
    std::vector<int> at;
    std::vector<bool> taken(static_cast<size_t>(count), false);
    for (PElement* item : order) {
        const auto it = indexOf.find(item);
        if (it == indexOf.end() || taken[static_cast<size_t>(it->second)])
            continue;
        taken[static_cast<size_t>(it->second)] = true;
        wanted.push_back(item);
        at.push_back(it->second);
    }
    if (std::is_sorted(at.begin(), at.end()))
        return;
    // The items of a longest run already in order stay; each other one goes right after
    // the item before it in the wanted order (before the first kept one if it leads).
    // A move shifts the list anyway, so looking its indexes up costs no more.
    const std::vector<bool> kept = LongestIncreasing(at);
    const auto firstKept = static_cast<size_t>(std::find(kept.begin(), kept.end(), true) - kept.begin());
    for (size_t j = 0; j < wanted.size(); ++j) {
        if (kept[j])
            continue;
        const int from = element.MOF_IndexOfCollectionItem(name, wanted[j]);
        int to;
        if (j == 0) {
            to = element.MOF_IndexOfCollectionItem(name, wanted[firstKept]);
            if (to > from)
                --to;
        } else {
            to = element.MOF_IndexOfCollectionItem(name, wanted[j - 1]);
            if (to < from)
                ++to;
        }
        element.MOF_MoveCollectionItem(name, from, to);
    }
}

} // namespace

void PReferenceResolver::AddItem(
    PElement* element, const PMetaAssociationEnd* end, std::string_view guid, std::string_view pathname)
{
    FItems.push_back({ element, end, PStoredGuid(guid), SharePathname(pathname) });
}

void PReferenceResolver::AddItem(PReferenceResolveItem item)
{
    FItems.push_back(std::move(item));
}

std::string_view PReferenceResolver::StorePathname(std::string_view pathname)
{
    constexpr size_t BlockSize = size_t { 64 } << 10;
    if (pathname.size() > FPathnameRoom) {
        const size_t size = std::max(BlockSize, pathname.size());
        FPathnameBlocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        FPathnameFree = FPathnameBlocks.back().get();
        FPathnameRoom = size;
    }
    std::copy(pathname.begin(), pathname.end(), FPathnameFree);
    const std::string_view stored(FPathnameFree, pathname.size());
    FPathnameFree += pathname.size();
    FPathnameRoom -= pathname.size();
    return stored;
}

std::string_view PReferenceResolver::SharePathname(std::string_view pathname)
{
    if (pathname.empty())
        return {};
    if (FPathnames.empty())
        FPathnames.resize(PathnameSlots);
    const uint64_t hash = std::hash<std::string_view> {}(pathname);
    TPathnameSlot& slot = FPathnames[hash & (PathnameSlots - 1)];
    if (slot.Hash != hash || slot.Text != pathname)
        slot = { hash, StorePathname(pathname) };
    return slot.Text;
}

void PReferenceResolver::Clear()
{
    FItems.clear();
}

bool PReferenceResolveItem::IsCollectionItem() const
{
    return End && End->GetKind() == maeCollection;
}

const std::string& PReferenceResolveItem::GetSlotName() const
{
    static const std::string empty;
    return End ? End->GetName() : empty;
}

void AppendReferences(PReferenceQueue& to, PReferenceQueue& from)
{
    if (to.empty()) {
        to.swap(from);
        return;
    }
    while (!from.empty()) {
        to.push_back(std::move(from.front()));
        from.pop_front();
    }
}

void PReferenceResolver::AddItems(PReferenceQueue& items)
{
    AppendReferences(FItems, items);
}

const PReferenceResolveItem& PReferenceResolver::GetItemAt(int index) const
{
    if (index < 0 || index >= GetItemCount())
        RaiseListIndexError(index);
    return FItems[static_cast<size_t>(index)];
}

void PReferenceResolver::Truncate(int count)
{
    if (count >= 0 && count < GetItemCount())
        FItems.erase(FItems.begin() + count, FItems.end());
}

namespace {

// Each character's Base64 value, -1 for one outside the alphabet. By table: the characters
// of identities are random, and tests by range would guess wrong every other one.
constexpr std::array<int8_t, 256> Base64Values = [] {
    std::array<int8_t, 256> values {};
    values.fill(-1);
    for (int i = 0; i < 26; ++i) {
        values[static_cast<size_t>('A' + i)] = static_cast<int8_t>(i);
        values[static_cast<size_t>('a' + i)] = static_cast<int8_t>(26 + i);
    }
    for (int i = 0; i < 10; ++i)
        values[static_cast<size_t>('0' + i)] = static_cast<int8_t>(52 + i);
    values['+'] = 62;
    values['/'] = 63;
    return values;
}();

// The 16 bytes of an identity in the system's own form: 18 bytes, the last two zero, in 24
// characters of standard Base64. False for any other text.
bool DecodeIdentity(std::string_view text, uint64_t& low, uint64_t& high)
{
    if (text.size() != 24)
        return false;
    unsigned char bytes[18];
    int invalid = 0;
    for (size_t group = 0; group < 6; ++group) {
        uint32_t bits = 0;
        for (size_t k = 0; k < 4; ++k) {
            const int value = Base64Values[static_cast<unsigned char>(text[group * 4 + k])];
            invalid |= value;
            bits = (bits << 6) | static_cast<uint32_t>(value & 63);
        }
        bytes[group * 3] = static_cast<unsigned char>(bits >> 16);
        bytes[group * 3 + 1] = static_cast<unsigned char>(bits >> 8);
        bytes[group * 3 + 2] = static_cast<unsigned char>(bits);
    }
    if (invalid < 0)
        return false;
    if (bytes[16] != 0 || bytes[17] != 0)
        return false;
    low = high = 0;
    for (size_t i = 0; i < 8; ++i) {
        low = (low << 8) | bytes[i];
        high = (high << 8) | bytes[8 + i];
    }
    return true;
}

size_t IdentityHash(uint64_t low, uint64_t high)
{
    // Fresh identities are random bytes; mixing spreads made-up ones as well.
    uint64_t h = low ^ (high * 0x9E3779B97F4A7C15ull);
    h ^= h >> 29;
    return static_cast<size_t>(h * 0xBF58476D1CE4E5B9ull);
}

} // namespace

PStoredGuid::PStoredGuid(std::string_view text)
{
    if (!DecodeIdentity(text, FLow, FHigh))
        FText = std::make_shared<const std::string>(text);
}

std::string PStoredGuid::GetText() const
{
    if (FText)
        return *FText;
    static constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    unsigned char bytes[18] = {};
    for (size_t i = 0; i < 8; ++i) {
        bytes[i] = static_cast<unsigned char>(FLow >> (56 - 8 * i));
        bytes[8 + i] = static_cast<unsigned char>(FHigh >> (56 - 8 * i));
    }
    std::string text(24, 'A');
    for (size_t group = 0; group < 6; ++group) {
        const uint32_t bits = (uint32_t { bytes[group * 3] } << 16) | (uint32_t { bytes[group * 3 + 1] } << 8)
            | bytes[group * 3 + 2];
        for (size_t k = 0; k < 4; ++k)
            text[group * 4 + k] = Digits[(bits >> (18 - 6 * k)) & 63];
    }
    return text;
}

bool PStoredGuid::GetBytes(uint64_t& low, uint64_t& high) const
{
    if (FText)
        return false;
    low = FLow;
    high = FHigh;
    return true;
}

bool PStoredGuid::operator==(const PStoredGuid& other) const
{
    if (FText || other.FText)
        return FText && other.FText && *FText == *other.FText;
    return FLow == other.FLow && FHigh == other.FHigh;
}

void PReferenceResolver::IndexBytes(uint64_t low, uint64_t high, PElement* element)
{
    const size_t mask = FIdentities.size() - 1;
    for (size_t i = IdentityHash(low, high) & mask;; i = (i + 1) & mask) {
        TIdentitySlot& slot = FIdentities[i];
        if (!slot.Element) {
            slot = { low, high, element };
            return;
        }
        if (slot.Low == low && slot.High == high)
            return; // the first of an identity wins
    }
}

void PReferenceResolver::BuildGuidIndex()
{
    FGuidIndex.clear();
    FIdentities.clear();
    const PMetaModel* metaModel = GlobalMetaModel();
    if (!metaModel)
        return;
    size_t instances = 0;
    for (int c = 0; c < metaModel->GetMetaClassCount(); ++c)
        instances += static_cast<size_t>(metaModel->GetMetaClassAt(c)->GetInstanceCount());
    std::vector<PElement*, PBulkAllocator<PElement*>> elements;
    elements.reserve(instances);
    for (int c = 0; c < metaModel->GetMetaClassCount(); ++c) {
        const PMetaClass* metaClass = metaModel->GetMetaClassAt(c);
        for (int i = 0; i < metaClass->GetInstanceCount(); ++i)
            elements.push_back(metaClass->GetInstanceAt(i));
    }
    size_t capacity = 16;
    while (capacity < 2 * elements.size())
        capacity *= 2;
    FIdentities.assign(capacity, TIdentitySlot {});
    // The elements, their identity texts and the table slots lie anywhere in a large
    // model: each is asked for a few elements before it is read, so that the waits
    // overlap. The identities enter the table in the elements' order all the same.
    constexpr size_t ElementAhead = 16;
    constexpr size_t TextAhead = 8;
    constexpr size_t SlotAhead = 4;
    TIdentitySlot pending[SlotAhead];
    const size_t mask = capacity - 1;
    const size_t count = elements.size();
    for (size_t i = 0; i < count + SlotAhead; ++i) {
        if (i + ElementAhead < count)
            __builtin_prefetch(elements[i + ElementAhead]);
        if (i + TextAhead < count)
            __builtin_prefetch(elements[i + TextAhead]->GetGuid().data());
        TIdentitySlot& decoded = pending[i % SlotAhead];
        if (i >= SlotAhead && decoded.Element)
            IndexBytes(decoded.Low, decoded.High, decoded.Element);
        decoded.Element = nullptr;
        if (i >= count)
            continue;
        const std::string& guid = elements[i]->GetGuid();
        if (!DecodeIdentity(guid, decoded.Low, decoded.High)) {
            FGuidIndex.emplace(guid, elements[i]);
            continue;
        }
        decoded.Element = elements[i];
        __builtin_prefetch(&FIdentities[IdentityHash(decoded.Low, decoded.High) & mask]);
    }
}

PElement* PReferenceResolver::FindByGuid(std::string_view guid) const
{
    return FindTarget(PStoredGuid(guid));
}

PElement* PReferenceResolver::FindTarget(const PStoredGuid& guid) const
{
    uint64_t low, high;
    if (guid.GetBytes(low, high))
        return FindByBytes(low, high);
    const auto it = FGuidIndex.find(guid.GetText());
    return it == FGuidIndex.end() ? nullptr : it->second;
}

PElement* PReferenceResolver::FindByBytes(uint64_t low, uint64_t high) const
{
    if (FIdentities.empty())
        return nullptr;
    const size_t mask = FIdentities.size() - 1;
    for (size_t i = IdentityHash(low, high) & mask;; i = (i + 1) & mask) {
        const TIdentitySlot& slot = FIdentities[i];
        if (!slot.Element)
            return nullptr;
        if (slot.Low == low && slot.High == high)
            return slot.Element;
    }
}

// A target that is not found changes nothing: the reference stays as the read left it,
// which is empty, except for the way back to a composite owner, which the nesting in the
// file made already. Setting nil there would tear the part out of its owner.
void PReferenceResolver::Link(const PReferenceResolveItem& item, PElement* target)
{
    if (!target || !item.End)
        return;
    try {
        if (item.IsCollectionItem())
            AddSlotItem(*item.Element, *item.End, target);
        else
            SetSlotReference(*item.Element, *item.End, target);
    } catch (const EInvalidCast&) {
        // A damaged file may point a slot at an element of the wrong class, or make an
        // element owned by one of its own parts: the reference stays empty, as one whose
        // target is missing.
    } catch (const EContainmentCycle&) {
    }
}

void PReferenceResolver::Resolve()
{
    PModel* project = nullptr;
    if (const PMetaModel* metaModel = GlobalMetaModel())
        if (const PMetaClass* projectClass = metaModel->FindMetaClass("UMLProject"))
            if (projectClass->GetInstanceCount() > 0)
                project = dynamic_cast<PModel*>(projectClass->GetInstanceAt(0));

    const int count = GetItemCount();
    ReportProgress({}, count, 0);
    BuildGuidIndex();
    // The targets lie anywhere in a large model, and linking reads each one at once:
    // each is found Ahead items early and its memory asked for, so that the waits
    // overlap. Finding early is safe: linking never changes the identity index.
    constexpr int Ahead = 32;
    TargetList targets(FItems.size(), nullptr);
    const auto findAhead = [&](int i) {
        PElement* target = FindTarget(FItems[static_cast<size_t>(i)].Guid);
        targets[static_cast<size_t>(i)] = target;
        if (target)
            __builtin_prefetch(target);
    };
    for (int i = 0; i < std::min(Ahead, count); ++i)
        findAhead(i);
    for (int i = 0; i < count; ++i) {
        if (i + Ahead < count)
            findAhead(i + Ahead);
        const PReferenceResolveItem& item = FItems[static_cast<size_t>(i)];
        PElement* target = targets[static_cast<size_t>(i)];
        if (!target && project) {
            // Without a tail the path names the project itself, or nothing: an empty
            // relative path must not pick some unnamed element.
            const std::string tail = ExtractPathTail(item.GetPathname());
            if (!tail.empty())
                target = project->FindByRelativePathname(tail);
        }
        Link(item, target);
        targets[static_cast<size_t>(i)] = target;
        ReportProgress({}, count, i + 1);
    }
    // As large as the model, and made again for every Resolve.
    FIdentities = {};
    FGuidIndex = {};
    RestoreCollectionOrders(targets);
}

void PReferenceResolver::ResolveWithin(PElement* element)
{
    const int count = GetItemCount();
    ReportProgress({}, count, 0);
    if (!element)
        return;
    PReferenceCollectionVisitor visitor;
    element->Accept(visitor);
    GuidIndex subtree;
    for (int i = 0; i < visitor.GetObjectCount(); ++i) {
        PElement* object = visitor.GetObjectAt(i);
        subtree.emplace(object->GetGuid(), object);
    }
    TargetList targets(FItems.size(), nullptr);
    for (int i = 0; i < count; ++i) {
        const PReferenceResolveItem& item = FItems[static_cast<size_t>(i)];
        const auto it = subtree.find(item.Guid.GetText());
        if (it != subtree.end()) {
            Link(item, it->second);
            targets[static_cast<size_t>(i)] = it->second;
        }
        ReportProgress({}, count, i + 1);
    }
    RestoreCollectionOrders(targets);
}

// Linking appends on both ends of an association, and an item that one end already holds
// keeps its place, so with many-to-many ends the order depends on which end was linked
// first. A collection's items are queued together, in stored order: each such run puts
// its linked targets back in that order.
void PReferenceResolver::RestoreCollectionOrders(const TargetList& targets) const
{
    std::vector<PElement*> order;
    for (size_t begin = 0; begin < FItems.size();) {
        const PReferenceResolveItem& first = FItems[begin];
        size_t end = begin + 1;
        if (!first.IsCollectionItem()) {
            begin = end;
            continue;
        }
        while (end < FItems.size() && FItems[end].IsCollectionItem() && FItems[end].Element == first.Element
            && FItems[end].End == first.End)
            ++end;
        order.clear();
        for (size_t i = begin; i < end; ++i)
            if (targets[i])
                order.push_back(targets[i]);
        if (order.size() > 1 && first.End)
            RestoreOrder(*first.Element, first.End->GetName(), order);
        begin = end;
    }
}

void PReferenceResolver::ReplaceGuid(std::string_view oldGuid, const std::string& newGuid)
{
    const PStoredGuid from(oldGuid);
    const PStoredGuid to(newGuid);
    for (PReferenceResolveItem& item : FItems)
        if (item.Guid == from)
            item.Guid = to;
}

void PReferenceResolver::RenewGuids(PElement* element)
{
    if (!element)
        return;
    PReferenceCollectionVisitor visitor;
    element->Accept(visitor);
    // Pending items by target identity, so that each renewal touches only its own items.
    StringMap<std::vector<PReferenceResolveItem*>> byGuid;
    for (PReferenceResolveItem& item : FItems)
        byGuid[item.Guid.GetText()].push_back(&item);
    for (int i = 0; i < visitor.GetObjectCount(); ++i) {
        PElement* object = visitor.GetObjectAt(i);
        std::string fresh = MakeGuid();
        const auto it = byGuid.find(object->GetGuid());
        if (it != byGuid.end()) {
            const PStoredGuid stored(fresh);
            for (PReferenceResolveItem* item : it->second)
                item->Guid = stored;
        }
        object->SetGuid(std::move(fresh));
    }
}

void PReferenceResolver::ReportProgress(const std::string& text, int total, int done)
{
    if (total <= 0)
        return;
    if (done == 0)
        FMaxStep = 0;
    const int step = RoundHalfEven(static_cast<double>(done) / total * ProgressSteps);
    if (OnProgress && step > FMaxStep) {
        FMaxStep = step;
        OnProgress(*this, text, ProgressSteps, step);
    }
}
