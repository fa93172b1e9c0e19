/*
 * Turns print data into display strings: the text line of a page and the wording of a printer's
 * status. HeaderFooterText joins parts the caller has already prepared; DiagramKindText and
 * FormatPrintDateTime give strings fit for two of them. The two table lookups compare for equality
 * and return an empty string when no row matches. Nothing is kept between calls.
 */
#include "shell/printing/print_texts.h"

#include "framework/model/diagram.h"
#include "nls/messages/message_table.h"
#include "platform/rtl/strings.h"
#include "shell/printing/page_settings.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

std::string DiagramKindText(const PDiagram* diagram)
{
    // The match below is on the exact class name, so a class derived from one of these under its
    // own name gets no text. A new row needs the array's count raised with it.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kinds { {
        { "UMLClassDiagram", "Class Diagram" },
        { "UMLUseCaseDiagram", "UseCase Diagram" },
        { "UMLSequenceDiagram", "Sequence Diagram" },
        { "UMLSequenceRoleDiagram", "Sequence Diagram (Role)" },
        { "UMLCollaborationDiagram", "Collaboration Diagram" },
        { "UMLCollaborationRoleDiagram", "Collaboration Diagram (Role)" },
        { "UMLStatechartDiagram", "Statechart Diagram" },
        { "UMLActivityDiagram", "Activity Diagram" },
        { "UMLComponentDiagram", "Component Diagram" },
        { "UMLDeploymentDiagram", "Deployment Diagram" },
    } };
    if (!diagram) {
        return {};
    }
    const std::string& className = diagram->GetClassName();
    for (const auto& [name, text] : kinds) {
        if (className == name) {
            return std::string(text);
        }
    }
    return {};
}

std::string FormatPrintDateTime(const std::tm& time)
{
    char text[64];
    // std::tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 prints as
    // 2024-01. An ordinary date takes 20 characters, and snprintf cuts off whatever would not fit
    // the buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d, %02d-%02d-%02d", time.tm_year + 1900, time.tm_mon + 1,
        time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    return text;
}

std::string HeaderFooterText(
    const PPageSettings& settings, const THeaderFooterParts& parts, int64_t pageNumber)
{
    std::string text;
    // Each part brings its own leading blanks, so a part switched off leaves no gap behind. With
    // only project name "Shop" and kind "Class Diagram" on, the text is "    Shop  (Class
    // Diagram)" until Trim takes the blanks in front away.
    if (settings.GetShowProjectName()) {
        text += "    "
            + (parts.ProjectName.empty() ? MessageText(TMessageKey::TXT_UNTITILED_PRJ) : parts.ProjectName);
    }
    if (settings.GetShowDiagramName()) {
        text += "   " + parts.DiagramPath;
    }
    if (settings.GetShowDiagramKind()) {
        text += "  (" + parts.DiagramKind + ")";
    }
    if (settings.GetShowDateTime()) {
        text += "   " + parts.DateTime;
    }
    if (settings.GetShowPageNumber()) {
        text += "   " + MessageText(TMessageKey::TXT_PRINT_PAGE) + " " + std::to_string(pageNumber);
    }
    return Trim(text);
}

std::string PrinterStatusText(uint32_t status)
{
    using K = TMessageKey;
    static constexpr std::array<std::pair<uint32_t, K>, 26> texts { {
        { 0x0, K::TXT_PRINTER_STATUS_READY },
        { 0x1, K::TXT_PRINTER_STATUS_PAUSED },
        { 0x2, K::TXT_PRINTER_STATUS_ERROR },
        { 0x4, K::TXT_PRINTER_STATUS_PENDING_DELETION },
        { 0x8, K::TXT_PRINTER_STATUS_PAPER_JAM },
        { 0x10, K::TXT_PRINTER_STATUS_PAPER_OUT },
        { 0x20, K::TXT_PRINTER_STATUS_MANUAL_FEED },
        { 0x40, K::TXT_PRINTER_STATUS_PAPER_PROBLEM },
        { 0x80, K::TXT_PRINTER_STATUS_OFFLINE },
        { 0x100, K::TXT_PRINTER_STATUS_IO_ACTIVE },
        { 0x200, K::TXT_PRINTER_STATUS_BUSY },
        { 0x400, K::TXT_PRINTER_STATUS_PRINTING },
        { 0x800, K::TXT_PRINTER_STATUS_OUTPUT_BIN_FULL },
        { 0x1000, K::TXT_PRINTER_STATUS_NOT_AVAILABLE },
        { 0x2000, K::TXT_PRINTER_STATUS_WAITING },
        { 0x4000, K::TXT_PRINTER_STATUS_PROCESSING },
        { 0x8000, K::TXT_PRINTER_STATUS_INITIALIZING },
        { 0x10000, K::TXT_PRINTER_STATUS_WARMING_UP },
        { 0x20000, K::TXT_PRINTER_STATUS_TONER_LOW },
        { 0x40000, K::TXT_PRINTER_STATUS_NO_TONER },
        { 0x80000, K::TXT_PRINTER_STATUS_PAGE_PUNT },
        { 0x100000, K::TXT_PRINTER_STATUS_USER_INTERVENTION },
        { 0x200000, K::TXT_PRINTER_STATUS_OUT_OF_MEMORY },
        { 0x400000, K::TXT_PRINTER_STATUS_DOOR_OPEN },
        { 0x800000, K::TXT_PRINTER_STATUS_SERVER_UNKNOWN },
        { 0x1000000, K::TXT_PRINTER_STATUS_POWER_SAVE },
    } };
    for (const auto& [value, key] : texts) {
        // The whole word is compared, not its bits: 0x12, which is 0x2 with 0x10, equals no row
        // and falls through to the empty string.
        if (value == status) {
            return MessageText(key);
        }
    }
    return {};
}
