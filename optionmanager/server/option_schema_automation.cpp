/*
 * Wraps the four levels of the schema model for automation clients: schema, category,
 * classification and item. TModelAutomation holds the shared model object and does the common work
 * of reading and writing texts, counting children and wrapping one child; the concrete classes
 * mostly bind interface members to model methods. A client walks down from a schema, and each step
 * makes a new wrapper through the Make functions at the end. Captions, descriptions and an item's
 * value can be changed, while the other setters report success and leave the model alone.
 */
#include "optionmanager/schema/option_category.h"
#include "optionmanager/schema/option_classification.h"
#include "optionmanager/schema/option_item.h"
#include "optionmanager/schema/option_schema.h"
#include "optionmanager/server/automation_support.h"
#include "optionmanager/server/gavrum_module.h"
#include "optionmanager/server/option_automation.h"
#include "optionmanager/server/option_variant.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/dispatch_table.h"
#include "platform/mcom/server_module.h"
#include "platform/mcom/variant.h"

namespace {

// The dispatch IDs are the type library's.
const DispatchMember kItemMembers[] = {
    DispPropertyGet<&IOptionItem::get_Type>("Type", 1),
    DispPropertyPut<&IOptionItem::put_Type>("Type", 1),
    DispPropertyGet<&IOptionItem::get_Key>("Key", 2),
    DispPropertyPut<&IOptionItem::put_Key>("Key", 2),
    DispPropertyGet<&IOptionItem::get_Caption>("Caption", 3),
    DispPropertyPut<&IOptionItem::put_Caption>("Caption", 3),
    DispPropertyGet<&IOptionItem::get_Value>("Value", 4),
    DispPropertyPut<&IOptionItem::put_Value>("Value", 4),
    DispPropertyGet<&IOptionItem::get_DefaultValue>("DefaultValue", 5),
    DispPropertyPut<&IOptionItem::put_DefaultValue>("DefaultValue", 5),
    DispPropertyGet<&IOptionItem::get_Description>("Description", 6),
    DispPropertyPut<&IOptionItem::put_Description>("Description", 6),
    DispPropertyGet<&IOptionItem::get_Changed>("Changed", 7),
    DispPropertyPut<&IOptionItem::put_Changed>("Changed", 7),
};
const DispatchTable kItemTable = MakeDispatchTable(kItemMembers);

// IDs need to be unique only within one interface, so each table starts again at 1.
const DispatchMember kClassificationMembers[] = {
    DispPropertyGet<&IOptionClassification::get_Caption>("Caption", 1),
    DispPropertyPut<&IOptionClassification::put_Caption>("Caption", 1),
    DispPropertyGet<&IOptionClassification::get_Description>("Description", 2),
    DispPropertyPut<&IOptionClassification::put_Description>("Description", 2),
    DispMethod<&IOptionClassification::GetOptionItemCount>("GetOptionItemCount", 3),
    DispMethod<&IOptionClassification::GetOptionItemAt>("GetOptionItemAt", 4),
};
const DispatchTable kClassificationTable = MakeDispatchTable(kClassificationMembers);

const DispatchMember kCategoryMembers[] = {
    DispPropertyGet<&IOptionCategory::get_Caption>("Caption", 1),
    DispPropertyPut<&IOptionCategory::put_Caption>("Caption", 1),
    DispPropertyGet<&IOptionCategory::get_Description>("Description", 2),
    DispPropertyPut<&IOptionCategory::put_Description>("Description", 2),
    DispMethod<&IOptionCategory::GetOptionClassificationCount>("GetOptionClassificationCount", 3),
    DispMethod<&IOptionCategory::GetOptionClassificationAt>("GetOptionClassificationAt", 4),
};
const DispatchTable kCategoryTable = MakeDispatchTable(kCategoryMembers);

// The IDs go from 1 to 3 here, so Caption is 3 although it is 1 for categories and
// classifications. Do not close the gap or copy numbers between tables.
const DispatchMember kSchemaMembers[] = {
    DispPropertyGet<&IOptionSchema::get_ID>("ID", 1),
    DispPropertyPut<&IOptionSchema::put_ID>("ID", 1),
    DispPropertyGet<&IOptionSchema::get_Caption>("Caption", 3),
    DispPropertyPut<&IOptionSchema::put_Caption>("Caption", 3),
    DispPropertyGet<&IOptionSchema::get_Description>("Description", 4),
    DispPropertyPut<&IOptionSchema::put_Description>("Description", 4),
    DispMethod<&IOptionSchema::GetOptionCategoryCount>("GetOptionCategoryCount", 5),
    DispMethod<&IOptionSchema::GetOptionCategoryAt>("GetOptionCategoryAt", 6),
};
const DispatchTable kSchemaTable = MakeDispatchTable(kSchemaMembers);

// An automation object of dual interface I over a model object of class M.
template <class I, class M> class TModelAutomation : public DispatchImpl<I, ComObject<I, ISupportErrorInfo>> {
public:
    // Names only the wrapper's own interface, the same one that Guard passes on for its errors.
    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override { return iid == IidOf<I> ? S_OK : S_FALSE; }

protected:
    // The model must not be null, since the members dereference it without a test. The tables
    // passed here are constants at namespace scope, so they outlive the wrappers made while the
    // library is in use.
    TModelAutomation(const DispatchTable& table, std::shared_ptr<M> model)
        : DispatchImpl<I, ComObject<I, ISupportErrorInfo>>(table)
        , FModel(std::move(model))
    {
    }
    // Each instantiation reports under its own interface: a failing item member names IOptionItem,
    // a failing schema member IOptionSchema.
    template <class Body> static HRESULT Guard(Body&& body) { return GavrumGuard(IidOf<I>, body); }
    // A text property both ways.
    HRESULT GetText(BSTR* value, const std::string& (M::*getter)() const)
    {
        // shared_ptr has no ->* operator, hence the get() before the member pointer is applied.
        // The getter's type is exact, so only a const method that returns a const std::string&
        // fits; a value of another type needs a body of its own, as in get_Type.
        return Guard([&] { PutText(value, (FModel.get()->*getter)()); });
    }
    HRESULT SetText(BSTR value, void (M::*setter)(std::string))
    {
        // The conversion runs inside the guard, so a failure in it becomes an error result and the
        // setter is not called.
        return Guard([&] { (FModel.get()->*setter)(BstrToUtf8(value)); });
    }
    // Child `index` of the container, wrapped.
    template <class ChildI, class Wrap> HRESULT GetChild(int32_t index, ChildI** child, Wrap wrap)
    {
        // ChildI follows from the out-parameter, and the wrap function must produce a pointer to
        // that same interface, so pairing a member with an unrelated Make function does not
        // compile. The pointer is cleared first, so a failing GetChildAt or wrap leaves null, and
        // Detach passes the new wrapper's reference to the client.
        return Guard([&] {
            CheckOut(child);
            *child = nullptr;
            *child = wrap(FModel->GetChildAt(index)).Detach();
        });
    }
    HRESULT GetCount(int32_t* count)
    {
        // Works for the three container classes alike because each model class offers
        // GetChildCount. The item class never calls it, so the template member is not instantiated
        // there and POptionItem needs no such method.
        return Guard([&] {
            CheckOut(count);
            *count = FModel->GetChildCount();
        });
    }

    // Shared with the model, not copied: a caption set through this wrapper is what other holders
    // of the same object read. Protected because the item class reaches past the text helpers for
    // its type, value and changed flag.
    std::shared_ptr<M> FModel;

private:
    // Taken by each wrapper and not just by the manager's object, because an item or a category
    // may be the last thing a client still holds.
    MComModuleLock FLock { GavrumModule() };
};

// The leaf of the tree. Besides texts it carries a type, two variants and a flag, which do not fit
// GetText and SetText and so have guarded bodies of their own.
class TOptionItemAutomation final : public TModelAutomation<IOptionItem, POptionItem> {
public:
    explicit TOptionItemAutomation(std::shared_ptr<POptionItem> item)
        : TModelAutomation(kItemTable, std::move(item))
    {
    }

