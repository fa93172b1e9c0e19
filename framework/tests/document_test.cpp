/*
 * Writes documents through a small output stream, reads them back through a small input stream and
 * compares both directions with one fixed golden text. The fixture builds the model tree, keeps
 * the documents and holds the reference resolver that the loads share, so a loaded tree has its
 * cross references only after Resolve has run. Other cases look at what a failed load or save
 * leaves behind: live elements, the old file content, and the modified and read-only flags. The
 * rest follow a document's state through time stamps, callbacks and the write check on its
 * elements.
 */
#include "framework/core/ordered_set.h"
#include "framework/model/diagram.h"
#include "framework/model/document.h"
#include "framework/model/meta_model.h"
#include "framework/model/model_exceptions.h"
#include "framework/persistence/document_input_stream.h"
#include "framework/persistence/document_output_stream.h"
#include "framework/persistence/persistence_exceptions.h"
#include "framework/persistence/reference_resolver.h"
#include "framework/tests/model_fixture.h"
#include "nls/messages/message_table.h"
#include "platform/files/file_io.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/temp_dir.h"
#include "platform/xml/xml_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Smallest reader the base class allows: it supplies a plain document and records the header
// instead of interpreting it, so tests can check what the base class hands to ReadHeader.
class TInputStream : public PDocumentInputStream {
public:
    using PDocumentInputStream::PDocumentInputStream;
    // Filled during Load with one entry for each child of the header, in file order. The texts are
    // already unescaped: sub&amp;unit.mvu in the file becomes sub&unit.mvu here.
    std::vector<std::string> HeaderChildren;

    PObjectPtr<PDocument> CreateDocument() override { return PObjectPtr<PDocument>(new PDocument); }
    void ReadHeader(const XmlElement& header) override
    {
        // A child without text is recorded as an empty string, so the number of entries still
        // equals the number of children.
        for (const XmlElement& child : header.Children())
            HeaderChildren.push_back(child.Text().value_or(""));
    }
};

// Counterpart of the reader above. The root name it returns gets the KVR prefix in the output, as
// the golden text shows.
class TOutputStream : public PDocumentOutputStream {
public:
    using PDocumentOutputStream::PDocumentOutputStream;
    // Written as they are, with no escaping, so a line must already be valid XML. Fill it before
    // Save; with no lines the header has no content.
    std::vector<std::string> HeaderLines;

    std::string GetRootName() const override { return "PROJECT"; }
    void WriteHeader(PDocument&) override
    {
        for (const std::string& line : HeaderLines)
            AddLine(line);
    }
};

// Ends each line with CR LF, the last one too, so the expected text closes with a line break. The
// comparisons are made on bytes, and a missing final break would fail them.
std::string JoinedLines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// Adds documents, a scratch folder and a resolver to the model fixture. Elements come from the
// base class helpers, while documents made by NewDocument belong to the fixture.
class DocumentTest : public ModelTest {
protected:
    void TearDown() override
    {
        // The documents go first, so none of them is still alive and pointing at a root element
        // when the base class takes the model down.
        FDocuments.clear();
        ModelTest::TearDown();
    }

    // The fixture keeps the document; the returned pointer stays good until TearDown and must not
    // be freed by the test. The root may be null and the path empty, and the path is only recorded
    // as a name here: nothing is created on disk.
    PDocument* NewDocument(PElement* root, const fs::path& file)
    {
        FDocuments.emplace_back(new PDocument);
        PDocument* document = FDocuments.back().get();
        document->SetDocumentElement(root);
        document->SetFileName(file.string());
        return document;
    }

