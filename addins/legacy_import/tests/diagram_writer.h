/*
 * Composes the text of legacy diagram files, so that a test can state a diagram in a few lines.
 * TDiagramWriter puts the signature of its version first and then adds or leaves out fields by
 * that version. Nested parts are passed as TWrite callbacks, which run at the point in the record
 * where their fields belong, so the order of the calls is the order in the file.
 * OlderClassDiagramFile uses a stream of its own, because the records of the older dialect are
 * laid out differently.
 */
#pragma once

#include "addins/legacy_import/tests/legacy_fixtures.h"

#include <functional>
#include <string>
#include <vector>

namespace nuvrek::testing {

using TWrite = std::function<void(TStreamWriter&)>;

// Writes diagrams of the real legacy classes in the field order of one version.
class TDiagramWriter {
public:
    // The signature has to stand before the first record, so it is written here and not in
    // Diagram.
    explicit TDiagramWriter(int version)
        : FVersion(version)
    {
        w.Raw("MORVANE3DIAGRAMV" + std::to_string(version));
    }
    // Numbers for records that nothing refers to. They start at 1000, so tests can choose small
    // numbers for the records they do refer to.
    int Id() { return FNextId++; }
    int Version() const { return FVersion; }

    // The zero is the length of the model's list of views: models written here do not name their
    // views back.
    void ModelHead(const std::string& name)
    {
        testing::WriteBase(w, FVersion);
        w.String(name).Nil().Integer(0);
    }
    // The element fields: a stereotype, no constraint, one tagged value and one documentation line.
    void ElementHead(const std::string& name, const std::string& stereotype = "")
    {
        ModelHead(name);
        // The stereotype is a model record too, so it has a head of its own, with an empty name,
        // before its text.
        w.Begin("PMUMLStereotype", Id());
        ModelHead("");
        w.String(stereotype).End();
        w.Nil();
        if (FVersion >= 5) {
            w.Integer(1).Begin("PMUMLTaggedValue", Id());
            ModelHead("tag");
            w.Boolean(true).Integer(1).String("value").End();
        } else {
            // Older files hold one bare tagged value record in place of the list.
            w.Begin("PMUMLTaggedValue", Id()).End();
        }
        w.Integer(1).String("doc of " + name);
    }
    // Writes a whole record: the fields shared by elements, then what `own` adds. Elements nested
    // in `own` land inside this record, as it is ended only afterwards.
    void Element(const std::string& className, int id, const std::string& name, const TWrite& own,
        const std::string& stereotype = "")
    {
        w.Begin(className, id);
        ElementHead(name, stereotype);
        own(w);
        w.End();
    }
    void ViewHead(const TWrite& parent, const TWrite& model, const TViewFixture& look = {})
    {
        testing::WriteViewFields(w, FVersion, look, parent, model);
    }
    // The order is left, right, top, bottom: Rect(20, 120, 30, 90) is 100 wide and 60 high.
    void Rect(int left, int right, int top, int bottom)
    {
        w.Integer(left).Integer(right).Integer(top).Integer(bottom);
    }
    void ClassModel(int id, const std::string& name, const TWrite& features)
    {
        Element("PMUMLClass", id, name, [&](TStreamWriter& o) {
            features(o);
            o.Integer(3).Boolean(false);
            // Version 3 and version 6 each add one flag at the end, so a version 4 class has two
            // flags and a version 6 class three.
            if (FVersion >= 3)
                o.Boolean(true);
            if (FVersion >= 6)
                o.Boolean(true);
        });
    }
    void ClassViewTail(int attributeViews)
    {
        (void)attributeViews;
        w.Boolean(true).Boolean(false);
        // Fields are added by version in this order: version 4 gets three flags and the two
        // numbers, but not the three zeros.
        if (FVersion >= 2)
            w.Boolean(true);
        if (FVersion >= 3)
            w.Integer(7).Integer(8);
        if (FVersion >= 5)
            w.Integer(0).Integer(0).Integer(0);
    }
    // A class view at the rectangle with its class, written in place; `features` writes the
    // class's attribute, operation and template parameter collections.
    void ClassView(int viewId, int modelId, const std::string& name, int left, int right, int top, int bottom,
        const TWrite& features, const TWrite& parent = nullptr)
    {
        w.Begin("PVUMLClass", viewId);
        // An empty `parent` puts the view directly in the diagram. The model callback ignores its
        // argument and writes through w.
        ViewHead(parent ? parent : TWrite([](TStreamWriter& o) { o.Reference("PDiagram", 1); }),
            [&](TStreamWriter&) { ClassModel(modelId, name, features); });
        Rect(left, right, top, bottom);
        w.Integer(0).Integer(0).Integer(0);
        ClassViewTail(0);
        w.End();
    }

    // Writes the one top-level record, after which the text of w is the whole file. The child
    // count is taken from the vector, so each callback must write exactly one view; the number 1
    // is what kInDiagram refers to.
    void Diagram(int kind, const std::vector<TWrite>& children, const std::string& name = "Diagram")
    {
        w.Begin("PDiagram", 1);
        ViewHead([](TStreamWriter& o) { o.Nil(); }, [](TStreamWriter& o) { o.Nil(); });
        w.Integer(static_cast<int>(children.size()));
        for (const TWrite& child : children)
            child(w);
        testing::WriteDiagramFields(w, FVersion, name, kind, { "doc" });
        w.End();
    }

