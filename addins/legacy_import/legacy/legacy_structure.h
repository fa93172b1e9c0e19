#pragma once

#include "addins/legacy_import/stream/legacy_object.h"
#include "addins/legacy_import/stream/vector.h"

#include <array>
#include <cstdint>
#include <string>

namespace nuvrek {

class PView;

// The drawing defaults of a new view (Windows colour values, 0x00BBGGRR).
inline constexpr int32_t kDefaultLineColor = 0x800000;
inline constexpr int32_t kDefaultFillColor = 0xC4FFFF;
inline constexpr const char* kDefaultFontName = "Tahoma";
inline constexpr int32_t kDefaultFontSize = 8;

// Font style bits as the files store them.
enum TLegacyFontStyle : int32_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TLegacyFont {
    int32_t Color = 0;
    std::string Name;
    int32_t Size = 0;
    int32_t Style = 0;
};

// Base of the legacy model classes: a name, an owner and the views that show it.
class PModel : public PObject {
public:
    const std::string& GetName() const { return FName; }
    void SetName(std::string name) { FName = std::move(name); }
    PModel* GetOwner() const { return FOwner; }
    void SetOwner(PModel* owner) { FOwner = owner; }
    const PVector& GetViews() const { return FViews; }
    PVector& GetViews() { return FViews; }
    void ReadObject(PObjectInputStream& stream) override;

private:
    std::string FName;
    PModel* FOwner = nullptr;
    PVector FViews;
};

// Base of the legacy view classes: the model shown, the parent view, colours and fonts.
class PView : public PObject {
public:
    PView();
    PModel* GetModel() const { return FModel; }
    void SetModel(PModel* model) { FModel = model; }
    PView* GetParent() const { return FParent; }
    void SetParent(PView* parent) { FParent = parent; }
    int32_t GetLineColor() const { return FLineColor; }
    void SetLineColor(int32_t color) { FLineColor = color; }
    int32_t GetFillColor() const { return FFillColor; }
    void SetFillColor(int32_t color) { FFillColor = color; }
    const TLegacyFont& GetFontAt(int index) const { return FFonts.at(static_cast<size_t>(index)); }
    void SetFontAt(int index, TLegacyFont font) { FFonts.at(static_cast<size_t>(index)) = std::move(font); }
    // Every font record alike, as the older readers set them.
    void SetFonts(const TLegacyFont& font) { FFonts.fill(font); }
    const PStringList& GetAttachments() const { return FAttachments; }
    PStringList& GetAttachments() { return FAttachments; }
    bool GetSecondFlag() const { return FSecondFlag; }
    void SetSecondFlag(bool flag) { FSecondFlag = flag; }
    void ReadObject(PObjectInputStream& stream) override;

private:
    PModel* FModel = nullptr;
    PView* FParent = nullptr;
    int32_t FLineColor = kDefaultLineColor;
    int32_t FFillColor = kDefaultFillColor;
    std::array<TLegacyFont, 4> FFonts;
    PStringList FAttachments;
    bool FSecondFlag = false;
};

// A view with child views.
class PCompound : public PView {
public:
    const PVector& GetChildren() const { return FChildren; }
    PVector& GetChildren() { return FChildren; }
    void ReadObject(PObjectInputStream& stream) override;

private:
    PVector FChildren;
};

enum class TLegacyDiagramKind : int32_t {
    Unspecified = -1,
    UseCase = 0,
    Class = 1,
    Sequence = 2,
    Collaboration = 3,
    Statechart = 4,
    Activity = 5,
    Component = 6,
    Deployment = 7,
};

// A diagram: its child views are the top-level views.
class PDiagram : public PCompound {
public:
    const std::string& GetName() const { return FName; }
    void SetName(std::string name) { FName = std::move(name); }
    int32_t GetKind() const { return FKind; }
    void SetKind(int32_t kind) { FKind = kind; }
    const PStringList& GetDocumentation() const { return FDocumentation; }
    const std::string& GetFileName() const { return FFileName; }
    void SetFileName(std::string fileName) { FFileName = std::move(fileName); }
    void ReadObject(PObjectInputStream& stream) override;

private:
    std::string FName;
    int32_t FKind = static_cast<int32_t>(TLegacyDiagramKind::Unspecified);
    PStringList FDocumentation;
    std::string FFileName;
};

// A folder of a project: its sub-folders and diagrams in file order.
class PFolder : public PObject {
public:
    const std::string& GetName() const { return FName; }
    void SetName(std::string name) { FName = std::move(name); }
    const PStringList& GetDocumentation() const { return FDocumentation; }
    const PVector& GetItems() const { return FItems; }
    void AddItem(PObject* item) { FItems.Add(item); }
    void ReadObject(PObjectInputStream& stream) override;

private:
    std::string FName;
    PStringList FDocumentation;
    PVector FItems;
};

// A project: its header, the root folder and the lists the conversion walks (none owns).
class PProject : public PObject {
public:
    // A project named as an object in a file has no root folder.
    PProject() = default;
    explicit PProject(PFolder* rootFolder);
    const std::string& GetTitle() const { return FTitle; }
    const std::string& GetCopyright() const { return FCopyright; }
    const std::string& GetAuthor() const { return FAuthor; }
    const std::string& GetCompany() const { return FCompany; }
    const std::string& GetFileName() const { return FFileName; }
    void SetFileName(std::string fileName) { FFileName = std::move(fileName); }
    const PStringList& GetDocumentation() const { return FDocumentation; }
    PFolder* GetRootFolder() const { return FRootFolder; }
    // The unnamed only folder of a project takes the root's place.
    void SetRootFolder(PFolder* folder);
    PVector& GetFolders() { return FFolders; }
    PVector& GetModels() { return FModels; }
    PVector& GetDiagrams() { return FDiagrams; }
    PVector& GetViews() { return FViews; }
    // The header, read directly after the signature (no object record).
    void ReadObject(PObjectInputStream& stream) override;

private:
    std::string FTitle = "Project";
    std::string FCopyright;
    std::string FAuthor;
    std::string FCompany;
    std::string FFileName;
    PStringList FDocumentation;
    PFolder* FRootFolder = nullptr;
    PVector FFolders;
    PVector FModels;
    PVector FDiagrams;
    PVector FViews;
};

// A string list as the structure classes store one: a count and that many strings.
void ReadStringList(PObjectInputStream& stream, PStringList& list);

} // namespace nuvrek