    // The small project of the golden file.
    TItem* MakeProject()
    {
        TItem* project = NewItem("프로젝트", nullptr, "UMLProject");
        // Fixed guids make the saved text reproducible. They appear in the golden text both as the
        // guid of an object and as the target of references.
        project->SetGuid("ProjectGuid0000000000000");
        project->SetDocumentation("첫 줄 <b> & \"따옴표\"\r\n둘째 줄");
        project->Active = false;
        project->Note = "";
        TItem* a = NewItem("A", project);
        a->SetGuid("ItemAGuid000000000000000");
        a->Count = -5;
        a->Ratio = 2.5;
        a->Kind = 2;
        // This value and the Note below do not show up in the golden text, while the project's
        // False and empty Note do. A property is written only when it differs from its default,
        // and an empty string counts as different from "none".
        a->Active = true;
        a->Note = "none";
        a->Shape = "1,2;3,4";
        // One reference goes back to the owner and the next one to the item itself, so the round
        // trip covers targets that are still being read when the reference turns up.
        a->Suppliers.Add(project);
        a->Target = a;
        auto* d
            = static_cast<PDiagram*>(FMetaModel->CreateInstance("TestDiagram", "DiagramGuid0000000000000"));
        d->SetName("D");
        d->SetDefaultDiagram(true);
        project->AddOwnedDiagram(d);
        return project;
    }

    // Reads with the shared resolver but does not call Resolve, so cross references in the result
    // are still open. An exception from Load passes through to the caller.
    PObjectPtr<PDocument> LoadFile(const fs::path& file)
    {
        TInputStream stream(file.string(), &FResolver);
        return stream.Load();
    }

    // Sums the instance counts of the registered metaclasses. After a failed load it must be 0,
    // which shows that elements built before the error were freed again.
    int LiveElements() const
    {
        int count = 0;
        for (int c = 0; c < FMetaModel->GetMetaClassCount(); ++c)
            count += FMetaModel->GetMetaClassAt(c)->GetInstanceCount();
        return count;
    }

    TempDir FTemp;
    // Shared by the loads of one test. It gathers references while streams read, and the test
    // decides when Resolve connects them.
    PReferenceResolver FResolver;
    std::vector<PObjectPtr<PDocument>> FDocuments;
};

// Exact bytes of the project from MakeProject, saved with one header line. Attributes come before
// references within an object, and a collection starts with its count under a # name. The CR in
// the documentation is written as &#13; because an XML parser turns a plain CR LF into LF, which
// would lose it on loading. The two adjacent literals there form a single line.
const std::string GoldenProject = JoinedLines({
    R"(<?xml version="1.0" encoding="UTF-8"?>)",
    R"(<KVR:PROJECT xmlns:KVR="urn:morvane:model" version="1">)",
    R"(<KVR:HEADER>)",
    R"(<KVR:UNIT owner="x">sub&amp;unit.mvu</KVR:UNIT>)",
    R"(</KVR:HEADER>)",
    R"(<KVR:BODY>)",
    R"(<KVR:OBJ name="DocumentElement" type="UMLProject" guid="ProjectGuid0000000000000">)",
    R"(<KVR:ATTR name="Name" type="string">프로젝트</KVR:ATTR>)",
    "<KVR:ATTR name=\"Documentation\" type=\"string\">첫 줄 &lt;b&gt; &amp; &quot;따옴표&quot;&#13;\n둘째 "
    "줄</KVR:ATTR>",
    R"(<KVR:ATTR name="Active" type="boolean">False</KVR:ATTR>)",
    R"(<KVR:ATTR name="Note" type="string"></KVR:ATTR>)",
    R"(<KVR:ATTR name="#OwnedDiagrams" type="integer">1</KVR:ATTR>)",
    R"(<KVR:OBJ name="OwnedDiagrams[0]" type="TestDiagram" guid="DiagramGuid0000000000000">)",
    R"(<KVR:ATTR name="Name" type="string">D</KVR:ATTR>)",
    R"(<KVR:ATTR name="DefaultDiagram" type="boolean">True</KVR:ATTR>)",
    R"(<KVR:REF name="DiagramOwner">ProjectGuid0000000000000</KVR:REF>)",
    R"(</KVR:OBJ>)",
    R"(<KVR:ATTR name="#OwnedElements" type="integer">1</KVR:ATTR>)",
    R"(<KVR:OBJ name="OwnedElements[0]" type="Item" guid="ItemAGuid000000000000000">)",
    R"(<KVR:ATTR name="Name" type="string">A</KVR:ATTR>)",
    R"(<KVR:ATTR name="Count" type="integer">-5</KVR:ATTR>)",
    R"(<KVR:ATTR name="Ratio" type="real">2.5</KVR:ATTR>)",
    R"(<KVR:ATTR name="Kind" type="TestKind">tkThird</KVR:ATTR>)",
    R"(<KVR:ATTR name="Shape" type="Points">1,2;3,4</KVR:ATTR>)",
    R"(<KVR:REF name="Namespace">ProjectGuid0000000000000</KVR:REF>)",
    R"(<KVR:REF name="Target">ItemAGuid000000000000000</KVR:REF>)",
    R"(<KVR:ATTR name="#Suppliers" type="integer">1</KVR:ATTR>)",
    R"(<KVR:REF name="Suppliers[0]">ProjectGuid0000000000000</KVR:REF>)",
    R"(</KVR:OBJ>)",
    R"(</KVR:OBJ>)",
    R"(</KVR:BODY>)",
    R"(</KVR:PROJECT>)",
});

