/*
 * Changes how a set of views looks, or the text of one note, and can undo it. Initialize fills
 * Views() and records the old values in the order of that set, so undo pairs value i with view i;
 * the set must stay as it is between the two. The attribute, font and note commands also remember
 * sizes before the run and restore them on undo, while the colour and line style commands keep
 * none. Runs and undos end by notifying about the views.
 */
#include "appcore/commands/view_appearance_commands.h"

#include "diagrams/views/generated/uml_custom_text_view.h"
#include "framework/drawing/points.h"
#include "nls/messages/message_table.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PChangeViewsAttributeCommand, PAbstractChangeViewsCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PChangeViewsLineColorCommand, PAbstractChangeViewsCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PChangeViewsFillColorCommand, PAbstractChangeViewsCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PChangeViewsFontCommand, PAbstractChangeViewsCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PChangeEdgesLineStyleCommand, PAbstractChangeViewsCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PChangeNoteViewStringsCommand, PAbstractChangeViewsCommand)

namespace {

// The cast is unchecked and so is the index: the set must hold views only, and callers stay within
// the number of values they recorded from it.
PView* ViewAt(const POrderedSet& views, size_t index)
{
    return static_cast<PView*>(views.GetAt(static_cast<int>(index)));
}

// The getter is passed as a member pointer, so line and fill colours share this code. The result
// has one entry per view, in set order, duplicates included.
std::vector<TColor> ReadColors(const POrderedSet& views, TColor (PView::*get)() const)
{
    std::vector<TColor> colors;
    for (PObject* view : views)
        colors.push_back((static_cast<PView*>(view)->*get)());
    return colors;
}

void WriteColor(const POrderedSet& views, void (PView::*set)(TColor), TColor color)
{
    for (PObject* view : views)
        (static_cast<PView*>(view)->*set)(color);
}

// The counterpart of ReadColors, for undo: if A was red and B blue, a run that made both green is
// taken back to red for A and blue for B.
void WriteColors(const POrderedSet& views, void (PView::*set)(TColor), const std::vector<TColor>& colors)
{
    for (size_t i = 0; i < colors.size(); ++i)
        (ViewAt(views, i)->*set)(colors[i]);
}

} // namespace

// Attribute.

PChangeViewsAttributeCommand::~PChangeViewsAttributeCommand() = default;

void PChangeViewsAttributeCommand::Initialize(
    const POrderedSet& views, const std::string& attributeName, const std::string& value)
{
    Views().Assign(views);
    // Records against Views() and not the argument, since Apply is later given Views() too and
    // both must see the same views in the same order.
    FChange.Record(Views(), attributeName, value);
    AddViews(Views());
}

bool PChangeViewsAttributeCommand::CanExecute()
{
    return !Views().IsEmpty();
}

void PChangeViewsAttributeCommand::BeforeExecute()
{
    RememberSizes();
}

void PChangeViewsAttributeCommand::Reexecute()
{
    // The flag picks the direction: true here for the new value, false in Unexecute for the
    // recorded ones.
    FChange.Apply(Views(), true);
    NotifyViewsChanged();
}

void PChangeViewsAttributeCommand::Unexecute()
{
    FChange.Apply(Views(), false);
    // Sizes come after the attribute, so that the remembered sizes have the last word, and before
    // the notification, which then finds both restored.
    RestoreSizes();
    NotifyViewsChanged();
}

// Colours.

PChangeViewsLineColorCommand::~PChangeViewsLineColorCommand() = default;

void PChangeViewsLineColorCommand::Initialize(const POrderedSet& views, TColor color)
{
    Views().Assign(views);
    FColor = color;
    // Read before any run changes the views; read later, it would record the new colour as the old
    // one.
    FOldColors = ReadColors(Views(), &PView::GetLineColor);
}

bool PChangeViewsLineColorCommand::CanExecute()
{
    return !Views().IsEmpty();
}

void PChangeViewsLineColorCommand::Reexecute()
{
    WriteColor(Views(), &PView::SetLineColor, FColor);
    NotifyViewsChanged();
}

void PChangeViewsLineColorCommand::Unexecute()
{
    // Each view gets its own former colour back, unlike the run, which gives one colour to them
    // all.
    WriteColors(Views(), &PView::SetLineColor, FOldColors);
    NotifyViewsChanged();
}

PChangeViewsFillColorCommand::~PChangeViewsFillColorCommand() = default;

void PChangeViewsFillColorCommand::Initialize(const POrderedSet& views, TColor color)
{
    Views().Assign(views);
    FColor = color;
    // Works as for the line colour, with the fill accessors; the getter here and the setters in
    // the runs must name the same property.
    FOldColors = ReadColors(Views(), &PView::GetFillColor);
}

bool PChangeViewsFillColorCommand::CanExecute()
{
    return !Views().IsEmpty();
}

void PChangeViewsFillColorCommand::Reexecute()
{
    WriteColor(Views(), &PView::SetFillColor, FColor);
    NotifyViewsChanged();
}

void PChangeViewsFillColorCommand::Unexecute()
{
    WriteColors(Views(), &PView::SetFillColor, FOldColors);
    NotifyViewsChanged();
}

// Font.

PChangeViewsFontCommand::~PChangeViewsFontCommand() = default;

void PChangeViewsFontCommand::Initialize(const POrderedSet& views, const TFont& font, int parts)
{
    Views().Assign(views);
    FFont = font;
    FParts = parts;
    // Emptied first so that a second setup does not leave old entries in front, which would pair
    // fonts with the wrong views.
    FOldFonts.clear();
    for (PObject* object : Views()) {
        auto* view = static_cast<PView*>(object);
        // All four properties are recorded whatever the parts are; undo picks from them by the
        // same parts.
        FOldFonts.push_back(
            { view->GetFontFace(), view->GetFontSize(), view->GetFontStyle(), view->GetFontColor() });
    }
    AddViews(Views());
}

