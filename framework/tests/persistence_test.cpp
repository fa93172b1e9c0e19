/*
 * Tests saving and loading of elements without any file format, by plugging test writers and
 * readers into the abstract PObjectWriter and PObjectReader. On saving, SaveObject calls the
 * writer once per slot, and WriteObject calls SaveObject again for nested objects. One writer
 * records these calls as text, the other builds a tree of StoredObject. StoredReader walks such a
 * tree in the same nested way through ReadObject and LoadObject, and notes references as it goes.
 * Resolve must be called once the whole tree is read, because only then does every target exist.
 */
#include "framework/model/document.h"
#include "framework/model/element.h"
#include "framework/model/meta_model.h"
#include "framework/model/object_reader.h"
#include "framework/model/object_writer.h"
#include "framework/tests/test_model.h"
#include "platform/rtl/conversions.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// Records every call of the generic save, defaults included, one line each.
class RecordingWriter : public PObjectWriter {
public:
    std::vector<std::string> Lines;

    void WriteInteger(std::string_view name, int value, int defaultValue) override
    {
        Add("Integer", name, IntToStr(value), IntToStr(defaultValue));
    }
    void WriteBoolean(std::string_view name, bool value, bool defaultValue) override
    {
        Add("Boolean", name, BoolToStr(value), BoolToStr(defaultValue));
    }
    void WriteReal(std::string_view name, double value, double defaultValue) override
    {
        Add("Real", name, FloatToStr(value), FloatToStr(defaultValue));
    }
    void WriteString(
        std::string_view name, const std::string& value, const std::string& defaultValue) override
    {
        Add("String", name, value, defaultValue);
    }
    // The default is left out of the line. A nil object still gets its own End line, so Object and
    // End always come in pairs.
    void WriteObject(std::string_view name, PElement* object, PElement*) override
    {
        Add("Object", name, object ? object->GetClassName() : "nil", "");
        FIndent += "  ";
        if (object)
            object->SaveObject(*this);
        // Takes off the two spaces added above, so that End lines up with its Object line.
        FIndent.resize(FIndent.size() - 2);
        Lines.push_back(FIndent + "End");
    }
    void WriteReference(std::string_view name, PElement* target, PElement*) override
    {
        // The cast is unchecked, so this writer can be used only with models whose reference
        // targets are all TNode.
        Add("Reference", name, target ? static_cast<TNode*>(target)->Name : "nil", "");
    }
    void WriteUserDefined(std::string_view typeName, std::string_view name, const std::string& value,
        const std::string& defaultValue) override
    {
        Add(std::string(typeName), name, value, defaultValue);
    }

private:
    // Nested objects' lines are indented.
    std::string FIndent;

    void Add(const std::string& kind, std::string_view name, const std::string& value, const std::string& def)
    {
        // An empty default is not shown, so a string slot reads "String Name=leaf" while a number
        // reads "Integer Size=3 (0)".
        Lines.push_back(
            FIndent + kind + " " + std::string(name) + "=" + value + (def.empty() ? "" : " (" + def + ")"));
    }
};

// A stored object: its slots by name, as a file would keep them.
struct StoredObject {
    std::string Type;
    std::string Guid;
    // The transparent std::less<> lets find take a string_view directly, without building a string
    // for each look-up.
    std::map<std::string, std::string, std::less<>> Values;
    std::map<std::string, std::unique_ptr<StoredObject>, std::less<>> Objects;
    // Maps the slot name to the target's identity. The target itself is stored elsewhere in the
    // tree, under the object that contains it.
    std::map<std::string, std::string, std::less<>> References;

    // Counts the slots of this object alone, not those of nested objects. Type and Guid are no
    // slots and are left out.
    int SlotCount() const { return static_cast<int>(Values.size() + Objects.size() + References.size()); }
};

// Stores what differs from the defaults; references by identity.
class StoringWriter : public PObjectWriter {
public:
    // The root is only pointed to, so it must outlive the writer. It stays a bare container whose
    // Objects receive the outermost element.
    explicit StoringWriter(StoredObject& root)
        : FCurrent(&root)
    {
    }

