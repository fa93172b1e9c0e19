#include "platform/qt/device/qt_colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

struct SystemColorRole {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// Indexed like the system colour constants (clScrollBar = 0 ... clInfoBk = 24).
constexpr SystemColorRole SystemColorRoles[] = {
    { QPalette::Active, QPalette::Button }, // scroll bar
    { QPalette::Active, QPalette::Dark }, // desktop background
    { QPalette::Active, QPalette::Highlight }, // active caption
    { QPalette::Inactive, QPalette::Mid }, // inactive caption
    { QPalette::Active, QPalette::Window }, // menu
    { QPalette::Active, QPalette::Base }, // window
    { QPalette::Active, QPalette::WindowText }, // window frame
    { QPalette::Active, QPalette::WindowText }, // menu text
    { QPalette::Active, QPalette::Text }, // window text
    { QPalette::Active, QPalette::HighlightedText }, // caption text
    { QPalette::Active, QPalette::Window }, // active border
    { QPalette::Inactive, QPalette::Window }, // inactive border
    { QPalette::Active, QPalette::Dark }, // application workspace
    { QPalette::Active, QPalette::Highlight }, // highlight
    { QPalette::Active, QPalette::HighlightedText }, // highlight text
    { QPalette::Active, QPalette::Button }, // button face
    { QPalette::Active, QPalette::Mid }, // button shadow
    { QPalette::Disabled, QPalette::Text }, // grey text
    { QPalette::Active, QPalette::ButtonText }, // button text
    { QPalette::Inactive, QPalette::WindowText }, // inactive caption text
    { QPalette::Active, QPalette::Light }, // button highlight
    { QPalette::Active, QPalette::Shadow }, // 3D dark shadow
    { QPalette::Active, QPalette::Midlight }, // 3D light
    { QPalette::Active, QPalette::ToolTipText }, // info text
    { QPalette::Active, QPalette::ToolTipBase }, // info background
};

} // namespace

QRgb ResolveColor(TColor color)
{
    if (IsSystemColor(color)) {
        const uint32_t index = static_cast<uint32_t>(color) & 0xFFFFFFu;
        if (index < std::size(SystemColorRoles)) {
            const SystemColorRole& role = SystemColorRoles[index];
            return QGuiApplication::palette().color(role.Group, role.Role).rgb() | 0xFF000000u;
        }
        return qRgb(0, 0, 0);
    }
    const uint32_t bgr = static_cast<uint32_t>(color);
    return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QColor ToQColor(TColor color)
{
    return QColor::fromRgb(ResolveColor(color));
}