// Save only builds text in memory; SaveToFile is what touches the disk and clears the modified
// flag. The flag is set beforehand so that both halves can be told apart.
TEST_F(DocumentTest, SavedTextIsTheGoldenFile)
{
    const fs::path file = FTemp.Path() / "golden.mvj";
    PDocument* document = NewDocument(MakeProject(), file);
    document->SetModified(true);
    TOutputStream stream(file.string());
    stream.HeaderLines.push_back(R"(<KVR:UNIT owner="x">sub&amp;unit.mvu</KVR:UNIT>)");
    std::vector<int> progress;
    stream.OnProgress = [&](PDocumentOutputStream&, const std::string& name, int total, int position) {
        EXPECT_EQ(name, file.string());
        EXPECT_EQ(total, 2);
        progress.push_back(position);
    };
    stream.Save(*document);
    EXPECT_EQ(stream.GetText(), GoldenProject);
    EXPECT_TRUE(document->IsModified()) << "nothing is on disk yet";
    EXPECT_FALSE(FileExists(file));
    stream.SaveToFile(*document);
    EXPECT_EQ(ReadFileBytes(file), GoldenProject);
    EXPECT_FALSE(document->IsModified());
    // The list covers both calls and yet holds one run of 0, 1, 2. Since SaveToFile alone reports
    // these three in the large document test, Save adds no reports of its own.
    EXPECT_EQ(progress, (std::vector<int> { 0, 1, 2 }));
}

