#include "framework/model/element_cast.h"

#include "framework/tests/test_item.h"
#include "framework/tests/test_model.h"

#include <gtest/gtest.h>

namespace {

// A leaf whose class reference names the node as its parent, passing over the leaf: the
// class references do not find the leaf, RTTI must.
class TSkippingLeaf : public TLeaf {
    MORVANE_DECLARE_CLASS(TSkippingLeaf)
};

MORVANE_DEFINE_CLASS_NO_FACTORY(TSkippingLeaf, TNode)

// ElementCast answers as dynamic_cast does, and raises where that gives nil for an element.
template <class T> void ExpectCast(PElement* element, bool casts, const char* label)
{
    SCOPED_TRACE(std::string(label) + " as " + T::ClassInfo.Name);
    T* expected = dynamic_cast<T*>(element);
    EXPECT_EQ(expected != nullptr, casts);
    if (!element || casts)
        EXPECT_EQ(ElementCast<T>(element), expected);
    else
        EXPECT_THROW(ElementCast<T>(element), EInvalidCast);
}

} // namespace

TEST(ElementCastTest, AnswersAsDynamicCastForOwnAncestorUnrelatedAndNil)
{
    PObjectPtr<PElement> node(new TNode);
    PObjectPtr<PElement> leaf(new TLeaf);
    PObjectPtr<PElement> skipping(new TSkippingLeaf);
    PObjectPtr<PElement> item(new TItem);
    struct Row {
        const char* Label;
        PElement* Element;
        bool AsElement, AsNode, AsLeaf, AsItem;
    };
    const Row rows[] = {
        { "nil", nullptr, false, false, false, false },
        { "node", node.get(), true, true, false, false },
        { "leaf", leaf.get(), true, true, true, false },
        { "skipping leaf", skipping.get(), true, true, true, false },
        { "item", item.get(), true, false, false, true },
    };
    for (const Row& row : rows) {
        ExpectCast<PElement>(row.Element, row.AsElement, row.Label);
        ExpectCast<TNode>(row.Element, row.AsNode, row.Label);
        ExpectCast<TLeaf>(row.Element, row.AsLeaf, row.Label);
        ExpectCast<TItem>(row.Element, row.AsItem, row.Label);
    }
}

TEST(ElementCastTest, UnrelatedClassRaisesNamingBothClasses)
{
    PObjectPtr<PElement> node(new TNode);
    try {
        ElementCast<TItem>(node.get());
        FAIL() << "no exception";
    } catch (const EInvalidCast& e) {
        EXPECT_EQ(e.Message(), "Invalid class typecast (TNode is not TItem)");
    }
}
