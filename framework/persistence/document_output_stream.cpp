/*
 * Turns a document into XML text and puts it on disk by one of two routes. Both run Build, which
 * appends to whatever FOutput points at: Save leaves the finished text in FText, while SaveToFile
 * without such a text redirects FOutput to a local buffer and drains it through FFlush. FBuilt
 * decides between them, so calling Save first makes SaveToFile write exactly the text GetText
 * shows.
 */
#include "framework/persistence/document_output_stream.h"

#include "framework/model/document.h"
#include "framework/model/element.h"
#include "framework/persistence/object_xml_writer.h"
#include "framework/persistence/persistence_exceptions.h"
#include "nls/messages/message_table.h"
#include "platform/files/atomic_file_writer.h"
#include "platform/files/file_io.h"
#include "platform/files/paths.h"
#include "platform/rtl/conversions.h"

namespace {

constexpr std::string_view Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

} // namespace

PDocumentOutputStream::PDocumentOutputStream(std::string fileName)
    : FFileName(std::move(fileName))
{
    AddLine(Declaration);
}

PDocumentOutputStream::~PDocumentOutputStream() = default;

void PDocumentOutputStream::AddLine(std::string_view line)
{
    *FOutput += line;
    *FOutput += "\r\n";
}

std::string PDocumentOutputStream::GetRootName() const
{
    return "DOCUMENT";
}

int PDocumentOutputStream::GetFormatVersion() const
{
    return 1;
}

void PDocumentOutputStream::FilterSlot(PObject*, std::string_view, bool&) { }

void PDocumentOutputStream::WriteHeader(PDocument&) { }

void PDocumentOutputStream::WriteBody(PDocument& document)
{
    PXMLObjectWriter writer(*FOutput);
    // Null during Save, so the text piles up in FText; during a piecewise save it empties the
    // buffer into the file.
    writer.OnFlush = FFlush;
    writer.OnFilterSlot = [this](PXMLObjectWriter&, PObject* object, bool& skip, std::string_view slotName) {
        FilterSlot(object, slotName, skip);
    };
    writer.WriteObject("DocumentElement", document.GetDocumentElement(), nullptr);
}

void PDocumentOutputStream::Progress(int position)
{
    if (OnProgress)
        OnProgress(*this, FFileName, 2, position);
}

void PDocumentOutputStream::CheckWritable(PDocument& document)
{
    document.RefreshFileStatus();
    // The target too: a document saved under a new name may meet a read-only file there.
    if (document.IsReadOnly() || IsFileReadOnly(FFileName))
        throw EReadOnlyFile(
            FormatMessageText(TMessageKey::ERR_SAVE_READONLY_FILE, { ExtractFileName(FFileName) }));
}

void PDocumentOutputStream::Build(PDocument& document)
{
    Progress(0);
    const std::string root = GetRootName();
    AddLine("<KVR:" + root + " xmlns:KVR=\"" + std::string(ModelFileNamespace) + "\" version=\""
        + IntToStr(GetFormatVersion()) + "\">");
    AddLine("<KVR:HEADER>");
    WriteHeader(document);
    AddLine("</KVR:HEADER>");
    Progress(1);
    AddLine("<KVR:BODY>");
    WriteBody(document);
    AddLine("</KVR:BODY>");
    AddLine("</KVR:" + root + ">");
}

void PDocumentOutputStream::Save(PDocument& document)
{
    CheckWritable(document);
    // Built again from where the first build began, so a second Save never appends a
    // second root.
    if (FBuilt)
        FText.resize(FBuildStart);
    else
        FBuildStart = FText.size();
    // Cleared before building, so that after a failure SaveToFile builds afresh instead of writing
    // a text without a root.
    FBuilt = false;
    try {
        Build(document);
    } catch (...) {
        // With no lines added beforehand this cuts back to 40 bytes: the declaration's 38 plus CR
        // LF.
        FText.resize(FBuildStart);
        throw;
    }
    FBuilt = true;
    Progress(2);
}

// A large model is never held as one text: what is built goes to the file as it grows,
// and the old file is replaced only once all of it is written.
void PDocumentOutputStream::SaveToFile(PDocument& document)
{
    if (FBuilt) {
        WriteFileAtomic(FFileName, FText);
    } else {
        CheckWritable(document);
        TAtomicFileWriter file(FFileName);
        // A copy, so the declaration and lines added earlier lead the file while FText stays
        // unchanged.
        std::string buffer = FText;
        const auto write = [&file](std::string& text) {
            file.Write(text);
            text.clear();
        };
        FOutput = &buffer;
        FFlush = write;
        try {
            Build(document);
        } catch (...) {
            // The buffer and the file writer are locals: both members must let go of them before
            // the exception leaves.
            FOutput = &FText;
            FFlush = nullptr;
            throw;
        }
        FOutput = &FText;
        FFlush = nullptr;
        // The closing BODY and root tags are added after the object writer is done, so this last
        // write must precede Commit.
        write(buffer);
        file.Commit();
        Progress(2);
    }
    // Read only after the new file is in place; an earlier stamp would be the old file's.
    document.SetTimeStamp(FileLastWriteTimeNs(FFileName));
    document.SetModified(false);
}