    HRESULT get_Type(OptionType* value) override
    {
        return Guard([&] {
            CheckOut(value);
            *value = FModel->GetType();
        });
    }
    // Returns S_OK without touching the item, as put_Key, put_DefaultValue and put_Changed do; a
    // client that needs to know whether a write took effect has to read the property back.
    HRESULT put_Type(OptionType) override { return S_OK; }
    HRESULT get_Key(BSTR* value) override { return GetText(value, &POptionItem::GetKey); }
    HRESULT put_Key(BSTR) override { return S_OK; }
    HRESULT get_Caption(BSTR* value) override { return GetText(value, &POptionItem::GetCaption); }
    HRESULT put_Caption(BSTR value) override { return SetText(value, &POptionItem::SetCaption); }
    HRESULT get_Value(VARIANT* value) override
    {
        return Guard([&] { PutValue(value, FModel->GetValue()); });
    }
    HRESULT put_Value(VARIANT value) override
    {
        // The variant is converted before the model sees it. A type the conversion does not know
        // arrives at SetValue as null, so it is the item that decides what becomes of it.
        return Guard([&] { FModel->SetValue(VariantToOptionValue(value)); });
    }
    HRESULT get_DefaultValue(VARIANT* value) override
    {
        return Guard([&] { PutValue(value, FModel->GetDefaultValue()); });
    }
    HRESULT put_DefaultValue(VARIANT) override { return S_OK; }
    HRESULT get_Description(BSTR* value) override { return GetText(value, &POptionItem::GetDescription); }
    HRESULT put_Description(BSTR value) override { return SetText(value, &POptionItem::SetDescription); }
    HRESULT get_Changed(VARIANT_BOOL* value) override
    {
        return Guard([&] {
            CheckOut(value);
            *value = FModel->GetChanged() ? VARIANT_TRUE : VARIANT_FALSE;
        });
    }
    HRESULT put_Changed(VARIANT_BOOL) override { return S_OK; }

private:
    // Call this inside Guard, since both the pointer check and the conversion can throw. The order
    // matters: check the pointer, make the variant empty, then fill it. If making a text fails,
    // the client is left with a valid empty variant.
    static void PutValue(VARIANT* out, const TOptionValue& value)
    {
        CheckOut(out);
        VariantInit(out);
        OptionValueToVariant(value, *out);
    }
};

class TOptionClassificationAutomation final
    : public TModelAutomation<IOptionClassification, POptionClassification> {
public:
    explicit TOptionClassificationAutomation(std::shared_ptr<POptionClassification> classification)
        : TModelAutomation(kClassificationTable, std::move(classification))
    {
    }

    HRESULT get_Caption(BSTR* value) override { return GetText(value, &POptionClassification::GetCaption); }
    HRESULT put_Caption(BSTR value) override { return SetText(value, &POptionClassification::SetCaption); }
    HRESULT get_Description(BSTR* value) override
    {
        return GetText(value, &POptionClassification::GetDescription);
    }
    HRESULT put_Description(BSTR value) override
    {
        return SetText(value, &POptionClassification::SetDescription);
    }
    HRESULT GetOptionItemCount(int32_t* count) override { return GetCount(count); }
    HRESULT GetOptionItemAt(int32_t index, IOptionItem** item) override
    {
        // The Make function is passed by address. It is declared in the header, so this class can
        // use it although its definition stands further down.
        return GetChild(index, item, &MakeOptionItemAutomation);
    }
};

// Same shape as the classification wrapper, one level up: its children are classifications, so the
// Make function passed to GetChild is the only real difference.
class TOptionCategoryAutomation final : public TModelAutomation<IOptionCategory, POptionCategory> {
public:
    explicit TOptionCategoryAutomation(std::shared_ptr<POptionCategory> category)
        : TModelAutomation(kCategoryTable, std::move(category))
    {
    }