// A large document goes to the file in pieces as its text grows, never held whole; the file
// is the text Save builds, and the old one is replaced only at the end.
TEST_F(DocumentTest, ALargeDocumentIsWrittenInPieces)
{
    const fs::path file = FTemp.Write("large.mvj", "old content");
    TItem* project = MakeProject();
    // The texts alone come to 3000 * 400 = 1,200,000 characters; the markup around them lifts the
    // result over the 2 MiB checked below, enough to force writing in pieces.
    for (int i = 0; i < 3000; ++i)
        NewItem("Item" + std::to_string(i), project)->SetDocumentation(std::string(400, 'x'));
    PDocument* document = NewDocument(project, file);
    std::vector<int> progress;
    TOutputStream stream(file.string());
    stream.OnProgress = [&](PDocumentOutputStream&, const std::string&, int, int position) {
        progress.push_back(position);
        if (position == 1) {
            EXPECT_EQ(ReadFileBytes(file), "old content") << "nothing replaced while writing";
        }
    };
    stream.SaveToFile(*document);
    EXPECT_EQ(progress, (std::vector<int> { 0, 1, 2 }));
    // Only the XML declaration is left in the stream afterwards, so GetText is no source for the
    // file's content after SaveToFile. A second stream builds the full text for the comparison.
    EXPECT_EQ(stream.GetText(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n") << "nothing kept";
    TOutputStream whole(file.string());
    whole.Save(*document);
    EXPECT_GT(whole.GetText().size(), size_t { 2 } << 20);
    EXPECT_EQ(ReadFileBytes(file), whole.GetText());
    EXPECT_FALSE(document->IsModified());
}

// The same stream is used three times. If Save appended to the text of the run before, the golden
// text would appear twice.
TEST_F(DocumentTest, SavingAgainBuildsTheTextAnew)
{
    const fs::path file = FTemp.Path() / "twice.mvj";
    PDocument* document = NewDocument(MakeProject(), file);
    TOutputStream stream(file.string());
    stream.HeaderLines.push_back(R"(<KVR:UNIT owner="x">sub&amp;unit.mvu</KVR:UNIT>)");
    stream.Save(*document);
    stream.Save(*document);
    EXPECT_EQ(stream.GetText(), GoldenProject);
    stream.SaveToFile(*document);
    EXPECT_EQ(ReadFileBytes(file), GoldenProject);
}

TEST_F(DocumentTest, GoldenFileLoadsBackIntoTheSameTree)
{
    const fs::path file = FTemp.Write("golden.mvj", GoldenProject);
    TInputStream stream(file.string(), &FResolver);
    std::vector<int> progress;
    stream.OnProgress = [&](PDocumentInputStream&, const std::string&, int total, int position) {
        // Loading counts six steps and reports seven positions, from 0 before the first to 6 after
        // the last.
        EXPECT_EQ(total, 6);
        progress.push_back(position);
    };
    PObjectPtr<PDocument> document = stream.Load();
    // Must come before Target and Suppliers are looked at below: until then they are only guids
    // waiting in the resolver.
    FResolver.Resolve();
    EXPECT_EQ(progress, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ(stream.HeaderChildren, (std::vector<std::string> { "sub&unit.mvu" }));
    EXPECT_EQ(document->GetFileName(), file.string());
    EXPECT_EQ(document->GetVersion(), "1");
    EXPECT_FALSE(document->IsModified());
    EXPECT_NE(document->GetTimeStamp(), 0);
    auto* project = dynamic_cast<TItem*>(document->GetDocumentElement());
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->GetDocument(), document.get());
    EXPECT_EQ(project->GetDocumentation(), "첫 줄 <b> & \"따옴표\"\r\n둘째 줄");
    EXPECT_EQ(project->Note, "");
    TItem* a = project->GetOwnedElementAt(0);
    EXPECT_EQ(a->Target, a);
    EXPECT_EQ(a->Suppliers.GetAt(0), project);
    EXPECT_EQ(project->GetOwnedDiagramAt(0)->GetContainingDocument(), document.get());

    // Saved again, it is the same text.
    TOutputStream again((FTemp.Path() / "again.mvj").string());
    // The document does not carry the header. The reader only recorded its text, so the same line
    // has to be given to the new stream or the texts would differ.
    again.HeaderLines.push_back(R"(<KVR:UNIT owner="x">sub&amp;unit.mvu</KVR:UNIT>)");
    document->SetFileName(again.GetFileName());
    again.Save(*document);
    EXPECT_EQ(again.GetText(), GoldenProject);
    // The document is a local and goes when the test body ends, before TearDown runs, so its root
    // is taken off while both still exist.
    document->SetDocumentElement(nullptr);
}

TEST_F(DocumentTest, VersionHeaderAndBodyMayBeMissing)
{
    // The root name and the namespace differ from what the output stream writes, and the file
    // still loads. The version comes from the root's attribute; without a body the document has no
    // element.
    const fs::path file = FTemp.Write("v2.mvj", R"(<?xml version="1.0"?><KVR:X xmlns:KVR="u" version="2"/>)");
    PObjectPtr<PDocument> document = LoadFile(file);
    EXPECT_EQ(document->GetVersion(), "2");
    EXPECT_EQ(document->GetDocumentElement(), nullptr);
}

TEST_F(DocumentTest, LoadFailuresAreClearAndLeaveNothingAlive)
{
    const std::string missing = (FTemp.Path() / "nowhere" / "x.mvj").string();
    try {
        LoadFile(missing);
        FAIL() << "no exception";
    } catch (const EFileNotFound& e) {
        EXPECT_EQ(e.Message(), missing + " 파일을 찾을 수 없습니다.");
    }
    // Not well formed, as neither tag is closed, so the parser stops before there is a tree to
    // build from.
    EXPECT_THROW(LoadFile(FTemp.Write("bad.mvj", "<KVR:P><KVR:BODY>")), EXmlParseError);

    std::string broken = GoldenProject;
    const std::string good = "type=\"integer\">-5<";
    // If the golden text ever loses this attribute, find returns npos and replace throws, so the
    // test cannot pass on an unbroken file by accident.
    broken.replace(broken.find(good), good.size(), "type=\"integer\">-5x<");
    const fs::path file = FTemp.Write("broken.mvj", broken);
    try {
        LoadFile(file);
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'-5x' is not a valid integer value");
    }
    // The bad Count belongs to item A, which comes after the project and its diagram in the text.
    // Zero here means those earlier objects are gone as well, and the resolver keeps no entries
    // that point at them.
    EXPECT_EQ(LiveElements(), 0);
    EXPECT_EQ(FResolver.GetItemCount(), 0);
}

TEST_F(DocumentTest, AFolderOrAPipeIsNoModelFile)
{
    // Reading a pipe would wait for a writer for ever, and a link to /dev/zero read until
    // memory ran out.
    const fs::path pipe = FTemp.Path() / "pipe.mvj";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(FTemp.Path() / "folder.mvj");
    const fs::path zero = FTemp.Path() / "zero.mvj";
    fs::create_symlink("/dev/zero", zero);
    // Each is there, so it is said to be no regular file rather than missing.
    for (const fs::path& file : { pipe, FTemp.Path() / "folder.mvj", zero }) {
        try {
            LoadFile(file);
            // ADD_FAILURE lets the loop go on to the remaining paths, where FAIL would leave the
            // test at the first one.
            ADD_FAILURE() << file << " is read";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), "Cannot read file \"" + file.string() + "\". It is not a regular file");
        }
    }
    EXPECT_EQ(LiveElements(), 0);
}

