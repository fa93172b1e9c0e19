/*
 * Looks up a package's direct child by exact name and adds it when missing.
 */
#include "addins/java/reverse/codemodel/java_code_model.h"

namespace wendrel {

PJavaPackage& PJavaPackage::SubPackage(const std::string& name)
{
    for (const std::unique_ptr<PJavaPackage>& sub : SubPackages)
        if (sub->Name == name)
            return *sub;
    SubPackages.push_back(std::make_unique<PJavaPackage>());
    // The reference stays valid when SubPackages grows, since the vector holds pointers.
    PJavaPackage& made = *SubPackages.back();
    made.Name = name;
    made.Parent = this;
    return made;
}

} // namespace wendrel