bool PChangeViewsFontCommand::CanExecute()
{
    // With no part chosen a run would change nothing, so the command is refused.
    return !Views().IsEmpty() && FParts != 0;
}

void PChangeViewsFontCommand::BeforeExecute()
{
    RememberSizes();
}

void PChangeViewsFontCommand::Reexecute()
{
    for (PObject* object : Views()) {
        auto* view = static_cast<PView*>(object);
        // FParts is a set of bits, each tested on its own. With face and colour chosen, for
        // example, the views keep their own sizes and styles.
        if (FParts & fpFace)
            view->SetFontFace(FFont.Name());
        if (FParts & fpSize)
            view->SetFontSize(FFont.Size());
        // Either style part adds every style of the font, not only its own two.
        if (FParts & fpBoldItalic)
            view->SetFontStyle(
                static_cast<TFontStyles>((view->GetFontStyle() & ~(fsBold | fsItalic)) | FFont.Style()));
        if (FParts & fpUnderlineStrikeOut)
            view->SetFontStyle(static_cast<TFontStyles>(
                (view->GetFontStyle() & ~(fsUnderline | fsStrikeOut)) | FFont.Style()));
        if (FParts & fpColor)
            view->SetFontColor(FFont.Color());
    }
    NotifyViewsChanged();
}

void PChangeViewsFontCommand::Unexecute()
{
    for (size_t i = 0; i < FOldFonts.size(); ++i) {
        PView* view = ViewAt(Views(), i);
        const TViewFont& old = FOldFonts[i];
        if (FParts & fpFace)
            view->SetFontFace(old.Face);
        if (FParts & fpSize)
            view->SetFontSize(old.Size);
        // The style was recorded whole, so one assignment undoes either style part or both.
        if (FParts & (fpBoldItalic | fpUnderlineStrikeOut))
            view->SetFontStyle(old.Style);
        if (FParts & fpColor)
            view->SetFontColor(old.Color);
    }
    RestoreSizes();
    NotifyViewsChanged();
}

// Line style.

PChangeEdgesLineStyleCommand::~PChangeEdgesLineStyleCommand() = default;

void PChangeEdgesLineStyleCommand::Initialize(const POrderedSet& edgeViews, LineStyleKind lineStyle)
{
    Views().Clear();
    for (PObject* object : edgeViews)
        if (dynamic_cast<PEdgeView*>(object))
            Views().Add(object);
    FLineStyle = lineStyle;
    FOldStyles.clear();
    FOldPoints.clear();
    for (PObject* object : Views()) {
        auto* edge = static_cast<PEdgeView*>(object);
        FOldStyles.push_back(edge->GetLineStyle());
        // The route is copied along with the style, because setting a line style can reshape the
        // points and the old style alone would not bring them back. Both lists have one entry per
        // edge in Views().
        FOldPoints.push_back(std::make_unique<PPoints>(edge->GetPoints()));
    }
}

bool PChangeEdgesLineStyleCommand::CanExecute()
{
    return !Views().IsEmpty();
}

void PChangeEdgesLineStyleCommand::Reexecute()
{
    for (PObject* edge : Views())
        static_cast<PEdgeView*>(edge)->SetLineStyle(FLineStyle);
    NotifyViewsChanged();
}

void PChangeEdgesLineStyleCommand::Unexecute()
{
    for (size_t i = 0; i < FOldStyles.size(); ++i) {
        auto* edge = static_cast<PEdgeView*>(ViewAt(Views(), i));
        // Emptied first, so going back to rectilinear has nothing to elbow: the route is the
        // recorded one exactly.
        edge->GetPoints().Clear();
        edge->SetLineStyle(FOldStyles[i]);
        edge->SetPoints(*FOldPoints[i]);
    }
    NotifyViewsChanged();
}

// Note text.

PChangeNoteViewStringsCommand::~PChangeNoteViewStringsCommand() = default;

void PChangeNoteViewStringsCommand::Initialize(const POrderedSet& views, const std::string& text)
{
    // Cleared before the test below, so that the early return leaves the set empty and CanExecute
    // refuses; FView is therefore not null when a run uses it.
    Views().Clear();
    // Takes exactly one view, and it must be a text view; none, several or another kind gives null
    // and the error text.
    FView = views.GetCount() == 1 ? dynamic_cast<PUMLCustomTextView*>(views.GetAt(0)) : nullptr;
    if (!FView) {
        SetErrorText(MessageText(TMessageKey::ERR_INTERNAL_ERROR));
        return;
    }
    Views().Add(FView);
    FOldText = FView->GetText();
    FNewText.clear();
    // A tab becomes eight spaces wherever it stands, with no alignment to columns: a, tab, b turns
    // into ten characters. The old text is kept as it was, so undo brings its tabs back.
    for (const char c : text)
        if (c == '\t')
            FNewText.append(8, ' ');
        else
            FNewText += c;
    AddViews(Views());
}

bool PChangeNoteViewStringsCommand::CanExecute()
{
    return !Views().IsEmpty();
}

void PChangeNoteViewStringsCommand::BeforeExecute()
{
    RememberSizes();
}

void PChangeNoteViewStringsCommand::Reexecute()
{
    FView->SetText(FNewText);
    NotifyViewsChanged();
}

void PChangeNoteViewStringsCommand::Unexecute()
{
    FView->SetText(FOldText);
    // Follows the text, so the remembered size is what the note ends with.
    RestoreSizes();
    NotifyViewsChanged();
}
