#pragma once

#include "framework/core/object.h"

#include <cstdint>
#include <functional>
#include <string>

class PElement;
class POrderedSet;

// One file of the model. It refers to its root element without owning it, keeps the
// file's name, format version, read-only and modified state, and notices when the file
// was changed by someone else.
class PDocument : public PObject {
    MORVANE_DECLARE_CLASS_REFERENCE(PDocument)
public:
    using DocumentEvent = std::function<void(PDocument& document)>;

    PDocument();

    // Called when Modified becomes true / false.
    DocumentEvent OnModified;
    DocumentEvent OnSaved;

    // The full path; empty for a document not yet saved.
    const std::string& GetFileName() const { return FFileName; }
    void SetFileName(const std::string& fileName) { FFileName = fileName; }
    // "1.0" until a load gives the root's version attribute.
    const std::string& GetVersion() const { return FVersion; }
    void SetVersion(const std::string& version) { FVersion = version; }
    // The kind word of the document ("PROJECT", "UNIT", ...); empty here.
    virtual std::string GetDocumentSymbol() const;

    bool IsReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
    bool IsModified() const { return FModified; }
    void SetModified(bool modified);

    PElement* GetDocumentElement() const { return FDocumentElement; }
    // Two-way with the element's Document.
    void SetDocumentElement(PElement* element);

    // The file's last-write time (nanoseconds since the epoch) when last seen; 0 for none.
    int64_t GetTimeStamp() const { return FTimeStamp; }
    void SetTimeStamp(int64_t timeStamp) { FTimeStamp = timeStamp; }
    bool IsChangedOutside() const { return FChangedOutside; }
    void SetChangedOutside(bool changed) { FChangedOutside = changed; }

    // From the file system: a write time other than the recorded one sets ChangedOutside,
    // and ReadOnly follows the file. A named file that is gone makes the document modified
    // and writable (without the callbacks).
    void RefreshFileStatus();

protected:
    ~PDocument() override;
    // The element stays; only the link goes.
    void BeforeDestruction() override;

private:
    std::string FFileName;
    std::string FVersion = "1.0";
    bool FReadOnly = false;
    bool FModified = false;
    PElement* FDocumentElement = nullptr;
    int64_t FTimeStamp = 0;
    bool FChangedOutside = false;
};

// Before any change: nil passes; an element whose containing document is read-only
// raises EReadOnlyDocument (message ERR_READONLY).
void CheckElementWritable(const PElement* element);
// The same for every element of the set, in order.
void CheckElementsWritable(const POrderedSet& elements);
