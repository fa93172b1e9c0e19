/*
 * Stores the four strings of a registration; FName is declared first, so it copies registryName
 * before FRegistryName moves it.
 */
#include "appcore/project/registered_item.h"

PRegisteredItem::PRegisteredItem(
    std::string registryName, std::string path, std::string iconFileName, std::string fileName)
    : FName(registryName)
    , FRegistryName(std::move(registryName))
    , FPath(std::move(path))
    , FFileName(std::move(fileName))
    , FIconFileName(std::move(iconFileName))
{
}

PRegisteredItem::~PRegisteredItem() = default;
