#pragma once

#include "addins/legacy_import/stream/string_tokenizer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace nuvrek {

class PDiagram;
class PModel;
class PMUMLElement;
class PObject;
class PObjectPool;
class PView;
class PVLineEnd;
class PVLineMiddle;

// Reads a class diagram of the older dialect: other class names, one record per element
// standing for its model and its view, a fixed layout per class. What it reads are the same
// legacy classes the diagram files hold, so the class-diagram conversion takes it as it is.
class M2Loader {
public:
    // `text` is the decoded file; the objects are made in `pool`.
    M2Loader(std::string_view text, PObjectPool& pool);

    // The signature, then one diagram record (of kind class).
    PDiagram* Load();
    const std::string& GetSignature() const { return FSignature; }
    int GetLineNumber() const { return FTokenizer.GetLineNumber(); }
    // The innermost record being read ("<class> <id>"), for failures.
    const std::string& GetCurrentRecord() const { return FRecord; }

    PObject* ReadObject();
    int32_t ReadInteger();
    std::string ReadString();
    bool ReadBoolean();
    double ReadReal();

private:
    std::string Next() { return FTokenizer.NextToken(); }
    std::string Expect(std::string_view keyword, const std::string& needed);
    void ReadBody(PObject& object);
    void ReadViewHeader(PView& view);
    void ReadElementHeader(PView& view);
    // A stereotype or constraint piece: its name and its text, into `name` and `text`.
    void ReadTextPiece(std::string* name, std::string* text);
    void ReadTaggedPiece(PMUMLElement* element);
    void ReadPieces(PModel* model);
    void ReadDiagram(PDiagram& diagram);
    void ReadLink(PView& view);
    void ReadAssociation(PView& view);
    PVLineEnd* ReadEndLabel(PModel* shown);
    PVLineMiddle* ReadNameLabel(const std::string& token, PModel* shown);
    void ReadLinkText(PView& view);
    void Enter(PObject& object, const std::string& className, int32_t id);

    PStringTokenizer FTokenizer;
    PObjectPool& FPool;
    std::string FSignature;
    std::unordered_map<int32_t, PObject*> FObjects;
    std::string FRecord;
    int FDepth = 0;
};

} // namespace nuvrek
