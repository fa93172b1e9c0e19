#pragma once

#include "framework/core/object_pool.h"
#include "platform/rtl/string_hash.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PElement;
class PMetaAssociationEnd;

// A target identity as read. A large model queues hundreds of thousands of references, so
// one in the system's own form (16 bytes in 24 Base64 characters) keeps just its bytes; any
// other text is kept as it is.
class PStoredGuid {
public:
    PStoredGuid() = default;
    explicit PStoredGuid(std::string_view text);

    std::string GetText() const;
    // False for any other text.
    bool GetBytes(uint64_t& low, uint64_t& high) const;
    bool operator==(const PStoredGuid& other) const;

private:
    uint64_t FLow = 0;
    uint64_t FHigh = 0;
    // Nil for the system's own form.
    std::shared_ptr<const std::string> FText;
};

// One reference read from a file, waiting to be linked.
struct PReferenceResolveItem {
    PElement* Element;
    // The holder's end that the target fills or joins; nil links nothing.
    const PMetaAssociationEnd* End;
    PStoredGuid Guid;
    // Empty when the file gives none; else the resolver's copy of the text, kept as long as
    // the resolver and shared by references to a path met recently.
    std::string_view Pathname;

    // Whether the target joins a collection rather than fills a reference.
    bool IsCollectionItem() const;
    std::string_view GetPathname() const { return Pathname; }
    // The end's name; empty without an end.
    const std::string& GetSlotName() const;
};

// References in the order read. A deque, so that a long queue moved into another frees its
// blocks as they go instead of both being held whole at once; its blocks come from the object
// pools, on large pages, as a large model queues many megabytes of them.
using PReferenceQueue = std::deque<PReferenceResolveItem, PBulkAllocator<PReferenceResolveItem>>;
// Appends every item of `from` to `to`, in order, and leaves `from` empty.
void AppendReferences(PReferenceQueue& to, PReferenceQueue& from);

// Collects the references read from files and links them once every file is read, so
// that forward references and references between files work: by identity through one
// hashed index, else by path name from the project.
class PReferenceResolver {
public:
    // (resolver, text, total steps, step)
    using ProgressEvent
        = std::function<void(PReferenceResolver& sender, const std::string& text, int total, int step)>;

    PReferenceResolver() = default;
    PReferenceResolver(const PReferenceResolver&) = delete;
    PReferenceResolver& operator=(const PReferenceResolver&) = delete;

    ProgressEvent OnProgress;

    void AddItem(
        PElement* element, const PMetaAssociationEnd* end, std::string_view guid, std::string_view pathname);
    void AddItem(PReferenceResolveItem item);
    // The path name's copy (empty for an empty one), kept as long as the resolver. A path
    // met recently gives the same copy: references between units name the same targets
    // over and over.
    std::string_view SharePathname(std::string_view pathname);
    // Appends the items in their order and leaves `items` empty.
    void AddItems(PReferenceQueue& items);
    int GetItemCount() const { return static_cast<int>(FItems.size()); }
    // Raises the list-index error out of range.
    const PReferenceResolveItem& GetItemAt(int index) const;
    // Frees the queue: a large model's references are many megabytes. The path texts stay,
    // so that items taken out before and queued again still read theirs.
    void Clear();
    // Drops the items queued after the first `count` (those of a read that failed).
    void Truncate(int count);

    // Every live element of every meta class of the global meta-model; the first of an
    // identity wins. Resolve builds it and lets it go when done.
    void BuildGuidIndex();
    PElement* FindByGuid(std::string_view guid) const;

    // Links every item by identity, else by its path name without the first segment,
    // looked up from the project (the first "UMLProject"). An item whose target is not
    // found, is of a class the slot does not take, or would make an element owned by one
    // of its own parts, changes nothing. Each collection
    // then holds its linked items in their stored order. Items stay queued.
    void Resolve();
    // Links only items whose target is in the element's owned subtree, by identity, and
    // puts those back in their stored order as Resolve does.
    void ResolveWithin(PElement* element);
    // Pending items that point at `oldGuid` point at `newGuid` instead.
    void ReplaceGuid(std::string_view oldGuid, const std::string& newGuid);
    // Every object of the element's owned subtree gets a fresh identity; pending items
    // follow.
    void RenewGuids(PElement* element);

    void ReportProgress(const std::string& text, int total, int done);

private:
    using GuidIndex = StringMap<PElement*>;

    // Identities in the system's own form (16 bytes in 24 Base64 characters) by their bytes
    // in a flat table, any other text in a map.
    struct TIdentitySlot {
        uint64_t Low = 0;
        uint64_t High = 0;
        PElement* Element = nullptr;
    };
    void IndexBytes(uint64_t low, uint64_t high, PElement* element);

    PElement* FindByBytes(uint64_t low, uint64_t high) const;
    PElement* FindTarget(const PStoredGuid& guid) const;
    void Link(const PReferenceResolveItem& item, PElement* target);
    // What each item was linked to (nil for none).
    using TargetList = std::vector<PElement*, PBulkAllocator<PElement*>>;
    void RestoreCollectionOrders(const TargetList& targets) const;

    std::vector<TIdentitySlot, PBulkAllocator<TIdentitySlot>> FIdentities;
    GuidIndex FGuidIndex;
    PReferenceQueue FItems;
    // The texts lie end to end in large blocks, so nothing is counted per reference. Recent
    // ones are found again through a small table by hash, one slot each, a newcomer taking
    // the slot: a table of every path of a large model spreads its look-ups over more
    // memory than the caches hold, while a common target's path stays found.
    struct TPathnameSlot {
        uint64_t Hash = 0;
        // Empty for a free slot.
        std::string_view Text;
    };
    static constexpr size_t PathnameSlots = size_t { 1 } << 14;
    std::string_view StorePathname(std::string_view pathname);

    std::vector<TPathnameSlot> FPathnames;
    std::vector<std::unique_ptr<char[]>> FPathnameBlocks;
    char* FPathnameFree = nullptr;
    size_t FPathnameRoom = 0;
    static constexpr int ProgressSteps = 10;
    int FMaxStep = 0;
};