    HRESULT get_Caption(BSTR* value) override { return GetText(value, &POptionCategory::GetCaption); }
    HRESULT put_Caption(BSTR value) override { return SetText(value, &POptionCategory::SetCaption); }
    HRESULT get_Description(BSTR* value) override { return GetText(value, &POptionCategory::GetDescription); }
    HRESULT put_Description(BSTR value) override { return SetText(value, &POptionCategory::SetDescription); }
    HRESULT GetOptionClassificationCount(int32_t* count) override { return GetCount(count); }
    HRESULT GetOptionClassificationAt(int32_t index, IOptionClassification** classification) override
    {
        return GetChild(index, classification, &MakeOptionClassificationAutomation);
    }
};

// The root a client gets from the manager's GetOptionSchemaAt. Its caption and description can be
// changed, but put_ID leaves the ID as it is, and the ID is what FindOptionItem and GetOptionValue
// take to name a schema.
class TOptionSchemaAutomation final : public TModelAutomation<IOptionSchema, POptionSchema> {
public:
    explicit TOptionSchemaAutomation(std::shared_ptr<POptionSchema> schema)
        : TModelAutomation(kSchemaTable, std::move(schema))
    {
    }

    HRESULT get_ID(BSTR* value) override { return GetText(value, &POptionSchema::GetID); }
    HRESULT put_ID(BSTR) override { return S_OK; }
    HRESULT get_Caption(BSTR* value) override { return GetText(value, &POptionSchema::GetCaption); }
    HRESULT put_Caption(BSTR value) override { return SetText(value, &POptionSchema::SetCaption); }
    HRESULT get_Description(BSTR* value) override { return GetText(value, &POptionSchema::GetDescription); }
    HRESULT put_Description(BSTR value) override { return SetText(value, &POptionSchema::SetDescription); }
    HRESULT GetOptionCategoryCount(int32_t* count) override { return GetCount(count); }
    HRESULT GetOptionCategoryAt(int32_t index, IOptionCategory** category) override
    {
        return GetChild(index, category, &MakeOptionCategoryAutomation);
    }
};

} // namespace

// Each call makes a new wrapper, so asking twice for one item gives two different interface
// pointers over the same model object; a value set through one is read through the other. The
// allocation can throw, and the callers run this inside their guard.
ComPtr<IOptionItem> MakeOptionItemAutomation(std::shared_ptr<POptionItem> item)
{
    return ComPtr<IOptionItem>(new TOptionItemAutomation(std::move(item)));
}

ComPtr<IOptionClassification> MakeOptionClassificationAutomation(
    std::shared_ptr<POptionClassification> classification)
{
    return ComPtr<IOptionClassification>(new TOptionClassificationAutomation(std::move(classification)));
}

ComPtr<IOptionCategory> MakeOptionCategoryAutomation(std::shared_ptr<POptionCategory> category)
{
    return ComPtr<IOptionCategory>(new TOptionCategoryAutomation(std::move(category)));
}

// Takes the shared pointer by value and moves it on, so the wrapper ends up with exactly one
// reference of its own.
ComPtr<IOptionSchema> MakeOptionSchemaAutomation(std::shared_ptr<POptionSchema> schema)
{
    return ComPtr<IOptionSchema>(new TOptionSchemaAutomation(std::move(schema)));
}