    void WriteInteger(std::string_view name, int value, int def) override
    {
        Put(name, value != def, IntToStr(value));
    }
    void WriteBoolean(std::string_view name, bool value, bool def) override
    {
        Put(name, value != def, BoolToStr(value));
    }
    void WriteReal(std::string_view name, double value, double def) override
    {
        // An exact comparison is intended: only a value identical to the default may be left out,
        // since the reader puts the default back.
        Put(name, value != def, FloatToStr(value));
    }
    void WriteString(std::string_view name, const std::string& value, const std::string& def) override
    {
        Put(name, value != def, value);
    }
    // The type name is dropped, so user-defined values share the Values map with the plain ones
    // and are told apart by slot name only.
    void WriteUserDefined(
        std::string_view, std::string_view name, const std::string& value, const std::string& def) override
    {
        Put(name, value != def, value);
    }
    void WriteObject(std::string_view name, PElement* object, PElement* def) override
    {
        // An object equal to its default leaves no slot, so a nil detail with a nil default is
        // simply absent from the tree.
        if (object == def)
            return;
        auto stored = std::make_unique<StoredObject>();
        stored->Type = object->GetClassName();
        stored->Guid = object->GetGuid();
        StoredObject* saved = FCurrent;
        // While the nested object saves itself, all its slots must go into its own node. The
        // previous node is put back afterwards, so that the parent's remaining slots land in the
        // parent.
        FCurrent = stored.get();
        object->SaveObject(*this);
        FCurrent = saved;
        FCurrent->Objects.emplace(std::string(name), std::move(stored));
    }
    void WriteReference(std::string_view name, PElement* target, PElement* def) override
    {
        if (target != def)
            FCurrent->References.emplace(std::string(name), target ? target->GetGuid() : "");
    }

private:
    void Put(std::string_view name, bool differs, const std::string& text)
    {
        if (differs)
            FCurrent->Values.emplace(std::string(name), text);
    }

    // The node that receives slots at the moment. It changes during WriteObject and is the same
    // before and after each call.
    StoredObject* FCurrent;
};

// Reads stored objects back through the meta-model and links references afterwards.
class StoredReader : public PObjectReader {
public:
    StoredReader(PMetaModel& model, const StoredObject& root)
        : FModel(model)
        , FCurrent(&root)
    {
    }

    int ReadInteger(std::string_view name, int def) override
    {
        const std::string* text = Find(name);
        // A missing slot yields the caller's default, which mirrors the writer leaving out values
        // equal to it. The default on loading must therefore match the one used on saving.
        return text ? StrToInt(*text) : def;
    }
    bool ReadBoolean(std::string_view name, bool def) override
    {
        const std::string* text = Find(name);
        // Only the exact text True counts as true, and any other stored text reads as false.
        return text ? *text == "True" : def;
    }
    double ReadReal(std::string_view name, double def) override
    {
        const std::string* text = Find(name);
        return text ? StrToFloat(*text) : def;
    }
    std::string ReadString(std::string_view name, const std::string& def) override
    {
        const std::string* text = Find(name);
        return text ? *text : def;
    }
    std::string ReadUserDefined(std::string_view, std::string_view name, const std::string& def) override
    {
        return ReadString(name, def);
    }
    PElement* ReadObject(std::string_view name, PElement* def) override
    {
        const auto it = FCurrent->Objects.find(name);
        if (it == FCurrent->Objects.end())
            return def;
        // The new element is given the stored identity, since Resolve later finds reference
        // targets by it.
        PElement* element = FModel.CreateInstance(it->second->Type, it->second->Guid);
        const StoredObject* saved = FCurrent;
        PElement* savedElement = FElement;
        FCurrent = it->second.get();
        // The element becomes the holder for references read during its LoadObject. Both the node
        // and the holder are put back afterwards, as the parent may go on to read further slots.
        FElement = element;
        element->LoadObject(*this);
        FCurrent = saved;
        FElement = savedElement;
        return element;
    }
    PElement* ReadReference(std::string_view name, PElement* def) override
    {
        const auto it = FCurrent->References.find(name);
        if (it == FCurrent->References.end())
            return def;
        // The target may not have been created yet, so only the holder, slot name and identity are
        // noted. Until Resolve runs the reference is nil.
        FPending.push_back({ FElement, std::string(name), it->second });
        return nullptr;
    }
    int GetSlotCount() override
    {
        // Counting the calls lets a test prove that loading really asked how many slots there are.
        ++FSlotCountCalls;
        return FCurrent->SlotCount();
    }

