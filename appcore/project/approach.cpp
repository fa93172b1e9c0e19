/*
 * Gives each approach a nameless root node; the destructor is defined here because unique_ptr
 * needs the complete PModelStructureNode to delete it.
 */
#include "appcore/project/approach.h"

#include "appcore/project/model_structure_node.h"

PApproach::PApproach(
    std::string registryName, std::string path, std::string iconFileName, std::string fileName)
    : PRegisteredItem(std::move(registryName), std::move(path), std::move(iconFileName), std::move(fileName))
    , FModelStructure(std::make_unique<PModelStructureNode>(std::string(), snkModel))
{
}

PApproach::~PApproach() = default;
