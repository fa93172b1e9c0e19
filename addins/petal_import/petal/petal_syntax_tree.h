#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ilvaset {

// The syntax tree of a petal file: objects with a type name, names, a tag and named
// properties, whose values are objects, lists or literals. A plain owned tree: every node owns
// what its fields marked "owned" hold, and a root frees its whole subtree. It lives only while
// the file is read; the petal objects built from it keep their NObject only for that time.
// Texts are UTF-8 (decoded from the file's code page by the parser).

// What a property's value is (RPetalReader.ValueKindOf); None for no value.
enum class TPetalValueKind : uint8_t {
    None,
    Boolean,
    Value,
    Location,
    Tuple,
    Integer,
    String,
    Float,
    Tag,
    Object,
    List
};

class NASTNode {
public:
    virtual ~NASTNode() = default;
    int32_t GetDepth() const { return FDepth; }
    void SetDepth(int32_t depth) { FDepth = depth; }

protected:
    NASTNode() = default;

private:
    int32_t FDepth = 0;
};

// What an NNode holds: an object, a literal or a list.
class NNodeChild : public NASTNode {
public:
    // Object, List, or the kind of a literal (None for a literal without kind).
    virtual TPetalValueKind GetKind() const = 0;
};

// The kind of a literal.
class NLiteralChild : public NASTNode {
public:
    explicit NLiteralChild(TPetalValueKind kind)
        : FKind(kind)
    {
    }
    TPetalValueKind GetKind() const { return FKind; }

private:
    TPetalValueKind FKind;
};

class NNode;

class NProperty final : public NASTNode {
public:
    const std::string& GetName() const { return FName; }
    void SetName(std::string name) { FName = std::move(name); }
    NNode* GetValue() const { return FValue.get(); }
    void SetValue(std::unique_ptr<NNode> value);
    // Byte offset of the property's name in the file, for messages.
    int64_t GetPos() const { return FPos; }
    void SetPos(int64_t pos) { FPos = pos; }

private:
    std::string FName;
    std::unique_ptr<NNode> FValue;
    int64_t FPos = 0;
};

class NNode final : public NASTNode {
public:
    NNodeChild* GetChild() const { return FChild.get(); }
    void SetChild(std::unique_ptr<NNodeChild> child) { FChild = std::move(child); }
    std::unique_ptr<NNodeChild> TakeChild() { return std::move(FChild); }

private:
    std::unique_ptr<NNodeChild> FChild;
};

class NObject final : public NNodeChild {
public:
    ~NObject() override;
    TPetalValueKind GetKind() const override { return TPetalValueKind::Object; }

    const std::string& GetTypeName() const { return FTypeName; }
    void SetTypeName(std::string typeName) { FTypeName = std::move(typeName); }
    void AddName(std::string name) { FNames.push_back(std::move(name)); }
    int NameCount() const { return static_cast<int>(FNames.size()); }
    // Raises EListError for an index out of range.
    const std::string& GetName(int index) const;
    const std::vector<std::string>& GetNames() const { return FNames; }
    void SetNames(std::vector<std::string> names) { FNames = std::move(names); }
    int32_t GetTag() const { return FTag; }
    void SetTag(int32_t tag) { FTag = tag; }

    // The properties in REVERSE file order: index 0 is the property written last. A property
    // is owned once, so adding one twice cannot happen; none is ignored.
    void AddProperty(std::unique_ptr<NProperty> property);
    // All properties at once, given in file order (the parser's way); nones are dropped.
    void SetPropertiesInFileOrder(std::vector<std::unique_ptr<NProperty>> properties);
    int PropertyCount() const { return static_cast<int>(FProperties.size()); }
    // Raises EListError for an index out of range.
    NProperty* GetProperty(int index) const;
    const std::vector<std::unique_ptr<NProperty>>& GetProperties() const { return FProperties; }

    // Byte offset of the object's "(" in the file, for messages.
    int64_t GetPos() const { return FPos; }
    void SetPos(int64_t pos) { FPos = pos; }

private:
    std::string FTypeName;
    std::vector<std::string> FNames;
    int32_t FTag = 0;
    std::vector<std::unique_ptr<NProperty>> FProperties;
    int64_t FPos = 0;
};

class NLiteral final : public NNodeChild {
public:
    TPetalValueKind GetKind() const override { return FChild ? FChild->GetKind() : TPetalValueKind::None; }
    NLiteralChild* GetChild() const { return FChild.get(); }
    void SetChild(std::unique_ptr<NLiteralChild> child) { FChild = std::move(child); }

private:
    std::unique_ptr<NLiteralChild> FChild;
};

