/*
 * Builds a lookup table of interfaces, members and enumerations from a JSON text, using a Duktape
 * heap that lives only as long as the parse. FromJson decodes the text, then walks it with small
 * readers that expect their object at the top of the value stack and leave the stack as they found
 * it. Each interface read is stored and indexed at once, and the lookups work from those indexes.
 * Member names are matched in ASCII lower case, while interface and enumeration names must match
 * exactly.
 */
#include "platform/script/script_type_library.h"

#include "platform/rtl/guid.h"

#include <duktape.h>

#include <algorithm>

namespace script {

std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    // Only A to Z change, whatever the locale, so the bytes of UTF-8 letters pass through: 'N'
    // (78) becomes 78 - 65 + 97 = 110, 'n'.
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

namespace {

// A heap for reading the description only; freed however the read ends.
class TJsonHeap {
public:
    TJsonHeap()
        : FContext(duk_create_heap_default())
    {
        if (!FContext)
            throw EScriptTypeLibraryError("no memory for the type library");
    }
    ~TJsonHeap() { duk_destroy_heap(FContext); }
    TJsonHeap(const TJsonHeap&) = delete;
    TJsonHeap& operator=(const TJsonHeap&) = delete;
    duk_context* Get() const { return FContext; }

private:
    duk_context* FContext;
};

// Runs under duk_safe_call because decoding malformed text raises a Duktape error, which outside a
// protected call would reach the heap's fatal handler. Returning 1 hands back the value at the
// top.
duk_ret_t DecodeJson(duk_context* ctx, void*)
{
    duk_json_decode(ctx, -1);
    return 1;
}

// The readers may throw with values still on the Duktape stack, since unwinding FromJson destroys
// the whole heap.
[[noreturn]] void Invalid(const std::string& what)
{
    throw EScriptTypeLibraryError("not a type library description: " + what);
}

// The property `key` of the object at the top, pushed; the caller pops it.
void PushProperty(duk_context* ctx, const char* key)
{
    // Arrays count as objects here, so the text "[]" gets past this check and fails later, when
    // its "interfaces" reads as undefined and is not a list.
    if (!duk_is_object(ctx, -1))
        Invalid(std::string("expected an object holding \"") + key + "\"");
    duk_get_prop_string(ctx, -1, key);
}

std::string TextProperty(duk_context* ctx, const char* key, bool required = true)
{
    PushProperty(ctx, key);
    std::string text;
    // The text is copied before the pop, as the heap owns the characters. An optional property of
    // another type gives an empty text, just like an absent one.
    if (duk_is_string(ctx, -1))
        text = duk_get_string(ctx, -1);
    else if (required)
        Invalid(std::string("\"") + key + "\" is not a text");
    duk_pop(ctx);
    return text;
}

// `each` runs with the element at the top and must leave the stack balanced, or the pop after it
// removes the wrong value.
template <class Each> void ForEachElement(duk_context* ctx, const char* key, Each each)
{
    PushProperty(ctx, key);
    if (!duk_is_array(ctx, -1))
        Invalid(std::string("\"") + key + "\" is not a list");
    const duk_size_t count = duk_get_length(ctx, -1);
    for (duk_size_t i = 0; i < count; ++i) {
        duk_get_prop_index(ctx, -1, static_cast<duk_uarridx_t>(i));
        each();
        duk_pop(ctx);
    }
    duk_pop(ctx);
}

TScriptMember ReadMember(duk_context* ctx)
{
    TScriptMember member;
    member.Name = TextProperty(ctx, "name");
    const std::string kind = TextProperty(ctx, "kind");
    if (kind == "get")
        member.Kind = TScriptMemberKind::Get;
    else if (kind == "put" || kind == "putref")
        member.Kind = TScriptMemberKind::Put;
    else if (kind == "method")
        member.Kind = TScriptMemberKind::Method;
    else
        Invalid("member kind \"" + kind + "\"");
    PushProperty(ctx, "dispid");
    if (!duk_is_number(ctx, -1))
        Invalid("\"dispid\" of " + member.Name);
    member.Id = static_cast<DISPID>(duk_get_int(ctx, -1));
    duk_pop(ctx);
    ForEachElement(ctx, "params", [&] { member.ParamTypes.push_back(TextProperty(ctx, "type")); });
    // An absent or null result is accepted and leaves ResultType empty.
    PushProperty(ctx, "result");
    if (duk_is_object(ctx, -1))
        member.ResultType = TextProperty(ctx, "type");
    duk_pop(ctx);
    return member;
}

} // namespace

std::shared_ptr<const TScriptTypeLibrary> TScriptTypeLibrary::FromJson(std::string_view json)
{
    TJsonHeap heap;
    duk_context* ctx = heap.Get();
    duk_push_lstring(ctx, json.data(), json.size());
    // The call takes the pushed text and leaves one value in its place: the decoded root, or the
    // error whose message is reported.
    if (duk_safe_call(ctx, DecodeJson, nullptr, 1, 1) != DUK_EXEC_SUCCESS)
        Invalid(duk_safe_to_string(ctx, -1));

    auto library = std::make_shared<TScriptTypeLibrary>();
    ForEachElement(ctx, "interfaces", [&] {
        TScriptInterface interface;
        interface.Name = TextProperty(ctx, "name");
        // A missing "iid" also ends up here, because TextProperty's own error derives from
        // std::exception; both cases are reported with the interface's name.
        try {
            interface.Iid = StringToGUID(TextProperty(ctx, "iid"));
        } catch (const std::exception&) {
            Invalid("the IID of " + interface.Name);
        }
        // The parent is kept by name and looked up in Resolve, so a description may list it after
        // its children.
        interface.Parent = TextProperty(ctx, "parent", false);
        ForEachElement(ctx, "members", [&] { interface.Members.push_back(ReadMember(ctx)); });
        library->AddInterface(std::move(interface));
    });
    ForEachElement(ctx, "enumerations", [&] {
        std::map<std::string, int32_t> literals;
        PushProperty(ctx, "literals");
        if (duk_is_object(ctx, -1)) {
            duk_enum(ctx, -1, DUK_ENUM_OWN_PROPERTIES_ONLY);
            // Each step pushes the key and then the value, at -2 and -1; both must go before the
            // next step finds the enumerator at the top again.
            while (duk_next(ctx, -1, 1)) {
                literals[duk_safe_to_string(ctx, -2)] = duk_get_int(ctx, -1);
                duk_pop_2(ctx);
            }
            duk_pop(ctx);
        }
        duk_pop(ctx);
        library->AddEnumeration(TextProperty(ctx, "name"), std::move(literals));
    });
    return library;
}

void TScriptTypeLibrary::AddInterface(TScriptInterface interface)
{
    // Held by pointer so that the raw pointers in the indexes stay valid when the vector grows.
    FInterfaces.push_back(std::make_unique<TScriptInterface>(std::move(interface)));
    Index();
}

void TScriptTypeLibrary::AddEnumeration(std::string name, std::map<std::string, int32_t> literals)
{
    FEnumerations[std::move(name)] = std::move(literals);
}

// Indexes only the interface added last, so it has to run after every push. A repeated interface
// name makes FByName point to the newer one.
void TScriptTypeLibrary::Index()
{
    const TScriptInterface* added = FInterfaces.back().get();
    FByName[added->Name] = added;
    std::set<std::string> seen;
    for (const TScriptMember& member : added->Members) {
        std::string lower = LowerAscii(member.Name);
        // A property with both a getter and a putter appears twice in Members but lists its
        // interface once.
        if (seen.insert(lower).second)
            FDeclaring[lower].push_back(added);
    }
}

const TScriptInterface* TScriptTypeLibrary::FindInterface(std::string_view name) const
{
    const auto found = FByName.find(name);
    return found == FByName.end() ? nullptr : found->second;
}

TScriptMemberSet TScriptTypeLibrary::Resolve(const TScriptInterface& interface, std::string_view name) const
{
    TScriptMemberSet set;
    const std::string lower = LowerAscii(name);
    // The chain is short; a cycle in a broken description ends at the depth bound.
    const TScriptInterface* current = &interface;
    for (int depth = 0; current && depth < 64; ++depth) {
        for (const TScriptMember& member : current->Members) {
            if (LowerAscii(member.Name) != lower)
                continue;
            const TScriptMember** slot = member.Kind == TScriptMemberKind::Get ? &set.Get
                : member.Kind == TScriptMemberKind::Put                        ? &set.Put
                                                                               : &set.Method;
            // The first match stays, so a nearer interface hides its ancestors kind by kind: a
            // child declaring only the getter of Count still takes the putter from its parent.
            if (!*slot)
                *slot = &member;
        }
        // A parent that is not in the library gives null, which ends the walk.
        current = FindInterface(current->Parent);
    }
    return set;
}

const std::vector<const TScriptInterface*>& TScriptTypeLibrary::Declaring(std::string_view name) const
{
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<const TScriptInterface*> kNone;
    const auto found = FDeclaring.find(LowerAscii(name));
    return found == FDeclaring.end() ? kNone : found->second;
}

bool TScriptTypeLibrary::IsEnumeration(std::string_view type) const
{
    return FEnumerations.find(type) != FEnumerations.end();
}

bool TScriptTypeLibrary::IsInterfaceType(std::string_view type) const
{
    // The two base names count even when the library does not describe them, so true does not
    // promise that FindInterface returns an interface.
    return type == "IDispatch" || type == "IUnknown" || FindInterface(type) != nullptr;
}

} // namespace script
