#pragma once

#include "optionmanager/interfaces/option_type.h"
#include "platform/mcom/dispatch.h"

// The option manager server's type library "Gavrum" (version 1.0, "General Option Manager
// Library") as its clients see it: five dual interfaces and the creatable class
// OptionManager. Indexes are 0-based; an index outside a list fails.

inline constexpr GUID LIBID_Gavrum { 0xC5EF8E94, 0xB2FE, 0x4709,
    { 0xA9, 0x2A, 0xD9, 0xA5, 0x09, 0x40, 0xAE, 0x9C } };
inline constexpr CLSID CLSID_OptionManager { 0xE109632F, 0x9B41, 0x4FB9,
    { 0x89, 0xFE, 0xDE, 0x41, 0x6C, 0x02, 0x56, 0xAA } };
inline constexpr const char* kOptionManagerProgId = "Gavrum.OptionManager";

inline constexpr IID IID_IOptionItem { 0xC8E6BA96, 0xEE0F, 0x463E,
    { 0xB9, 0xBC, 0x77, 0x6C, 0x15, 0x16, 0x78, 0x09 } };
inline constexpr IID IID_IOptionClassification { 0xA2FB7B59, 0x01A9, 0x4929,
    { 0xBC, 0x56, 0x79, 0xA6, 0x99, 0xA3, 0x5E, 0x90 } };
inline constexpr IID IID_IOptionCategory { 0xC6C2AE66, 0xAEE8, 0x43C0,
    { 0xAA, 0x77, 0x08, 0x16, 0x46, 0x26, 0x2C, 0xF2 } };
inline constexpr IID IID_IOptionSchema { 0xDA4FB79C, 0xB8B5, 0x4573,
    { 0x98, 0xE8, 0x8C, 0xB2, 0xEC, 0xFA, 0x04, 0x06 } };
inline constexpr IID IID_IOptionManager { 0xD041BEEF, 0x82ED, 0x4A66,
    { 0x84, 0x3A, 0x4D, 0x08, 0x33, 0x9C, 0x22, 0x8D } };

// One option. Puts of Type, Key, DefaultValue and Changed are accepted and change nothing;
// a Value that fails the item's check is ignored.
struct IOptionItem : IDispatch {
    virtual HRESULT get_Type(OptionType* value) = 0; // 1
    virtual HRESULT put_Type(OptionType value) = 0;
    virtual HRESULT get_Key(BSTR* value) = 0; // 2
    virtual HRESULT put_Key(BSTR value) = 0;
    virtual HRESULT get_Caption(BSTR* value) = 0; // 3
    virtual HRESULT put_Caption(BSTR value) = 0;
    virtual HRESULT get_Value(VARIANT* value) = 0; // 4
    virtual HRESULT put_Value(VARIANT value) = 0;
    virtual HRESULT get_DefaultValue(VARIANT* value) = 0; // 5
    virtual HRESULT put_DefaultValue(VARIANT value) = 0;
    virtual HRESULT get_Description(BSTR* value) = 0; // 6
    virtual HRESULT put_Description(BSTR value) = 0;
    virtual HRESULT get_Changed(VARIANT_BOOL* value) = 0; // 7
    virtual HRESULT put_Changed(VARIANT_BOOL value) = 0;

protected:
    ~IOptionItem() = default;
};
MCOM_INTERFACE(IOptionItem, IDispatch, IID_IOptionItem);

struct IOptionClassification : IDispatch {
    virtual HRESULT get_Caption(BSTR* value) = 0; // 1
    virtual HRESULT put_Caption(BSTR value) = 0;
    virtual HRESULT get_Description(BSTR* value) = 0; // 2
    virtual HRESULT put_Description(BSTR value) = 0;
    virtual HRESULT GetOptionItemCount(int32_t* count) = 0; // 3
    virtual HRESULT GetOptionItemAt(int32_t index, IOptionItem** item) = 0; // 4

protected:
    ~IOptionClassification() = default;
};
MCOM_INTERFACE(IOptionClassification, IDispatch, IID_IOptionClassification);

struct IOptionCategory : IDispatch {
    virtual HRESULT get_Caption(BSTR* value) = 0; // 1
    virtual HRESULT put_Caption(BSTR value) = 0;
    virtual HRESULT get_Description(BSTR* value) = 0; // 2
    virtual HRESULT put_Description(BSTR value) = 0;
    virtual HRESULT GetOptionClassificationCount(int32_t* count) = 0; // 3
    virtual HRESULT GetOptionClassificationAt(int32_t index, IOptionClassification** classification) = 0; // 4

protected:
    ~IOptionCategory() = default;
};
MCOM_INTERFACE(IOptionCategory, IDispatch, IID_IOptionCategory);

// Put of ID is accepted and changes nothing.
struct IOptionSchema : IDispatch {
    virtual HRESULT get_ID(BSTR* value) = 0; // 1
    virtual HRESULT put_ID(BSTR value) = 0;
    virtual HRESULT get_Caption(BSTR* value) = 0; // 3
    virtual HRESULT put_Caption(BSTR value) = 0;
    virtual HRESULT get_Description(BSTR* value) = 0; // 4
    virtual HRESULT put_Description(BSTR value) = 0;
    virtual HRESULT GetOptionCategoryCount(int32_t* count) = 0; // 5
    virtual HRESULT GetOptionCategoryAt(int32_t index, IOptionCategory** category) = 0; // 6

protected:
    ~IOptionSchema() = default;
};
MCOM_INTERFACE(IOptionSchema, IDispatch, IID_IOptionSchema);

// The manager. Puts of the three paths are accepted and change nothing: only
// InitOptionManager sets them. FindOptionItem and GetOptionValue fail while it is not
// initialised; a schema or key that is not known gives null.
struct IOptionManager : IDispatch {
    virtual HRESULT get_SchemataRegPath(BSTR* value) = 0; // 1
    virtual HRESULT put_SchemataRegPath(BSTR value) = 0;
    virtual HRESULT get_OptionsRegPath(BSTR* value) = 0; // 2
    virtual HRESULT put_OptionsRegPath(BSTR value) = 0;
    virtual HRESULT get_DefaultSchemaID(BSTR* value) = 0; // 3
    virtual HRESULT put_DefaultSchemaID(BSTR value) = 0;
    virtual HRESULT GetOptionSchemaCount(int32_t* count) = 0; // 4
    virtual HRESULT GetOptionSchemaAt(int32_t index, IOptionSchema** schema) = 0; // 5
    virtual HRESULT InitOptionManager(BSTR schemataRegPath, BSTR optionsRegPath, BSTR defaultSchemaID)
        = 0; // 6
    virtual HRESULT FindOptionItem(BSTR schemaID, BSTR key, IOptionItem** item) = 0; // 7
    virtual HRESULT ShowDialog(VARIANT_BOOL* confirmed) = 0; // 8
    virtual HRESULT GetOptionValue(BSTR schemaID, BSTR key, VARIANT* value) = 0; // 9
    virtual HRESULT LoadOptionValues() = 0; // 10
    virtual HRESULT SaveOptionValues() = 0; // 11

protected:
    ~IOptionManager() = default;
};
MCOM_INTERFACE(IOptionManager, IDispatch, IID_IOptionManager);
