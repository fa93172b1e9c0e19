#pragma once

#include <QIcon>
#include <QSize>
#include <string_view>
#include <vector>

class QPixmap;

// Pictures addressed by index, as the panels, the palette and the diagram tabs address them.
class TImageList {
public:
    TImageList() = default;
    explicit TImageList(std::vector<QIcon> icons)
        : FIcons(std::move(icons))
    {
    }

    int GetCount() const { return static_cast<int>(FIcons.size()); }
    // A null icon for an index outside the list (-1 is "no picture").
    QIcon GetIcon(int index) const;
    QPixmap GetPixmap(int index, QSize size = QSize(16, 16)) const;

private:
    std::vector<QIcon> FIcons;
};

// The program's one shared image list, loaded on first use.
const TImageList& SharedImageList();

// The icon with a disabled form of its own: its picture in light grey, half see-through, so a
// disabled item looks disabled whatever colours its picture has (the style's own disabled form
// keeps dark pictures dark). Every picture of the program is given one.
QIcon WithLightDisabledForm(const QIcon& icon);
// The disabled form of one picture.
QPixmap LightDisabledPixmap(const QPixmap& pixmap);

// The menu and tool-bar picture of a bar item, by the item's name; a null icon when it has none.
QIcon CommandIcon(std::string_view itemName);
// A picture of its own ("Splash"), drawn at `size`; a null pixmap when there is none.
QPixmap NamedPicture(std::string_view name, QSize size);
