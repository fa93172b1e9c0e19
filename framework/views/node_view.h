#pragma once

#include "framework/views/view.h"

#include <cstdint>

// The box-shaped kind of view: a rectangle in logical coordinates with minimum sizes,
// the modes by which the editor may resize and move it, and an automatic-size flag.
// Width and height never fall below the minimums through the setters.
class PNodeView : public PView {
    MORVANE_DECLARE_CLASS(PNodeView)
public:
    // Sizing modes: which handles resize the view.
    static constexpr uint8_t szNone = 0, szWidth = 1, szHeight = 2, szCorners = 3, szAll = 4;
    // Move modes.
    static constexpr uint8_t mvFixed = 0, mvHorizontal = 1, mvVertical = 2, mvFree = 3;

    int32_t GetLeft() const { return FLeft; }
    int32_t GetTop() const { return FTop; }
    int32_t GetWidth() const { return FWidth; }
    int32_t GetHeight() const { return FHeight; }
    // Both corners lie inside the view.
    int32_t GetRight() const;
    int32_t GetBottom() const;
    int32_t GetMinWidth() const { return FMinWidth; }
    int32_t GetMinHeight() const { return FMinHeight; }
    uint8_t GetSizable() const { return FSizable; }
    uint8_t GetMovable() const { return FMovable; }
    bool GetAutoResize() const { return FAutoResize; }

    // Derived views override these four to keep their own parts in place.
    virtual void SetLeft(int32_t x);
    virtual void SetTop(int32_t y);
    virtual void SetWidth(int32_t w);
    virtual void SetHeight(int32_t h);
    void SetRight(int32_t x);
    void SetBottom(int32_t y);
    // Move by the difference: the sub-views, contained views among them, shift along, so a
    // container placed elsewhere keeps what it holds.
    void MoveTo(PCanvas& canvas, int32_t left, int32_t top);
    void SetMinWidth(int32_t m);
    void SetMinHeight(int32_t m);
    void SetSizable(uint8_t mode) { FSizable = mode; }
    void SetMovable(uint8_t mode) { FMovable = mode; }
    void SetAutoResize(bool value) { FAutoResize = value; }

    void DrawSelection(PCanvas& canvas) override;
    void MoveObject(PCanvas& canvas, int32_t dx, int32_t dy) override;
    // Takes the minimum size when AutoResize is set.
    void ArrangeObject(PCanvas& canvas) override;
    void InitializeBounds(PCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    TRect GetBoundingBox(PCanvas& canvas) override;

    MORVANE_DECLARE_REFLECTION

private:
    int32_t FLeft = -1000;
    int32_t FTop = -1000;
    int32_t FWidth = 50;
    int32_t FHeight = 50;
    int32_t FMinWidth = 5;
    int32_t FMinHeight = 5;
    uint8_t FSizable = szAll;
    uint8_t FMovable = mvFree;
    bool FAutoResize = false;
};
