/*
 * Scans one dotted or "::"-qualified name; in "pkg::A:" it stops before the last colon.
 */
#include "appcore/notation/notation_scanner.h"

bool PNotationScanner::ScanWord()
{
    if (!IsNameChar(Peek()))
        return false;
    while (true) {
        if (IsNameChar(Peek()))
            Advance();
        else if (Looking("::") && IsNameChar(Peek(2)))
            Advance(2);
        else
            return true;
    }
}
