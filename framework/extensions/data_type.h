#pragma once

#include "framework/core/object.h"

#include <string>

class PProfile;

// A data type that a profile offers by name.
class PDataType : public PObject {
    MORVANE_DECLARE_CLASS(PDataType)
public:
    explicit PDataType(std::string name)
        : FName(std::move(name))
    {
    }

    const std::string& GetName() const { return FName; }
    PProfile* GetProfile() const { return FProfile; }

private:
    friend class PProfile;

    std::string FName;
    PProfile* FProfile = nullptr;
};
