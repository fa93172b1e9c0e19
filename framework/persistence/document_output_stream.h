#pragma once

#include <functional>
#include <string>
#include <string_view>

class PDocument;
class PObject;

// The namespace every model file declares for its "KVR" prefix (readers ignore it).
inline constexpr std::string_view ModelFileNamespace = "urn:morvane:model";

// Writes a document as an XML file: the declaration, the root element with its version,
// a header and a body holding the document element in the object vocabulary. Kinds of
// document name their root, add header lines and filter slots by overriding the hooks.
//
// Save builds the text; SaveToFile puts it on disk atomically, and only when that worked
// is the document unmodified: a failed write leaves the old file and the Modified flag.
class PDocumentOutputStream {
public:
    // (stream, file name, total 2, position)
    using ProgressEvent = std::function<void(
        PDocumentOutputStream& sender, const std::string& fileName, int total, int position)>;

    explicit PDocumentOutputStream(std::string fileName);
    PDocumentOutputStream(const PDocumentOutputStream&) = delete;
    PDocumentOutputStream& operator=(const PDocumentOutputStream&) = delete;
    virtual ~PDocumentOutputStream();

    ProgressEvent OnProgress;

    const std::string& GetFileName() const { return FFileName; }
    // Every line ended by CR LF.
    const std::string& GetText() const { return FText; }
    void AddLine(std::string_view line);

    // The root element's name after "KVR:"; "DOCUMENT" here.
    virtual std::string GetRootName() const;
    virtual int GetFormatVersion() const;
    // Nothing is skipped here.
    virtual void FilterSlot(PObject* object, std::string_view slotName, bool& skip);
    // The lines inside the header; none here.
    virtual void WriteHeader(PDocument& document);
    // The document element as the object "DocumentElement".
    virtual void WriteBody(PDocument& document);

    // Builds the whole text, anew on every call. Raises EReadOnlyFile (message ERR_SAVE_READONLY_FILE) when
    // the file carries the read-only attribute.
    void Save(PDocument& document);
    // Writes the text built by Save, or without one builds the text and writes it a piece at
    // a time as it grows (GetText then stays as it was); records the file's new time stamp so
    // the save is no outside change, and marks the document unmodified.
    void SaveToFile(PDocument& document);

private:
    void Progress(int position);
    void CheckWritable(PDocument& document);
    // The text from the root start tag on, appended to what FOutput holds.
    void Build(PDocument& document);

    std::string FFileName;
    std::string FText;
    // Where AddLine and the body go: FText, or the buffer of a save written in pieces.
    std::string* FOutput = &FText;
    std::function<void(std::string& output)> FFlush;
    // Where the text built by Save begins (after the declaration and any line added before).
    size_t FBuildStart = 0;
    bool FBuilt = false;
};