// With an external DTD the parser passed over an entity it did not know: "A&x;B" loaded
// as "AB" and was saved so. The file is refused instead.
TEST_F(DocumentTest, AnUndeclaredEntityRefusesTheFile)
{
    std::string text = GoldenProject;
    text.insert(text.find("<KVR:PROJECT"), "<!DOCTYPE KVR:PROJECT SYSTEM \"model.dtd\">\r\n");
    text.replace(text.find("프로젝트"), std::string("프로젝트").size(), "A&x;B");
    try {
        LoadFile(FTemp.Write("entity.mvj", text));
        FAIL() << "no exception";
    } catch (const EXmlParseError& e) {
        EXPECT_EQ(e.ParserMessage(), "Entity 'x' not defined");
        // The added DOCTYPE moves the text down by one line: declaration 1, DOCTYPE 2, root 3,
        // header 4 to 6, body 7, the project object 8 and its Name 9.
        EXPECT_EQ(e.Line(), 9);
    }
    EXPECT_EQ(LiveElements(), 0);
}

TEST_F(DocumentTest, ARelativeNameIsMadeAbsoluteWithoutChangingTheCurrentFolder)
{
    const fs::path before = fs::current_path();
    FTemp.Write("sub/rel.mvj", GoldenProject);
    fs::current_path(FTemp.Path());
    // The name has to be made absolute in the constructor. The current folder is put back before
    // Load, so a name resolved only at that point would miss the file. The detour through .. is
    // folded away too.
    TInputStream stream("sub/../sub/rel.mvj", &FResolver);
    fs::current_path(before);
    EXPECT_EQ(stream.GetFileName(), (FTemp.Path() / "sub" / "rel.mvj").string());
    EXPECT_EQ(stream.GetFolder(), (FTemp.Path() / "sub").string());
    PObjectPtr<PDocument> document = stream.Load();
    EXPECT_EQ(fs::current_path(), before);
    FreeObject(document->GetDocumentElement());
}

