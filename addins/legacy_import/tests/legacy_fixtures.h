#pragma once

#include "addins/legacy_import/tests/stream_writer.h"

#include <string>
#include <vector>

namespace nuvrek::testing {

// What a view of the fixtures holds; the writer lays it out in the field order of a version.
struct TViewFixture {
    int LineColor = 0x112233;
    int FillColor = 0x445566;
    std::string FontName = "Gulim";
    int FontSize = 9;
    int FontStyle = 3;
    std::vector<std::string> Attachments;
};

// The base record: an integer, and a text in the sixth version.
inline void WriteBase(TStreamWriter& w, int version)
{
    w.Integer(0);
    if (version >= 6)
        w.String("base text");
}

// The view fields after the base record, with the parent and the model written by the caller's
// callbacks (an object, a reference or nil each).
template <class Parent, class Model>
void WriteViewFields(TStreamWriter& w, int version, const TViewFixture& view, Parent parent, Model model)
{
    WriteBase(w, version);
    parent(w);
    model(w);
    w.Boolean(true).Boolean(false).Boolean(true);
    w.Integer(view.LineColor);
    if (version >= 6)
        w.Integer(view.FillColor);
    if (version >= 5) {
        w.Integer(0).Boolean(false);
        for (int font = 0; font < 4; ++font)
            w.Integer(font)
                .String(font == 0 ? view.FontName : "other")
                .Integer(view.FontSize + font)
                .Integer(view.FontStyle);
        w.Integer(static_cast<int>(view.Attachments.size()));
        for (const std::string& attachment : view.Attachments)
            w.String(attachment);
    } else {
        w.Integer(0).String(view.FontName).Integer(view.FontSize).Integer(view.FontStyle);
    }
}

// The diagram's own fields after its compound fields.
inline void WriteDiagramFields(TStreamWriter& w, int version, const std::string& name, int kind,
    const std::vector<std::string>& documentation)
{
    w.String(name).Integer(kind);
    if (version >= 5) {
        for (int i = 0; i < 4; ++i)
            w.String("unused " + std::to_string(i));
        w.Integer(static_cast<int>(documentation.size()));
        for (const std::string& line : documentation)
            w.String(line);
    }
}

} // namespace nuvrek::testing
