// Elements of one small declared meta class: creation and destruction must stay linear
// in the count (the instance list removes in constant time), and reflection by slot name
// must not depend on how many elements exist. The baseline is a bare new/delete of an
// object of similar size, so the figures read as a factor over plain allocation.

#include "framework/model/element.h"
#include "framework/model/meta_model.h"
#include "platform/rtl/conversions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <malloc.h>
#include <random>
#include <string>
#include <vector>

namespace {

class TItem : public PElement {
    MORVANE_DECLARE_CLASS(TItem)
public:
    std::string Name;
    int Count = 0;

    std::string MOF_GetAttribute(std::string_view name) const override
    {
        if (name == "Name")
            return Name;
        if (name == "Count")
            return IntToStr(Count);
        return PElement::MOF_GetAttribute(name);
    }

    void MOF_SetAttribute(std::string_view name, const std::string& value) override
    {
        if (name == "Name")
            Name = value;
        else if (name == "Count")
            Count = StrToInt(value);
        else
            PElement::MOF_SetAttribute(name, value);
    }
};

MORVANE_DEFINE_CLASS(TItem, PElement)

PMetaModel& Model()
{
    static PMetaModel* model = [] {
        PMetaModel& m = CreateGlobalMetaModel();
        PMetaClass* element = m.AddMetaClass(PElement::ClassInfo, "Element", true);
        PMetaClass* item = m.AddMetaClass(TItem::ClassInfo, "Item", false);
        m.AddMetaAttribute(element, "Tag", "String", false, false);
        m.AddMetaAttribute(item, "Name", "String", false, false);
        m.AddMetaAttribute(item, "Count", "Integer", false, false);
        m.SetSuperclass("Element", "Item");
        return &m;
    }();
    return *model;
}

enum Order { CreationOrder, ReverseOrder, ShuffledOrder };

std::vector<std::string> StoredIdentities(size_t count)
{
    std::vector<std::string> guids(count);
    for (std::string& guid : guids)
        guid = MakeGuid();
    return guids;
}

// As a file is read: each element gets its stored identity. The destruction order matters
// to the instance list: creation order empties it from the front.
void BM_CreateDestroy(benchmark::State& state, Order order)
{
    const auto count = static_cast<size_t>(state.range(0));
    PMetaClass* item = Model().FindMetaClass("Item");
    const std::vector<std::string> guids = StoredIdentities(count);
    std::vector<PElement*> elements(count);
    std::mt19937 random(42);
    auto createDestroy = [&](bool timed) {
        for (size_t i = 0; i < count; ++i)
            elements[i] = item->CreateInstance(guids[i]);
        if (timed)
            state.PauseTiming();
        if (order == ReverseOrder)
            std::reverse(elements.begin(), elements.end());
        else if (order == ShuffledOrder)
            std::shuffle(elements.begin(), elements.end(), random);
        if (timed)
            state.ResumeTiming();
        for (PElement* element : elements)
            FreeObject(element);
    };
    // One untimed pass first, so that no run pays for the first touch of its memory.
    createDestroy(false);
    for (auto _ : state)
        createDestroy(true);
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}

#define MORVANE_CREATE_DESTROY(order)                                                                        \
    BENCHMARK_CAPTURE(BM_CreateDestroy, order, order)                                                        \
        ->Arg(100'000)                                                                                       \
        ->Arg(1'000'000)                                                                                     \
        ->Arg(3'000'000)                                                                                     \
        ->MinTime(2)                                                                                         \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->Complexity(benchmark::oN)

MORVANE_CREATE_DESTROY(CreationOrder);
MORVANE_CREATE_DESTROY(ReverseOrder);
MORVANE_CREATE_DESTROY(ShuffledOrder);

// New elements: each one's identity comes from a fresh random GUID.
void BM_CreateDestroyFreshIdentity(benchmark::State& state)
{
    const auto count = static_cast<size_t>(state.range(0));
    PMetaClass* item = Model().FindMetaClass("Item");
    std::vector<PElement*> elements(count);
    for (auto _ : state) {
        for (size_t i = 0; i < count; ++i) {
            elements[i] = item->CreateInstance();
            benchmark::DoNotOptimize(elements[i]->GetGuid());
        }
        for (PElement* element : elements)
            FreeObject(element);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}
BENCHMARK(BM_CreateDestroyFreshIdentity)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Every attribute of every element, read and written by slot name through the meta class.
void BM_Reflect(benchmark::State& state)
{
    const auto count = static_cast<size_t>(state.range(0));
    PMetaClass* item = Model().FindMetaClass("Item");
    std::vector<PElement*> elements(count);
    for (size_t i = 0; i < count; ++i)
        elements[i] = item->CreateInstance();
    const int attributes = item->GetMetaAttributeCount();
    for (auto _ : state) {
        for (PElement* element : elements)
            for (int a = 0; a < attributes; ++a) {
                const std::string& name = item->GetMetaAttributeAt(a)->GetName();
                std::string value = element->MOF_GetAttribute(name);
                element->MOF_SetAttribute(name, name == "Count" ? "7" : value);
                benchmark::DoNotOptimize(value);
            }
    }
    for (PElement* element : elements)
        FreeObject(element);
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}
BENCHMARK(BM_Reflect)->Arg(100'000)->Arg(1'000'000)->MinTime(2)->Unit(benchmark::kMillisecond);

struct PlainItem {
    std::string Guid = std::string(24, 'A');
    std::string Name;
    int Count = 0;
    void* Links[4] = {};
};

void BM_BaselineNewDelete(benchmark::State& state)
{
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<PlainItem*> items(count);
    auto newDelete = [&] {
        for (size_t i = 0; i < count; ++i)
            items[i] = new PlainItem;
        benchmark::DoNotOptimize(items.data());
        for (PlainItem* p : items)
            delete p;
    };
    newDelete();
    for (auto _ : state)
        newDelete();
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}
BENCHMARK(BM_BaselineNewDelete)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Arg(3'000'000)
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    // Keep freed memory in the process: returning it to the system between runs would
    // measure page faults instead of the framework.
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