TEST_F(DocumentTest, SavingAReadOnlyFileIsRefusedAndWritesNothing)
{
    const fs::path file = FTemp.Write("ro.mvj", "old");
    SetFileReadOnly(file, true);
    PDocument* document = NewDocument(MakeProject(), file);
    document->SetModified(true);
    TOutputStream stream(file.string());
    try {
        stream.SaveToFile(*document);
        FAIL() << "no exception";
    } catch (const EReadOnlyFile& e) {
        // The message gives the bare file name, unlike the one for a missing file, which gives the
        // full path.
        EXPECT_EQ(e.Message(), "ro.mvj 파일은 읽기전용이므로 저장할 수 없습니다.");
    }
    // The test marked only the file; the document took over the state during the refused save. It
    // stays modified because its changes are still unsaved.
    EXPECT_TRUE(document->IsReadOnly());
    EXPECT_TRUE(document->IsModified());
    SetFileReadOnly(file, false);
    EXPECT_EQ(ReadFileBytes(file), "old");
}

TEST_F(DocumentTest, AFailedWriteKeepsTheOldFileAndModified)
{
    const fs::path file = FTemp.Write("keep.mvj", "old content");
    PDocument* document = NewDocument(MakeProject(), file);
    int saved = 0;
    document->OnSaved = [&](PDocument&) { ++saved; };
    document->SetModified(true);
    {
        // The saved project is far longer than 64 bytes, so writing breaks off part way. The block
        // ends the limit before the later saves, which need to write in full.
        const TFileSizeLimit full(64);
        TOutputStream stream(file.string());
        EXPECT_THROW(stream.SaveToFile(*document), EInOutError);
    }
    EXPECT_EQ(ReadFileBytes(file), "old content");
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(fs::directory_iterator(FTemp.Path())->path(), file) << "no temporary file is left";

    // A folder that cannot be made (a file stands in its place).
    FTemp.Write("blocked", "a file, not a folder");
    TOutputStream failing((FTemp.Path() / "blocked" / "keep.mvj").string());
    document->SetFileName(failing.GetFileName());
    EXPECT_THROW(failing.SaveToFile(*document), EInOutError);
    EXPECT_TRUE(document->IsModified());

    document->SetFileName(file.string());
    TOutputStream working(file.string());
    working.SaveToFile(*document);
    EXPECT_FALSE(document->IsModified());
    // Three saves were tried and only the one that succeeded called OnSaved.
    EXPECT_EQ(saved, 1);
    working.Save(*document);
    EXPECT_EQ(ReadFileBytes(file), working.GetText());
}

TEST_F(DocumentTest, OutsideChangesAreNoticedByTheirTimeStamp)
{
    const fs::path file = FTemp.Path() / "watch.mvj";
    PDocument* document = NewDocument(MakeProject(), file);
    TOutputStream stream(file.string());
    stream.SaveToFile(*document);
    const int64_t savedTime = document->GetTimeStamp();
    // The document records the file's own time after the write, in nanoseconds. That is why the
    // refresh below finds no difference.
    EXPECT_EQ(savedTime, FileLastWriteTimeNs(file));
    document->RefreshFileStatus();
    EXPECT_FALSE(document->IsChangedOutside()) << "the save itself is no outside change";

    // Someone else writes the file: its time is set explicitly, an hour on.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::hours(1));
    document->RefreshFileStatus();
    EXPECT_TRUE(document->IsChangedOutside());
    // The refresh also takes over the new time. The cast matters: 3600 * 1000000000 is 3.6e12, too
    // large for a 32-bit int.
    EXPECT_EQ(document->GetTimeStamp(), savedTime + int64_t(3600) * 1000000000);
    // Clearing the flag is enough. The time of the outside change is already recorded, so another
    // refresh compares equal and does not raise it again.
    document->SetChangedOutside(false);
    document->RefreshFileStatus();
    EXPECT_FALSE(document->IsChangedOutside());

    // No time recorded yet: nothing to compare with.
    document->SetTimeStamp(0);
    fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(5));
    document->RefreshFileStatus();
    EXPECT_FALSE(document->IsChangedOutside());

    SetFileReadOnly(file, true);
    document->RefreshFileStatus();
    EXPECT_TRUE(document->IsReadOnly());
    SetFileReadOnly(file, false);
}

