#include "addins/legacy_import/legacy/kelmora_main.h"

#include "addins/legacy_import/legacy/legacy_classes.h"
#include "addins/legacy_import/legacy/legacy_structure.h"
#include "addins/legacy_import/messages/nuvrek_messages.h"
#include "addins/legacy_import/stream/object_input_stream.h"

#include "platform/rtl/exceptions.h"
#include <system_error>

#include <fstream>

namespace nuvrek {

namespace {

// Enough for any signature after any sensible run of leading blanks.
constexpr std::size_t kSignatureBytes = 64 * 1024;

} // namespace

std::string ReadFileBytes(const std::filesystem::path& fileName, std::size_t limit)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        throw EInOutError("Cannot open file \"" + fileName.string() + "\"");
    std::string bytes(limit, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(limit));
    if (file.bad())
        throw EInOutError("Cannot read file \"" + fileName.string() + "\"");
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

PKelmoraMain::PKelmoraMain()
    : FRegistry(LegacyClasses())
{
}

PKelmoraMain::PKelmoraMain(const PClassRegistry& registry)
    : FRegistry(registry)
{
}

bool PKelmoraMain::ExamineFile(const std::filesystem::path& fileName)
{
    try {
        PObjectPool pool;
        PObjectStringInputStream stream(
            DecodeLegacyText(ReadFileBytes(fileName, kSignatureBytes)), FRegistry, pool);
        FSignature = stream.ReadToken();
        FFileKind = DetectFileKind(FSignature);
        return true;
    } catch (const Exception& e) {
        FErrorText = e.Message();
        return false;
    }
}

PDiagram* PKelmoraMain::ReadDiagramFile(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw ELoadDiagramException(
            NuvrekMessages().Format(TNuvrekMessage::ERR_DGM_FILE_NOT_FOUND, { path.string() }));
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxLegacyFileBytes)
        throw ELoadDiagramException(NuvrekMessages().Text(TNuvrekMessage::ERR_DGM_FILE_NOT_SUPPORTED));
    PObjectStringInputStream stream(
        DecodeLegacyText(ReadFileBytes(path, static_cast<std::size_t>(size))), FRegistry, FPool);
    const std::string signature = stream.ReadToken();
    if (DetectFileKind(signature) != TLegacyFileKind::Diagram)
        throw ELoadDiagramException(NuvrekMessages().Text(TNuvrekMessage::ERR_DGM_FILE_NOT_SUPPORTED));
    // Kept with this file's stream, so no other file read later sees it.
    stream.SetDiagramSignature(signature);
    PDiagram* diagram = nullptr;
    try {
        diagram = ReadObjectAs<PDiagram>(stream, "PDiagram");
    } catch (Exception& e) {
        const std::string record = stream.GetCurrentRecord();
        e.SetMessage(path.string() + ": " + e.Message() + (record.empty() ? "" : " (object " + record + ")"));
        throw;
    }
    if (diagram)
        diagram->SetFileName(path.string());
    return diagram;
}

bool PKelmoraMain::LoadDiagram(const std::filesystem::path& fileName)
{
    try {
        PDiagram* diagram = ReadDiagramFile(fileName);
        if (!diagram)
            throw ELoadDiagramException(
                NuvrekMessages().Text(TNuvrekMessage::ERR_STATUS_DGM_FILE_READING_FAILED));
        for (PObject* child : diagram->GetChildren().Items()) {
            const auto* view = static_cast<const PView*>(child);
            if (view->GetModel() && !FModels.Contains(view->GetModel()))
                FModels.Add(view->GetModel());
        }
        FDiagram = diagram;
        Log(NuvrekMessages().Text(TNuvrekMessage::MSG_STATUS_FILE_READING_COMPLETED));
        return true;
    } catch (const Exception& e) {
        FErrorText = e.Message();
        return false;
    }
}

} // namespace nuvrek
