/*
 * Reads the records that every old project is built from: models, views, diagrams, folders and the
 * project header. The order of the reads is the file format itself, so a value that is not wanted
 * is still read, and version tests on the diagram signature decide which values exist. Models and
 * views refer to each other and are read through ReadObjectAs, which pulls in nested records in
 * the middle of their owner's.
 */
#include "addins/legacy_import/legacy/legacy_structure.h"

#include "addins/legacy_import/legacy/legacy_file_kind.h"
#include "addins/legacy_import/stream/object_input_stream.h"
#include "platform/rtl/exceptions.h"

#include <string>

namespace nuvrek {

void ReadStringList(PObjectInputStream& stream, PStringList& list)
{
    list.ReadObject(stream);
}

void PModel::ReadObject(PObjectInputStream& stream)
{
    PObject::ReadObject(stream);
    FName = stream.ReadString();
    FOwner = ReadObjectAs<PModel>(stream, "PModel");
    // Views are appended in file order; a count of zero or less adds none.
    const int32_t count = stream.ReadInteger();
    for (int32_t i = 0; i < count; ++i)
        FViews.Add(ReadObjectAs<PView>(stream, "PView"));
}

// Only the first font gets a default here; the other slots match it once a record has been read.
PView::PView()
{
    FFonts[0].Name = kDefaultFontName;
    FFonts[0].Size = kDefaultFontSize;
}

void PView::ReadObject(PObjectInputStream& stream)
{
    PObject::ReadObject(stream);
    const std::string& signature = stream.GetDiagramSignature();
    FParent = ReadObjectAs<PView>(stream, "PView");
    FModel = ReadObjectAs<PModel>(stream, "PModel");
    (void)stream.ReadBoolean();
    // The second of three flags is the one kept; its neighbours are read for position only.
    FSecondFlag = stream.ReadBoolean();
    (void)stream.ReadBoolean();
    FLineColor = stream.ReadInteger();
    // The fill colour sits before the fifth-version block, so this test cannot be merged with the
    // next. Older files leave FFillColor at its initial value.
    if (IsDiagramV6(signature))
        FFillColor = stream.ReadInteger();
    if (IsDiagramV5OrLater(signature)) {
        (void)stream.ReadInteger();
        (void)stream.ReadBoolean();
        // Every stored font must be read to reach the attachments, even though all but the first
        // are overwritten below.
        for (TLegacyFont& font : FFonts) {
            font.Color = stream.ReadInteger();
            font.Name = stream.ReadString();
            font.Size = stream.ReadInteger();
            font.Style = stream.ReadInteger();
        }
        ReadStringList(stream, FAttachments);
    } else {
        // Earlier files hold a single font and no attachment list.
        FFonts[0].Color = stream.ReadInteger();
        FFonts[0].Name = stream.ReadString();
        FFonts[0].Size = stream.ReadInteger();
        FFonts[0].Style = stream.ReadInteger();
    }
    // Every consumer sees the first font.
    FFonts[1] = FFonts[0];
    FFonts[2] = FFonts[0];
    FFonts[3] = FFonts[0];
}

void PCompound::ReadObject(PObjectInputStream& stream)
{
    PView::ReadObject(stream);
    const int32_t count = stream.ReadInteger();
    for (int32_t i = 0; i < count; ++i)
        FChildren.Add(ReadObjectAs<PView>(stream, "PView"));
}

void PDiagram::ReadObject(PObjectInputStream& stream)
{
    PCompound::ReadObject(stream);
    FName = stream.ReadString();
    // Kept as a plain number; RepairLegacyDiagram turns it into a TLegacyDiagramKind and ignores
    // values it has no case for.
    FKind = stream.ReadInteger();
    if (IsDiagramV5OrLater(stream.GetDiagramSignature())) {
        for (int i = 0; i < 4; ++i)
            (void)stream.ReadString();
        ReadStringList(stream, FDocumentation);
    }
}

void PFolder::ReadObject(PObjectInputStream& stream)
{
    FName = stream.ReadString();
    for (int i = 0; i < 4; ++i)
        (void)stream.ReadString();
    ReadStringList(stream, FDocumentation);
    (void)stream.ReadString();
    const int32_t count = stream.ReadInteger();
    for (int32_t i = 0; i < count; ++i) {
        // The tag says what follows: 1 a diagram file name, 0 a nested folder, read by this same
        // function. Other tags add no item.
        const int32_t tag = stream.ReadInteger();
        if (tag == 1) {
            const std::string fileName = stream.ReadString();
            // Checked before the call, so a stream without a handler fails with the line number of
            // the entry.
            if (!stream.OnDiagramFile)
                throw EInvalidCast("A diagram file where none can be read in "
                    + std::to_string(stream.GetLineNumber()) + " line");
            FItems.Add(stream.OnDiagramFile(fileName));
        } else if (tag == 0) {
            FItems.Add(ReadObjectAs<PFolder>(stream, "PFolder"));
        }
    }
}

// The root is also the first entry of FFolders; SetRootFolder restores this by emptying the list.
PProject::PProject(PFolder* rootFolder)
    : FRootFolder(rootFolder)
{
    FFolders.Add(rootFolder);
}

void PProject::SetRootFolder(PFolder* folder)
{
    FRootFolder = folder;
    FFolders.Clear();
    FFolders.Add(folder);
}

// Reads the descriptive fields only; the root folder comes from the constructor or SetRootFolder.
void PProject::ReadObject(PObjectInputStream& stream)
{
    FTitle = stream.ReadString();
    (void)stream.ReadString();
    FCopyright = stream.ReadString();
    FAuthor = stream.ReadString();
    FCompany = stream.ReadString();
    ReadStringList(stream, FDocumentation);
}

} // namespace nuvrek
