#include "panels/explorer/meta_node.h"
#include "panels/explorer/model_explorer.h"
#include "platform/registry/registry.h"

namespace {

std::string FilterValueName(const PMetaNode& kind)
{
    return "Filter[" + kind.GetCaption() + "]";
}

// Only an integer value counts; anything else leaves the setting as it is.
bool ReadStoredInteger(TRegistry& registry, const std::string& name, int& value)
{
    if (!registry.ValueExists(name) || registry.GetDataType(name) != rdInteger)
        return false;
    value = registry.ReadInteger(name);
    return true;
}

} // namespace

void PModelExplorer::SaveExplorerSettings(std::string_view key) const
{
    TRegistry registry;
    if (!registry.OpenKey(key, true))
        return;
    registry.WriteInteger("SortType", FSortType);
    for (const auto& kind : FKinds)
        registry.WriteBool(FilterValueName(*kind), kind->IsVisible());
    registry.CloseKey();
}

void PModelExplorer::LoadExplorerSettings(std::string_view key)
{
    TRegistry registry;
    if (!registry.OpenKeyReadOnly(key))
        return;
    int value = 0;
    if (ReadStoredInteger(registry, "SortType", value))
        SetSortType(value);
    for (const auto& kind : FKinds) {
        if (!ReadStoredInteger(registry, FilterValueName(*kind), value))
            continue;
        // The project kind holds the root: the tree would have nothing to show without it.
        if (kind == FKinds.front() && value == 0)
            continue;
        kind->SetVisible(value != 0);
    }
}
