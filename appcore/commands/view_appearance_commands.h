#pragma once

#include "appcore/commands/abstract_change_views_command.h"
#include "appcore/commands/attribute_change.h"
#include "framework/views/edge_view.h"
#include "platform/device/drawing_tools.h"

#include <memory>
#include <string>
#include <vector>

class PPoints;
class PUMLCustomTextView;

// The commands that change how views look, each giving back every view's own earlier look on
// undo.

// One view attribute, by name and as text, on the views whose meta class has it. The node
// views it resizes get their sizes back on undo.
class PChangeViewsAttributeCommand : public PAbstractChangeViewsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PChangeViewsAttributeCommand)
public:
    void Initialize(const POrderedSet& views, const std::string& attributeName, const std::string& value);

    bool CanExecute() override;
    void BeforeExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PChangeViewsAttributeCommand() override;

private:
    TAttributeChange FChange;
};

// The line colour of views; each view's earlier colour is read as it shows (taken from its
// parent where it takes it from there).
class PChangeViewsLineColorCommand : public PAbstractChangeViewsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PChangeViewsLineColorCommand)
public:
    void Initialize(const POrderedSet& views, TColor color);

    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PChangeViewsLineColorCommand() override;

private:
    TColor FColor = clBlack;
    std::vector<TColor> FOldColors;
};

// The fill colour of views, as the line colour.
class PChangeViewsFillColorCommand : public PAbstractChangeViewsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PChangeViewsFillColorCommand)
public:
    void Initialize(const POrderedSet& views, TColor color);

    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PChangeViewsFillColorCommand() override;

private:
    TColor FColor = clWhite;
    std::vector<TColor> FOldColors;
};

// Parts of a font on views, by bits: face, size, bold and italic, underline and strike-out,
// colour. Both style parts add every style of the given font. Sizes come back on undo.
class PChangeViewsFontCommand : public PAbstractChangeViewsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PChangeViewsFontCommand)
public:
    enum TFontPart : int { fpFace = 1, fpSize = 2, fpBoldItalic = 4, fpUnderlineStrikeOut = 8, fpColor = 16 };

    void Initialize(const POrderedSet& views, const TFont& font, int parts);

    bool CanExecute() override;
    void BeforeExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PChangeViewsFontCommand() override;

private:
    struct TViewFont {
        std::string Face;
        int Size;
        TFontStyles Style;
        TColor Color;
    };

    TFont FFont;
    int FParts = 0;
    std::vector<TViewFont> FOldFonts;
};

// The line style of edge views. Undo gives each edge its earlier style and exactly its
// earlier route.
class PChangeEdgesLineStyleCommand : public PAbstractChangeViewsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PChangeEdgesLineStyleCommand)
public:
    void Initialize(const POrderedSet& edgeViews, LineStyleKind lineStyle);

    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PChangeEdgesLineStyleCommand() override;

private:
    LineStyleKind FLineStyle = lsOblique;
    std::vector<LineStyleKind> FOldStyles;
    std::vector<std::unique_ptr<PPoints>> FOldPoints;
};

// The text of one note or text view, each tab written as eight blanks. Refused, with
// "Internal Error", unless exactly one such view is given.
class PChangeNoteViewStringsCommand : public PAbstractChangeViewsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PChangeNoteViewStringsCommand)
public:
    void Initialize(const POrderedSet& views, const std::string& text);

    bool CanExecute() override;
    void BeforeExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PChangeNoteViewStringsCommand() override;

private:
    PUMLCustomTextView* FView = nullptr;
    std::string FOldText;
    std::string FNewText;
};
