/*
 * Turns drawing and measuring calls into lines of text. A drawing method first runs the loggers of
 * the tools it uses, which compare the current pen, brush or font with the copy last logged and
 * add a line only on a difference; then it adds its own line. That order puts a tool's line above
 * the call it applies to. Measuring calls go on to the metrics chosen at construction, and their
 * results are logged as well as returned.
 */
#include "platform/device/recording_canvas.h"

#include "platform/device/graphic.h"

#include <cstdio>

namespace {

std::string Pt(int32_t x, int32_t y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

// Escapes quotes, backslashes and control bytes, so a line break in the text (written \x0A) cannot
// split a log line in two. Bytes from 0x80 up pass unchanged, which keeps UTF-8 readable.
std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xED would be negative and pass for a control
        // byte below 0x20.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string FontStyleText(TFontStyles style)
{
    std::string out;
    // The flags are tried in a fixed order, so a set of styles gives the same text however it was
    // put together: bold with underline is "bold+underline".
    const auto add = [&](TFontStyle flag, const char* name) {
        if (style & flag)
            out += out.empty() ? name : std::string("+") + name;
    };
    add(fsBold, "bold");
    add(fsItalic, "italic");
    add(fsUnderline, "underline");
    add(fsStrikeOut, "strikeout");
    return out.empty() ? "none" : out;
}

// Each point brings its own leading space, so an empty list adds nothing after the call's name.
std::string PointList(std::span<const TPoint> points)
{
    std::string out;
    for (const TPoint& p : points)
        out += " " + Pt(p.x, p.y);
    return out;
}

} // namespace

// The metrics are kept as a pointer, so a caller's own must outlive their use here.
TRecordingCanvas::TRecordingCanvas(const TTextMetrics* metrics, TRect clip)
    : FMetrics(metrics ? metrics : &FFixedMetrics)
    , FClip(clip)
{
}

std::string TRecordingCanvas::Text() const
{
    std::string out;
    for (const std::string& line : FLines)
        out += line + "\n";
    return out;
}

// Forgets the logged tools too, so the next call that uses one states it again. The current tools
// and the pen position stay as they are.
void TRecordingCanvas::Clear()
{
    FLines.clear();
    FLoggedPen.reset();
    FLoggedBrush.reset();
    FLoggedFont.reset();
}

void TRecordingCanvas::Log(std::string line)
{
    FLines.push_back(std::move(line));
}

void TRecordingCanvas::LogPen()
{
    // An empty optional equals no pen, so the first use is logged even with a default pen. The
    // brush and font loggers work alike.
    if (FLoggedPen == Pen())
        return;
    FLoggedPen = Pen();
    Log("Pen width=" + std::to_string(Pen().Width) + " color=" + ColorToString(Pen().Color)
        + " style=" + PenStyleName(Pen().Style) + " mode=" + PenModeName(Pen().Mode));
}

void TRecordingCanvas::LogBrush()
{
    if (FLoggedBrush == Brush())
        return;
    FLoggedBrush = Brush();
    Log(std::string("Brush color=") + ColorToString(Brush().Color)
        + " style=" + (Brush().Style == bsSolid ? "solid" : "clear"));
}

void TRecordingCanvas::LogFont()
{
    if (FLoggedFont == Font())
        return;
    FLoggedFont = Font();
    Log("Font name=" + Quoted(Font().Name()) + " height=" + std::to_string(Font().Height())
        + " color=" + ColorToString(Font().Color()) + " style=" + FontStyleText(Font().Style()));
}

void TRecordingCanvas::MoveTo(int32_t x, int32_t y)
{
    TDeviceCanvas::MoveTo(x, y);
    Log("MoveTo " + Pt(x, y));
}

// For calls that draw open lines. Solid and clear pens leave the brush out, so a brush change
// stays unlogged until a call that needs it.
void TRecordingCanvas::LogLinePen()
{
    LogPen();
    // A styled pen fills its gaps with the brush.
    if (Pen().Style != psSolid && Pen().Style != psClear)
        LogBrush();
}

void TRecordingCanvas::LineTo(int32_t x, int32_t y)
{
    LogLinePen();
    // Calling this class's MoveTo here would add a "MoveTo" line of its own.
    SetPenPos({ x, y });
    Log("LineTo " + Pt(x, y));
}

void TRecordingCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    LogPen();
    LogBrush();
    Log("Rectangle " + Pt(x1, y1) + "," + Pt(x2, y2));
}

void TRecordingCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    LogPen();
    LogBrush();
    Log("Ellipse " + Pt(x1, y1) + "," + Pt(x2, y2));
}

void TRecordingCanvas::RoundRect(
    int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth, int32_t cornerHeight)
{
    LogPen();
    LogBrush();
    Log("RoundRect " + Pt(x1, y1) + "," + Pt(x2, y2) + " corner=" + Pt(cornerWidth, cornerHeight));
}

void TRecordingCanvas::Polygon(std::span<const TPoint> points)
{
    LogPen();
    LogBrush();
    Log("Polygon" + PointList(points));
}

// Unlike LineTo, leaves the pen position alone.
void TRecordingCanvas::Polyline(std::span<const TPoint> points)
{
    LogLinePen();
    Log("Polyline" + PointList(points));
}

void TRecordingCanvas::FillRect(const TRect& rect)
{
    // No outline is drawn, so a changed pen waits for a later call.
    LogBrush();
    Log("FillRect " + Pt(rect.Left, rect.Top) + "," + Pt(rect.Right, rect.Bottom));
}

void TRecordingCanvas::TextOut(int32_t x, int32_t y, std::string_view text)
{
    LogFont();
    Log("TextOut " + Pt(x, y) + " " + Quoted(text));
}

// The colour comes with the call, so no tool is logged.
void TRecordingCanvas::SetPixel(int32_t x, int32_t y, TColor color)
{
    Log("SetPixel " + Pt(x, y) + " " + ColorToString(color));
}

// Only the graphic's size is logged: two pictures of equal size give the same line.
void TRecordingCanvas::StretchDraw(const TRect& rect, const TGraphic& graphic)
{
    Log("StretchDraw " + Pt(rect.Left, rect.Top) + "," + Pt(rect.Right, rect.Bottom) + " graphic "
        + std::to_string(graphic.Width()) + "x" + std::to_string(graphic.Height()));
}

int32_t TRecordingCanvas::TextWidth(std::string_view text)
{
    // The font goes first because the metrics are given it and the width may depend on it.
    LogFont();
    const int32_t width = FMetrics->TextWidth(Font(), text);
    Log("TextWidth " + Quoted(text) + " = " + std::to_string(width));
    return width;
}

int32_t TRecordingCanvas::TextHeight(std::string_view text)
{
    LogFont();
    const int32_t height = FMetrics->TextHeight(Font(), text);
    Log("TextHeight " + Quoted(text) + " = " + std::to_string(height));
    return height;
}