    // Links the noted references in the order they were read. A name such as "Links[0]" is cut at
    // the bracket, and the target is added to the collection Links; the index itself is not used,
    // so the reading order decides the item order. A name without a bracket sets a single
    // reference.
    void Resolve()
    {
        for (const Pending& item : FPending) {
            PElement* target = FModel.FindInstanceByGuid(item.Guid);
            const size_t bracket = item.Name.find('[');
            if (bracket == std::string::npos)
                item.Holder->MOF_SetReference(item.Name, target);
            else
                item.Holder->MOF_AddCollectionItem(item.Name.substr(0, bracket), target);
        }
    }

    int FSlotCountCalls = 0;

private:
    struct Pending {
        PElement* Holder;
        std::string Name;
        std::string Guid;
    };

    // Answers nil for an absent slot, which keeps it distinct from a stored empty text. The
    // pointer leads into the current node's map and is meant for immediate use.
    const std::string* Find(std::string_view name) const
    {
        const auto it = FCurrent->Values.find(name);
        return it == FCurrent->Values.end() ? nullptr : &it->second;
    }

    PMetaModel& FModel;
    const StoredObject* FCurrent;
    // The element being loaded, or nil outside ReadObject. ReadReference records it as the holder.
    PElement* FElement = nullptr;
    std::vector<Pending> FPending;
};

class PersistenceTest : public testing::Test {
protected:
    PObjectPtr<PMetaModel> FModel { MakeTestMetaModel() };
};

} // namespace

TEST_F(PersistenceTest, SaveWalksSlotsInInclusiveOrderWithDefaults)
{
    auto* leaf = static_cast<TLeaf*>(NewNode(*FModel, "leaf", "Leaf"));
    TNode* friendNode = NewNode(*FModel, "friend");
    leaf->Size = 3;
    leaf->Color = 2;
    leaf->Friend = friendNode;
    leaf->AddLink(friendNode);
    RecordingWriter writer;
    leaf->SaveObject(writer);
    // Every slot is reported, even those at their default, and each collection gives its count
    // before its items. Color appears as the name ckBlue, although the field was set to 2.
    const std::vector<std::string> expected { "String Name=leaf", "Integer Size=3 (0)", "Real Weight=0 (0)",
        "Boolean Flag=False (True)", "ColorKind Color=ckBlue (ckRed)",
        "Points Shape=", "String Extra=", "Reference Owner=nil", "Object Detail=nil", "End",
        "Reference DetailOf=nil", "Reference Friend=friend", "Integer #Parts=0 (0)", "Integer #Links=1 (0)",
        "Reference Links[0]=friend", "Integer #LinkedBy=0 (0)" };
    EXPECT_EQ(writer.Lines, expected);
    FreeObject(leaf);
    FreeObject(friendNode);
}

TEST_F(PersistenceTest, DocumentRootsAmongPartsAreLeftOutWithoutGaps)
{
    TNode* owner = NewNode(*FModel, "owner");
    TNode* unit = NewNode(*FModel, "unit");
    PObjectPtr<PDocument> document(new PDocument);
    owner->AddPart(NewNode(*FModel, "a"));
    owner->AddPart(unit);
    owner->AddPart(NewNode(*FModel, "b"));
    // Having a document of its own makes unit a document root, so the owner's save must leave it
    // out while it remains a part in memory.
    unit->SetDocument(document.get());
    RecordingWriter writer;
    owner->SaveObject(writer);
    std::vector<std::string> parts;
    // The saved parts write "#Parts" lines of their own. Those are indented, so skipping lines
    // that begin with a space keeps only the owner's.
    for (const std::string& line : writer.Lines)
        if (line.find("Parts") != std::string::npos && line[0] != ' ')
            parts.push_back(line);
    // Of the three parts only a and b are written. The count is 2 and b takes index 1, not the
    // index 2 it has in the owner.
    EXPECT_EQ(parts,
        (std::vector<std::string> {
            "Integer #Parts=2 (0)", "Object Parts[0]=Node", "Object Parts[1]=Node" }));
    FreeObject(owner);
}

