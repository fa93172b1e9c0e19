#pragma once

#include "platform/mcom/mcom_types.h"

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace script {

enum class TScriptMemberKind { Get, Put, Method };

// One member of a dual interface as the type library describes it. Types are the library's
// own type names: "BSTR", "long", "short", "double", "VARIANT_BOOL", "VARIANT", an enumeration
// or an interface ("IUMLClass", "IDispatch", "IUnknown").
struct TScriptMember {
    std::string Name;
    TScriptMemberKind Kind = TScriptMemberKind::Method;
    DISPID Id = 0;
    std::vector<std::string> ParamTypes;
    std::string ResultType; // empty when the member gives nothing
};

struct TScriptInterface {
    std::string Name;
    IID Iid {};
    std::string Parent; // empty or "IDispatch" at the top of a chain
    std::vector<TScriptMember> Members;
};

// The members a name reaches on one interface and its ancestors (each may be absent).
struct TScriptMemberSet {
    const TScriptMember* Get = nullptr;
    const TScriptMember* Put = nullptr;
    const TScriptMember* Method = nullptr;
    explicit operator bool() const { return Get || Put || Method; }
};

class EScriptTypeLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What scripts may know of the objects they are handed: every interface with its members,
// names found ignoring ASCII letter case as IDispatch finds them.
class TScriptTypeLibrary {
public:
    // The JSON description the type library generator writes ("interfaces", "enumerations").
    // Raises EScriptTypeLibraryError when the text is not such a description.
    static std::shared_ptr<const TScriptTypeLibrary> FromJson(std::string_view json);

    void AddInterface(TScriptInterface interface);
    void AddEnumeration(std::string name, std::map<std::string, int32_t> literals);

    const TScriptInterface* FindInterface(std::string_view name) const;
    // Along `interface` and its ancestors, the nearest member of each kind named `name`.
    TScriptMemberSet Resolve(const TScriptInterface& interface, std::string_view name) const;
    // The interfaces that declare a member named `name` themselves.
    const std::vector<const TScriptInterface*>& Declaring(std::string_view name) const;
    bool IsEnumeration(std::string_view type) const;
    bool IsInterfaceType(std::string_view type) const;
    size_t GetInterfaceCount() const { return FInterfaces.size(); }
    const TScriptInterface& GetInterfaceAt(size_t index) const { return *FInterfaces[index]; }
    // Every enumeration's literals, by the enumeration's name.
    const std::map<std::string, std::map<std::string, int32_t>, std::less<>>& Enumerations() const
    {
        return FEnumerations;
    }

private:
    void Index();

    std::vector<std::unique_ptr<TScriptInterface>> FInterfaces;
    std::map<std::string, const TScriptInterface*, std::less<>> FByName;
    std::map<std::string, std::vector<const TScriptInterface*>, std::less<>> FDeclaring; // lower-case name
    std::map<std::string, std::map<std::string, int32_t>, std::less<>> FEnumerations;
};

std::string LowerAscii(std::string_view text);

} // namespace script