class NList final : public NNodeChild {
public:
    ~NList() override;
    TPetalValueKind GetKind() const override { return TPetalValueKind::List; }

    // Items in file order; none is ignored. Raises EListError for an index out of range.
    void InsertItem(int index, std::unique_ptr<NNode> node);
    void AddItem(std::unique_ptr<NNode> node);
    int Count() const { return static_cast<int>(FItems.size()); }
    NNode* GetItem(int index) const;

private:
    std::vector<std::unique_ptr<NNode>> FItems;
};

class NValue final : public NLiteralChild {
public:
    NValue()
        : NLiteralChild(TPetalValueKind::Value)
    {
    }
    const std::string& GetText() const { return FText; }
    void SetText(std::string text) { FText = std::move(text); }

private:
    std::string FText;
};

class NLocation final : public NLiteralChild {
public:
    NLocation()
        : NLiteralChild(TPetalValueKind::Location)
    {
    }
    int32_t GetX() const { return FX; }
    void SetX(int32_t x) { FX = x; }
    int32_t GetY() const { return FY; }
    void SetY(int32_t y) { FY = y; }

private:
    int32_t FX = 0;
    int32_t FY = 0;
};

class NTuple final : public NLiteralChild {
public:
    NTuple()
        : NLiteralChild(TPetalValueKind::Tuple)
    {
    }
    const std::string& GetText() const { return FText; }
    void SetText(std::string text) { FText = std::move(text); }
    int32_t GetNumber() const { return FNumber; }
    void SetNumber(int32_t number) { FNumber = number; }

private:
    std::string FText;
    int32_t FNumber = 0;
};

class NTag final : public NLiteralChild {
public:
    NTag()
        : NLiteralChild(TPetalValueKind::Tag)
    {
    }
    int32_t GetValue() const { return FValue; }
    void SetValue(int32_t value) { FValue = value; }

private:
    int32_t FValue = 0;
};

class NStringLiteral final : public NLiteralChild {
public:
    NStringLiteral()
        : NLiteralChild(TPetalValueKind::String)
    {
    }
    const std::string& GetText() const { return FText; }
    void SetText(std::string text) { FText = std::move(text); }

private:
    std::string FText;
};

class NFloat final : public NLiteralChild {
public:
    NFloat()
        : NLiteralChild(TPetalValueKind::Float)
    {
    }
    double GetValue() const { return FValue; }
    void SetValue(double value) { FValue = value; }

private:
    double FValue = 0;
};

class NInteger final : public NLiteralChild {
public:
    NInteger()
        : NLiteralChild(TPetalValueKind::Integer)
    {
    }
    int32_t GetValue() const { return FValue; }
    void SetValue(int32_t value) { FValue = value; }

private:
    int32_t FValue = 0;
};

class NBoolean final : public NLiteralChild {
public:
    NBoolean()
        : NLiteralChild(TPetalValueKind::Boolean)
    {
    }
    bool GetValue() const { return FValue; }
    void SetValue(bool value) { FValue = value; }

private:
    bool FValue = false;
};

// The roots of the two parts of a file.
class NHeader final : public NASTNode {
public:
    NObject* GetObject() const { return FObject.get(); }
    void SetObject(std::unique_ptr<NObject> object) { FObject = std::move(object); }
    std::unique_ptr<NObject> TakeObject() { return std::move(FObject); }

private:
    std::unique_ptr<NObject> FObject;
};

class NDesign final : public NASTNode {
public:
    NObject* GetObject() const { return FObject.get(); }
    void SetObject(std::unique_ptr<NObject> object) { FObject = std::move(object); }
    std::unique_ptr<NObject> TakeObject() { return std::move(FObject); }

private:
    std::unique_ptr<NObject> FObject;
};

// The kind of a property's value: the object or list, or the kind of the literal; None for a
// property without value, a value without child or a literal without kind.
TPetalValueKind ValueKindOf(const NProperty& property);

// Frees a tree object by object instead of in one recursive go, calling `step` after every
// `every` objects and lists freed: a large file's tree takes a noticeable time to go (with the
// allocator's merge of the blocks freed, made at each step), which a window can then spend
// serving its events.
void FreeInSteps(std::unique_ptr<NObject> root, int every, const std::function<void()>& step);

} // namespace ilvaset