// With its file gone, the document holds the only copy, so a refresh marks it modified and drops
// the read-only state that came with the file. The flag changes without OnModified, so listeners
// hear nothing of it.
TEST_F(DocumentTest, ADeletedFileMakesTheDocumentModifiedAndWritable)
{
    const fs::path file = FTemp.Write("gone.mvj", "x");
    PDocument* document = NewDocument(nullptr, file);
    int calls = 0;
    document->OnModified = [&](PDocument&) { ++calls; };
    document->SetReadOnly(true);
    fs::remove(file);
    document->RefreshFileStatus();
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(document->IsReadOnly());
    EXPECT_EQ(calls, 0) << "set directly";
}

// A new document starts unmodified, so the first call changes nothing and is silent, as is the
// repeated true. OnSaved belongs to the step from modified to unmodified, whoever causes it, even
// without a file.
TEST_F(DocumentTest, ModifiedCallbacksFireOnChangesOnly)
{
    PDocument* document = NewDocument(nullptr, {});
    std::vector<std::string> calls;
    document->OnModified = [&](PDocument&) { calls.push_back("modified"); };
    document->OnSaved = [&](PDocument&) { calls.push_back("saved"); };
    document->SetModified(false);
    document->SetModified(true);
    document->SetModified(true);
    document->SetModified(false);
    EXPECT_EQ(calls, (std::vector<std::string> { "modified", "saved" }));
    EXPECT_EQ(document->GetVersion(), "1.0");
    EXPECT_EQ(document->GetDocumentSymbol(), "");
}

// Writability is decided by the document at the top of the owner chain: A is locked through its
// owner P, while F belongs to no document and stays free. Null passes as well.
TEST_F(DocumentTest, ElementsOfAReadOnlyDocumentCannotBeChanged)
{
    TItem* project = NewItem("P");
    TItem* part = NewItem("A", project);
    TItem* free = NewItem("F");
    PDocument* document = NewDocument(project, {});
    POrderedSet set;
    // The free element goes in first, so the check has to look beyond the first member to find the
    // locked one.
    set.Add(free);
    set.Add(part);
    EXPECT_NO_THROW(CheckElementsWritable(set));
    document->SetReadOnly(true);
    EXPECT_NO_THROW(CheckElementWritable(nullptr));
    EXPECT_NO_THROW(CheckElementWritable(free));
    try {
        CheckElementsWritable(set);
        FAIL() << "no exception";
    } catch (const EReadOnlyDocument& e) {
        EXPECT_EQ(e.Message(), "읽기전용 요소는 변경할 수 없습니다.");
    }
    // The language layer fills the one message table; its texts, empty ones included,
    // reach the framework's exceptions.
    for (const char* translated : { "Read-only.", "" }) {
        // The empty text must come through as it is, not be taken for a missing entry and replaced
        // by the default.
        SetMessageText(TMessageKey::ERR_READONLY, translated);
        try {
            CheckElementWritable(part);
            FAIL() << "no exception";
        } catch (const EReadOnlyDocument& e) {
            EXPECT_EQ(e.Message(), translated);
        }
    }
    // The message table is shared by the whole process, so a changed text would leak into later
    // tests.
    ResetMessageTable();
    document->SetDocumentElement(nullptr);
}

} // namespace
