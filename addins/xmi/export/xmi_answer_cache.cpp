#include "addins/xmi/export/xmi_answer_cache.h"

#include <algorithm>

namespace hulvern {

PXMIAnswerCache::TAnswers::~TAnswers()
{
    for (TListAnswer* list = Collections; list; list = list->Next)
        std::destroy_n(list->Items, list->Count);
    for (TReferenceAnswer* reference = References; reference; reference = reference->Next)
        reference->~TReferenceAnswer();
}

PXMIAnswerCache::TAnswers& PXMIAnswerCache::IndexedAnswersOf(
    const MORVANE::Client::Element& element, const void* key)
{
    ++FIndexLookups;
    if (FAnswers.size() * 2 >= FAnswerIndex.size()) {
        // Grows twofold and places every entry anew: at most twice the length needed.
        decltype(FAnswerIndex) index(std::max<size_t>(1024, FAnswerIndex.size() * 2));
        for (size_t i = 0; i < FAnswers.size(); ++i) {
            size_t slot = XMIAddressSlot(FAnswerKeys[i], index.size());
            while (index[slot].first)
                slot = (slot + 1) & (index.size() - 1);
            index[slot] = { FAnswerKeys[i], FAnswers[i] };
        }
        FAnswerIndex.swap(index);
    }
    size_t slot = XMIAddressSlot(key, FAnswerIndex.size());
    while (FAnswerIndex[slot].first && FAnswerIndex[slot].first != key)
        slot = (slot + 1) & (FAnswerIndex.size() - 1);
    if (!FAnswerIndex[slot].first) {
        // Made once its place is listed: nothing made goes unlisted, and nothing unmade is listed.
        void* place = FAnswerArena.Allocate(sizeof(TAnswers), alignof(TAnswers));
        // Room in both lists first: then neither push fails, and the keys stay beside their answers.
        if (FAnswers.size() == FAnswers.capacity() || FAnswerKeys.size() == FAnswerKeys.capacity()) {
            const size_t room = 2 * FAnswers.size() + 1024;
            FAnswers.reserve(room);
            FAnswerKeys.reserve(room);
        }
        FAnswers.push_back(nullptr);
        FAnswerKeys.push_back(key);
        auto* made = new (place) TAnswers;
        FAnswers.back() = made;
        made->Handle = element;
        made->Position = FAnswers.size() - 1;
        FAnswerIndex[slot] = { key, made };
    }
    FLastKey = key;
    FLastAnswers = FAnswerIndex[slot].second;
    FRecentPositions[FNextRecent] = FLastAnswers->Position;
    FNextRecent = (FNextRecent + 1) % FRecentPositions.size();
    return *FLastAnswers;
}

void PXMIAnswerCache::Forget()
{
    FLastKey = nullptr;
    FLastAnswers = nullptr;
    FRecentPositions = {};
    FNextRecent = 0;
    FWalkDepth = 0;
    FAnswerIndex.clear();
    // Last first, as they were made.
    while (!FAnswers.empty()) {
        FAnswers.back()->~TAnswers();
        FAnswers.pop_back();
    }
    FAnswerKeys.clear();
    FAnswerArena.Release();
}

} // namespace hulvern