    // Public, because the tests write the records that have no helper straight into it.
    TStreamWriter w;

private:
    int FVersion;
    int FNextId = 1000;
};

inline const TWrite kNil = [](TStreamWriter& o) { o.Nil(); };
inline const TWrite kInDiagram = [](TStreamWriter& o) { o.Reference("PDiagram", 1); };

// A class diagram of the older dialect: Customer (stereotype "Interface", an attribute and an
// operation with a parameter), Order, and an association from Customer to Order with the
// tail's role-name label and, in "Morvane2ClassDiagramV1" files, a name label.
inline std::string OlderClassDiagramFile(const std::string& signature)
{
    TStreamWriter w;
    // Pieces are numbered from 500, clear of the numbers 1 to 9 used for the records below.
    int pieceId = 500;
    auto piece = [&](const std::string& name, const std::string& text, bool withText) {
        w.Begin("PUMLStereotype", pieceId++).Integer(0).Nil().String(name);
        w.Boolean(false).Boolean(false).Boolean(false);
        if (withText)
            w.String(text);
        w.End();
    };
    auto pieces = [&](const std::string& stereotype) {
        piece("stereotype", stereotype, true);
        piece("constraint", "", true);
        piece("tag", "", false);
    };
    auto header = [&](const TWrite& parent, const std::string& name, const std::string& stereotype) {
        w.Integer(0);
        parent(w);
        w.String(name).Boolean(false).Boolean(true).Boolean(false);
        pieces(stereotype);
    };
    const TWrite inDiagram = [](TStreamWriter& o) { o.Reference("PDiagram", 1); };
    const TWrite inCustomer = [](TStreamWriter& o) { o.Reference("PUMLClass", 2); };
    w.Raw(signature);
    w.Begin("PDiagram", 1);
    for (int i = 0; i < 5; ++i)
        w.String("");
    w.String("2").String("first").String("second");
    w.Integer(0).Nil().String("inner name").Boolean(false).Boolean(true).Boolean(false);
    // Three children follow: the two classes and the association.
    w.Integer(3);
    w.Begin("PUMLClass", 2);
    header(inDiagram, "Customer", "Interface");
    // Here the order is left, top, right, bottom, unlike Rect: Customer spans 10 to 110 across and
    // 20 to 80 down.
    w.Integer(10).Integer(20).Integer(110).Integer(80);
    // Files with this signature hold one more number after a class's rectangle; both classes must
    // write it or the following fields are misread.
    if (signature == "Morvane2ClassBeta3")
        w.Integer(1);
    w.Boolean(false).Boolean(true);
    w.Integer(1).Begin("PUMLAttribute", 3);
    header(inCustomer, "id", "");
    w.Integer(12).Integer(40).Integer(1).String("int").String("0").End();
    w.Integer(1).Begin("PUMLOperation", 4);
    header(inCustomer, "Total", "");
    w.Integer(12).Integer(60).Integer(3).String("double").Integer(1);
    w.Begin("PUMLParameter", 5).Integer(0).Nil().String("rate").Boolean(false).Boolean(false).Boolean(false);
    pieces("");
    w.Integer(2).String("float").String("1.5").End();
    w.End();
    w.End();
    w.Begin("PUMLClass", 6);
    header(inDiagram, "Order", "interface");
    w.Integer(300).Integer(20).Integer(400).Integer(80);
    if (signature == "Morvane2ClassBeta3")
        w.Integer(0);
    w.Boolean(false).Boolean(false).Integer(0).Integer(0).End();
    w.Begin("PUMLAssociation", 7);
    header(inDiagram, "owns", "");
    // Customer is the tail and Order the head. The two points run from Customer's right edge,
    // (110, 50), to Order's left edge, (300, 50).
    w.Reference("PUMLClass", 2).Reference("PUMLClass", 6).Boolean(true).Integer(2);
    w.Integer(110).Integer(50).Integer(300).Integer(50);
    w.Integer(1).Integer(2);
    w.Begin("PUMLAssociationEnd", 8).Integer(0).Reference("PUMLAssociation", 7).String("buyer");
    w.Boolean(false).Boolean(false).Boolean(false);
    pieces("");
    w.Integer(0).Integer(0).String("buyer").Real("0.5").Real("10").Boolean(false).End();
    w.Nil().Nil().Nil();
    if (signature == "Morvane2ClassDiagramV1") {
        w.Begin("PUMLAssociationQualifier", 9).Integer(0).Reference("PUMLAssociation", 7).String("owns");
        w.Boolean(false).Boolean(false).Boolean(false);
        pieces("");
        w.Integer(0).Integer(0).String("owns").Real("1").Real("2").Boolean(false).Integer(0).Integer(42);
        for (int i = 0; i < 6; ++i)
            w.Integer(0);
        w.End();
    }
    w.Integer(1).Nil();
    w.End();
    w.End();
    return w.GetText();
}

} // namespace nuvrek::testing
