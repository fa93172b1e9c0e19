/*
 * Mirrors the option manager server's values in typed fields and reports changes through
 * OnOptionChanged. Loading and a confirmed dialog both end in ReadOptions, which fetches each key
 * of environment_options.def, converts it and passes it through the field's setter, so Assign
 * alone decides whether the event is raised for it. Items of other schemas have no fields; they
 * are walked afterwards and reported straight from the server. The setters change the fields alone
 * and do not write to the server.
 */
#include "appcore/options/option_depository.h"

#include "optionmanager/interfaces/gavrum_interfaces.h"
#include "platform/mcom/activation.h"
#include "platform/mcom/ole_check.h"
#include "platform/mcom/wide_string.h"
#include "platform/rtl/colors.h"

#include <type_traits>
#include <utility>

namespace {

const char* const kSchemataRegPath = "HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Schemata";
const char* const kOptionsRegPath = "HKEY_CURRENT_USER\\Software\\MORVANE SOFTWARE\\MORVANE\\Options";
const char* const kEnvironment = "ENVIRONMENT";

// Checks a call of an option manager interface, taking the server's message.
template <class I> void Check(HRESULT hr, const ComPtr<I>& object)
{
    OleCheck(hr, object.Get(), IidOf<I>);
}

// The server's value as a field of that kind; false when it is none (a schema that
// declares the key with another type), which keeps the field.
bool Convert(const OleVariant& value, environment_option::Integer::Field& field)
{
    OleVariant converted;
    if (FAILED(VariantChangeType(converted.Receive(), &value.Get(), 0, VT_I4)))
        return false;
    field = converted.Get().lVal;
    return true;
}

bool Convert(const OleVariant& value, environment_option::Boolean::Field& field)
{
    OleVariant converted;
    if (FAILED(VariantChangeType(converted.Receive(), &value.Get(), 0, VT_BOOL)))
        return false;
    // VARIANT_TRUE is -1, not 1, so the test is against VARIANT_FALSE.
    field = converted.Get().boolVal != VARIANT_FALSE;
    return true;
}

bool Convert(const OleVariant& value, environment_option::Text::Field& field)
{
    OleVariant converted;
    if (FAILED(VariantChangeType(converted.Receive(), &value.Get(), 0, VT_BSTR)))
        return false;
    field = BstrToUtf8(converted.Get().bstrVal);
    return true;
}

// Colours come as "$" and eight hexadecimal digits.
bool ConvertColor(const OleVariant& value, TColor& field)
{
    std::string text;
    return Convert(value, text) && TryStringToColor(text, field);
}

OleVariant ToVariant(int32_t value)
{
    return OleVariant::FromInt(value);
}

OleVariant ToVariant(bool value)
{
    return OleVariant::FromBool(value);
}

OleVariant ToVariant(const std::string& value)
{
    return OleVariant::FromText(value);
}

std::string Text(BSTR text)
{
    // Takes over the string the server allocated; under COM rules the caller has to free an out
    // BSTR.
    return WideString::Adopt(text).ToUtf8();
}

} // namespace