TEST_F(PersistenceTest, RoundTripThroughAbstractReaderAndWriter)
{
    TNode* root = NewNode(*FModel, "root");
    auto* leaf = static_cast<TLeaf*>(NewNode(*FModel, "leaf", "Leaf"));
    TNode* detail = NewNode(*FModel, "detail");
    root->AddPart(NewNode(*FModel, "first"));
    root->AddPart(leaf);
    root->SetDetail(detail);
    leaf->Extra = "extra";
    leaf->Weight = 1.5;
    leaf->Flag = true;
    leaf->Shape = "1,2;3,4";
    leaf->AddLink(detail);
    leaf->Friend = root;

    StoredObject file;
    // The temporary writer can go at once, as everything it produced is kept in file.
    StoringWriter(file).WriteObject("DocumentElement", root, nullptr);
    const StoredObject& stored = *file.Objects.at("DocumentElement");
    EXPECT_EQ(stored.Values.count("Flag"), 1u) << "false differs from the default True";
    EXPECT_EQ(stored.Values.count("Size"), 0u) << "a value equal to its default is left out";

    // Loading into a second meta-model keeps the copies apart from the originals, which bear the
    // same identities. Looking up a target by identity can then find only a copy.
    PObjectPtr<PMetaModel> other(MakeTestMetaModel());
    StoredReader reader(*other, file);
    auto* copy = static_cast<TNode*>(reader.ReadObject("DocumentElement", nullptr));
    reader.Resolve();
    ASSERT_EQ(copy->GetPartCount(), 2);
    // The cast succeeds only if the stored type name brought back a leaf and not a plain node.
    auto* leafCopy = dynamic_cast<TLeaf*>(copy->GetPartAt(1));
    ASSERT_NE(leafCopy, nullptr);
    EXPECT_EQ(copy->GetGuid(), root->GetGuid());
    EXPECT_EQ(leafCopy->Extra, "extra");
    EXPECT_EQ(leafCopy->Weight, 1.5);
    EXPECT_TRUE(leafCopy->Flag);
    EXPECT_FALSE(copy->Flag);
    EXPECT_EQ(leafCopy->Shape, "1,2;3,4");
    // The leaf's friend must be the new root and not the original, which shows that the link was
    // made through the second model.
    EXPECT_EQ(leafCopy->Friend, copy);
    ASSERT_NE(copy->GetDetail(), nullptr);
    EXPECT_EQ(leafCopy->GetLinkAt(0), copy->GetDetail());
    EXPECT_EQ(copy->GetPartAt(0)->Name, "first");
    FreeObject(copy);
    FreeObject(root);
}

TEST_F(PersistenceTest, HostileCollectionCountIsBoundedBySlotsPresent)
{
    StoredObject file;
    auto node = std::make_unique<StoredObject>();
    node->Type = "Node";
    node->Guid = "g";
    // The node claims two billion links but has only two slots, the two counts themselves. Loading
    // must limit itself by the slots present, and as there are no items, both collections end up
    // empty. The negative count must likewise read as none.
    node->Values["#Links"] = "2000000000";
    node->Values["#Parts"] = "-5";
    file.Objects["DocumentElement"] = std::move(node);
    StoredReader reader(*FModel, file);
    PElement* element = reader.ReadObject("DocumentElement", nullptr);
    EXPECT_EQ(element->MOF_GetCollectionCount("Links"), 0);
    EXPECT_EQ(element->MOF_GetCollectionCount("Parts"), 0);
    EXPECT_GT(reader.FSlotCountCalls, 0);
    FreeObject(element);
}
