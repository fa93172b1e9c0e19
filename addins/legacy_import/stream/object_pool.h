#pragma once

#include "addins/legacy_import/stream/legacy_object.h"

#include <memory>
#include <vector>

namespace nuvrek {

// Owns every object made while one file is read; the objects refer to each other freely and
// end together with the pool. Serial numbers count the objects made, from 0.
class PObjectPool {
public:
    PObject* Adopt(std::unique_ptr<PObject> object)
    {
        object->SetSerialNumber(static_cast<int>(FObjects.size()));
        FObjects.push_back(std::move(object));
        return FObjects.back().get();
    }
    template <class T, class... Args> T* Make(Args&&... args)
    {
        return static_cast<T*>(Adopt(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    int GetCount() const { return static_cast<int>(FObjects.size()); }

private:
    std::vector<std::unique_ptr<PObject>> FObjects;
};

} // namespace nuvrek