POptionDepository::POptionDepository()
{
    // S_FALSE, for a thread that is already initialised, also counts as success and needs its own
    // CoUninitialize.
    OleCheck(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    FComInitialized = true;
    try {
        OleCheck(CoCreateInstance(
            CLSID_OptionManager, nullptr, CLSCTX_INPROC_SERVER, IID_IOptionManager, FManager.ReceiveVoid()));
        Check(FManager->InitOptionManager(WideString(kSchemataRegPath).Get(),
                  WideString(kOptionsRegPath).Get(), WideString(kEnvironment).Get()),
            FManager);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the undoing is done here, with
        // the server released before the component layer closes.
        FManager = nullptr;
        CoUninitialize();
        throw;
    }
}

POptionDepository::~POptionDepository()
{
    // Members are destroyed after this body, so without this line the server would be released
    // after CoUninitialize.
    FManager = nullptr;
    if (FComInitialized)
        CoUninitialize();
}

void POptionDepository::LoadOptions()
{
    Check(FManager->LoadOptionValues(), FManager);
    ReadOptions();
}

void POptionDepository::SaveOptions()
{
    Check(FManager->SaveOptionValues(), FManager);
}

bool POptionDepository::ShowOptionDialog()
{
    VARIANT_BOOL confirmed = VARIANT_FALSE;
    Check(FManager->ShowDialog(&confirmed), FManager);
    if (confirmed == VARIANT_FALSE)
        return false;
    ReadOptions();
    return true;
}

OleVariant POptionDepository::GetOptionValue(std::string_view schemaID, std::string_view key) const
{
    OleVariant value;
    Check(FManager->GetOptionValue(WideString(schemaID).Get(), WideString(key).Get(), value.Receive()),
        FManager);
    return value;
}

void POptionDepository::ReadOptions()
{
// One ReadOption per line of the .def file, in its order. The setters raise events as they go, so
// a handler can see earlier fields new and later ones still old.
#define ENVIRONMENT_OPTION(key, name, kind, fallback)                                                        \
    ReadOption<environment_option::kind>(#key, &POptionDepository::Set##name);
#include "appcore/options/environment_options.def"
#undef ENVIRONMENT_OPTION
    // The walk does nothing but raise events, so it is skipped without a handler.
    if (OnOptionChanged)
        ReadChangedItemsOfOtherSchemas();
}

template <class Kind>
void POptionDepository::ReadOption(const char* key, void (POptionDepository::*setter)(typename Kind::Field))
{
    const OleVariant value = GetOptionValue(kEnvironment, key);
    // No value from the server keeps what the field holds, such as its fallback on a first load.
    if (value.IsNull() || value.IsEmpty())
        return;
    typename Kind::Field field {};
    bool converted;
    // Colours have their own converter because the server gives them as text.
    if constexpr (std::is_same_v<Kind, environment_option::Color>)
        converted = ConvertColor(value, field);
    else
        converted = Convert(value, field);
    if (converted)
        (this->*setter)(std::move(field));
}

void POptionDepository::ReadChangedItemsOfOtherSchemas()
{
    int32_t schemaCount = 0;
    Check(FManager->GetOptionSchemaCount(&schemaCount), FManager);
    for (int32_t s = 0; s < schemaCount; ++s) {
        ComPtr<IOptionSchema> schema;
        Check(FManager->GetOptionSchemaAt(s, schema.Receive()), FManager);
        BSTR id = nullptr;
        Check(schema->get_ID(&id), schema);
        const std::string schemaID = Text(id);
        // The setters have reported this schema's changes already.
        if (schemaID == kEnvironment)
            continue;
        int32_t categoryCount = 0;
        Check(schema->GetOptionCategoryCount(&categoryCount), schema);
        for (int32_t c = 0; c < categoryCount; ++c) {
            ComPtr<IOptionCategory> category;
            Check(schema->GetOptionCategoryAt(c, category.Receive()), schema);
            int32_t classificationCount = 0;
            Check(category->GetOptionClassificationCount(&classificationCount), category);
            for (int32_t k = 0; k < classificationCount; ++k) {
                ComPtr<IOptionClassification> classification;
                Check(category->GetOptionClassificationAt(k, classification.Receive()), category);
                int32_t itemCount = 0;
                Check(classification->GetOptionItemCount(&itemCount), classification);
                // The handler is tested on every turn because one call may clear it, and calling
                // an empty std::function throws.
                for (int32_t i = 0; i < itemCount && OnOptionChanged; ++i) {
                    ComPtr<IOptionItem> item;
                    Check(classification->GetOptionItemAt(i, item.Receive()), classification);
                    VARIANT_BOOL changed = VARIANT_FALSE;
                    Check(item->get_Changed(&changed), item);
                    if (changed == VARIANT_FALSE)
                        continue;
                    OleVariant value;
                    Check(item->get_Value(value.Receive()), item);
                    BSTR key = nullptr;
                    Check(item->get_Key(&key), item);
                    // The VARIANT belongs to the local value and is gone after this turn; a
                    // handler that keeps it must copy it.
                    OnOptionChanged(*this, schemaID, value.Get(), Text(key));
                }
            }
        }
    }
}

// Stores before it raises, so a handler calling the getter reads the new value. Setting 5 over 5
// does nothing; 7 over 5 stores 7 and raises the event with 7.
template <class T> void POptionDepository::Assign(T& field, T value, const char* key)
{
    if (field == value)
        return;
    field = std::move(value);
    if (OnOptionChanged)
        OnOptionChanged(*this, kEnvironment, ToVariant(field).Get(), key);
}

// Defines one setter per option. The key is turned into text exactly as in ReadOptions, so events
// carry the key the server was asked for.
#define ENVIRONMENT_OPTION(key, name, kind, fallback)                                                        \
    void POptionDepository::Set##name(environment_option::kind::Field value)                                 \
    {                                                                                                        \
        Assign(F##name, std::move(value), #key);                                                             \
    }
#include "appcore/options/environment_options.def"
#undef ENVIRONMENT_OPTION
