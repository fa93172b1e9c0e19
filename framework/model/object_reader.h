#pragma once

#include <string>
#include <string_view>

class PElement;
class PMetaAssociationEnd;

// Where an element's generic load reads its slots from. A slot that is not stored answers
// the default.
class PObjectReader {
public:
    virtual ~PObjectReader() = default;

    virtual int ReadInteger(std::string_view name, int defaultValue) = 0;
    virtual bool ReadBoolean(std::string_view name, bool defaultValue) = 0;
    virtual double ReadReal(std::string_view name, double defaultValue) = 0;
    virtual std::string ReadString(std::string_view name, const std::string& defaultValue) = 0;
    // A new element made by its stored meta-class name and identity, loaded recursively.
    virtual PElement* ReadObject(std::string_view name, PElement* defaultObject) = 0;
    // May answer nil and link the reference later (after the whole file is read).
    virtual PElement* ReadReference(std::string_view name, PElement* defaultTarget) = 0;
    // The same for the end being loaded (`name` is the end's, or an item's of it): a reader
    // that links later keeps the end, and needs not find it by name.
    virtual PElement* ReadEndReference(
        const PMetaAssociationEnd& end, std::string_view name, PElement* defaultTarget)
    {
        (void)end;
        return ReadReference(name, defaultTarget);
    }
    virtual std::string ReadUserDefined(
        std::string_view typeName, std::string_view name, const std::string& defaultValue)
        = 0;
    // How many slots are stored for the object being read: a stored collection count is
    // never trusted beyond it.
    virtual int GetSlotCount() = 0;
};
