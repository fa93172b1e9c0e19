/*
 * Checks the manager that translates components and single strings from a language file. Classes
 * are registered with a reader function; LocalizeComponent walks a form and calls the reader for
 * each component it matches, while TranslateString handles one key without any component. Without
 * a language file these calls leave everything as it was, and in write mode TranslateString stores
 * the default instead of reading. The small readers below stand in for real controls, one of them
 * failing on request.
 */
#include "nls/nls_manager.h"
#include "platform/files/file_io.h"

#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include <filesystem>
#include <stdexcept>

#include "platform/rtl/exceptions.h"

namespace fs = std::filesystem;

namespace {

class NLSManagerTest : public testing::Test {
protected:
    // Uses one fixed file name, so a second call within a test would replace the first file.
    fs::path Write(const std::string& bytes)
    {
        fs::path path = FDir / "T.LNG";
        WriteFileAtomic(path, bytes);
        return path;
    }

    TempDir FTemp;
    // Refers into FTemp and must stay declared after it.
    const fs::path& FDir = FTemp.Path();
};

// Labels take "<Name>.Caption"; a label named "Boom" makes the reader fail.
void LabelReader(TNLSValues& values, QObject* component)
{
    if (component->objectName() == "Boom") {
        throw std::runtime_error("bad value");
    }
    std::string text;
    // The label's current text is passed as the default, so a label without a key in the file
    // keeps its wording.
    TNLSManager::ReadValue(*values.IniFile(), values.Section(),
        component->objectName().toStdString() + ".Caption", text,
        static_cast<QLabel*>(component)->text().toStdString());
    static_cast<QLabel*>(component)->setText(QString::fromStdString(text));
}

// Does nothing on purpose: the form class only has to be registered for the walk to enter its
// children.
void FormReader(TNLSValues&, QObject*) { }

TNLSComponentClass FormClass()
{
    return TNLSComponentClass("TForm", { &QWidget::staticMetaObject }, { &QLabel::staticMetaObject });
}

TEST_F(NLSManagerTest, NothingHappensWithoutALanguageFile)
{
    TNLSManager manager;
    EXPECT_TRUE(manager.FileName().empty());
    EXPECT_FALSE(manager.WriteMode());
    manager.RegisterComponentClass(
        TNLSComponentClass("TLabel", { &QLabel::staticMetaObject }), false, &LabelReader, nullptr);
    QLabel label("built in");
    label.setObjectName("Label1");
    EXPECT_NO_THROW(manager.LocalizeComponent(&label));
    EXPECT_NO_THROW(manager.LocalizeBarManager("S", &label));
    std::string value = "unchanged";
    // Without a language file the output argument is not touched at all; not even the default is
    // copied into it.
    manager.TranslateString("S", "K", value, "default");
    EXPECT_EQ(value, "unchanged");
    EXPECT_EQ(label.text(), "built in");
}

TEST_F(NLSManagerTest, TranslateStringReadsOrExports)
{
    TNLSManager manager;
    manager.SetLanguageFile(Write("[Strings]\nKey=one\\r\\ntwo\nBlank=\nQuoted=\"  padded  \"\n"));
    // "key" finds the entry "Key", so names are matched without regard to case. An empty value
    // counts as found and wins over the default, and a default that is used loses its outer
    // blanks.
    struct Case {
        const char* key;
        const char* def;
        const char* expected;
    } cases[] = {
        { "key", "d", "one\r\ntwo" },
        { "Blank", "d", "" },
        { "Quoted", "d", "  padded  " },
        { "Missing", "상태:  ", "상태:" },
        // Only file values are unescaped: a built-in text keeps its backslashes.
        { "Missing", "C:\\new\\root\\n \\\\", "C:\\new\\root\\n \\\\" },
        { "Missing", "has \\n inside", "has \\n inside" },
    };
    for (const Case& c : cases) {
        std::string value;
        manager.TranslateString("Strings", c.key, value, c.def);
        EXPECT_EQ(value, c.expected) << c.key;
    }
    // The language file stays set, so the next call writes into the file just read. The caller
    // gets the default back unchanged, while the file holds it escaped on one line.
    manager.SetWriteMode();
    std::string value;
    manager.TranslateString("Strings", "New", value, "line\r\nbreak\\");
    EXPECT_EQ(value, "line\r\nbreak\\");
    EXPECT_NE(ReadFileBytes(manager.FileName()).find("New=line\\r\\nbreak\\\\"), std::string::npos);

    manager.SetLanguageFile(FDir / "missing" / "X.LNG"); // a refused write is swallowed
    EXPECT_NO_THROW(manager.TranslateString("Strings", "K", value, "v"));
}

TEST_F(NLSManagerTest, ExclusionIsByExactClass)
{
    TNLSClassList exclusions = { &QWidget::staticMetaObject };
    EXPECT_TRUE(TNLSManager::IsExcludedClass(&QWidget::staticMetaObject, exclusions));
    // QLabel derives from QWidget but is not excluded with it; each class has to be listed itself.
    EXPECT_FALSE(TNLSManager::IsExcludedClass(&QLabel::staticMetaObject, exclusions));
    EXPECT_FALSE(TNLSManager::IsExcludedClass(&QWidget::staticMetaObject, {}));
}

TEST_F(NLSManagerTest, AFailingReaderEndsTheWalkSilentlyButReachesBarManagerCallers)
{
    TNLSManager manager;
    manager.RegisterComponentClass(FormClass(), true, &FormReader, nullptr);
    manager.RegisterComponentClass(
        TNLSComponentClass("TLabel", { &QLabel::staticMetaObject }), false, &LabelReader, nullptr);
    manager.SetLanguageFile(Write("[Form]\nFirst.Caption=1st\nLast.Caption=last\n"));
    QWidget form;
    form.setObjectName("Form");
    // Children are kept in order of creation, so the walk meets First, Boom and Last. The reader
    // throws at Boom: First is already translated, and Last keeps its text although the file has a
    // value for it.
    auto* first = new QLabel("first", &form);
    first->setObjectName("First");
    auto* boom = new QLabel("boom", &form);
    boom->setObjectName("Boom");
    auto* last = new QLabel("last built in", &form);
    last->setObjectName("Last");

    EXPECT_NO_THROW(manager.LocalizeComponent(&form));
    EXPECT_EQ(first->text(), "1st");
    EXPECT_EQ(last->text(), "last built in");
    // The same failure is swallowed by LocalizeComponent but passes through LocalizeBarManager to
    // the caller.
    EXPECT_THROW(manager.LocalizeBarManager("Form", boom), std::runtime_error);
    // Called for this label directly, the reader does find Last.Caption, so the file was not the
    // reason it stayed untranslated above.
    manager.LocalizeBarManager("Form", last);
    EXPECT_EQ(last->text(), "last");
}

TEST_F(NLSManagerTest, EntriesKeepRegistrationOrderAndDuplicates)
{
    TNLSManager manager;
    manager.RegisterComponentClass(FormClass(), true, &FormReader, nullptr);
    // Registering a class again adds a second entry and leaves the first one alone. The two differ
    // in their recurse flag, which shows the order.
    manager.RegisterComponentClass(FormClass(), false, nullptr, nullptr);
    ASSERT_EQ(manager.GetEntryCount(), 2);
    EXPECT_TRUE(manager.GetEntryAt(0).Recurse());
    EXPECT_FALSE(manager.GetEntryAt(1).Recurse());
    EXPECT_EQ(manager.GetEntryAt(1).Reader(), nullptr);
    // Valid indexes are 0 and 1; the first one past the end throws.
    EXPECT_THROW(manager.GetEntryAt(2), EListError);
}

} // namespace
