#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nuvrek {

class PObjectInputStream;

// Root of every class of the earlier product's object stream. Objects are made and owned by
// the pool of one file read (object_pool.h); references between them are plain pointers.
class PObject {
public:
    PObject() = default;
    virtual ~PObject() = default;
    PObject(const PObject&) = delete;
    PObject& operator=(const PObject&) = delete;

    // The order of creation within one read, from 0.
    int GetSerialNumber() const { return FSerialNumber; }
    void SetSerialNumber(int serialNumber) { FSerialNumber = serialNumber; }

    // The base record: an integer and, in diagrams of the sixth version, a text; neither kept.
    virtual void ReadObject(PObjectInputStream& stream);
    virtual bool Equals(const PObject* other) const { return other == this; }
    virtual int32_t HashCode() const;

private:
    int FSerialNumber = 0;
};

class PString : public PObject {
public:
    PString() = default;
    explicit PString(std::string value)
        : FValue(std::move(value))
    {
    }
    const std::string& GetValue() const { return FValue; }
    void ReadObject(PObjectInputStream& stream) override;
    bool Equals(const PObject* other) const override;
    int32_t HashCode() const override;

private:
    std::string FValue;
};

class PInteger : public PObject {
public:
    PInteger() = default;
    explicit PInteger(int32_t value)
        : FValue(value)
    {
    }
    int32_t GetValue() const { return FValue; }
    void ReadObject(PObjectInputStream& stream) override;
    bool Equals(const PObject* other) const override;
    int32_t HashCode() const override { return FValue; }

private:
    int32_t FValue = 0;
};

// An object's identity number in the stream.
class POID : public PInteger {
public:
    using PInteger::PInteger;
};

class PBoolean : public PObject {
public:
    bool GetValue() const { return FValue; }
    void ReadObject(PObjectInputStream& stream) override;
    bool Equals(const PObject* other) const override;

private:
    bool FValue = false;
};

// One character, kept as its UTF-8 text (empty when the stream ended).
class PCharacter : public PObject {
public:
    const std::string& GetValue() const { return FValue; }
    void ReadObject(PObjectInputStream& stream) override;
    bool Equals(const PObject* other) const override;
    int32_t HashCode() const override;

private:
    std::string FValue;
};

class PStringList : public PObject {
public:
    PStringList() = default;
    explicit PStringList(std::string firstLine) { FLines.push_back(std::move(firstLine)); }
    void Add(std::string line) { FLines.push_back(std::move(line)); }
    void Clear() { FLines.clear(); }
    int GetCount() const { return static_cast<int>(FLines.size()); }
    const std::string& GetLineAt(int index) const { return FLines.at(static_cast<size_t>(index)); }
    const std::vector<std::string>& Lines() const { return FLines; }
    // A count, then that many strings; a count of 0 or less keeps the list as it was.
    void ReadObject(PObjectInputStream& stream) override;
    bool Equals(const PObject* other) const override;
    int32_t HashCode() const override;

private:
    std::vector<std::string> FLines;
};

// A reference to a class of the stream; in files it reads as the base record.
class PClass : public PObject {
public:
    PClass() = default;
    explicit PClass(std::string className)
        : FClassName(std::move(className))
    {
    }
    const std::string& GetClassName() const { return FClassName; }
    bool Equals(const PObject* other) const override;

private:
    std::string FClassName;
};

// The sum of the code points of a UTF-8 text, as the hash codes of the texts are made.
int32_t SumOfCharacterCodes(std::string_view text);

} // namespace nuvrek
