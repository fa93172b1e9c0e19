#pragma once

#include <cstdint>
#include <ctime>
#include <string>

class PDiagram;
class PPageSettings;

// The kind of diagram as the text line names it ("Class Diagram"); empty for a class that
// is none of the ten UML diagram kinds.
std::string DiagramKindText(const PDiagram* diagram);

// "yyyy-mm-dd, hh-mm-ss" of a local time.
std::string FormatPrintDateTime(const std::tm& time);

// What the text line of one page says: the parts switched on in the settings, in the order
// project name, diagram path, kind, date and time, page number; trimmed. An empty project
// name reads as the untitled project's.
struct THeaderFooterParts {
    std::string ProjectName;
    std::string DiagramPath;
    std::string DiagramKind;
    std::string DateTime;
};
std::string HeaderFooterText(
    const PPageSettings& settings, const THeaderFooterParts& parts, int64_t pageNumber);

// The text of a printer's status word (one of the print service's status values); empty for
// any other value, a combination of them included.
std::string PrinterStatusText(uint32_t status);
