#pragma once

#include "framework/views/label_text.h"

#include <string>
#include <string_view>

class PCanvas;

// A node kind that shows a text: the free label and the node and edge labels. Here the
// view is arranged as its base (the parasitic placement, with the size of the previous
// pass), then takes exactly the size of the text.
template <class Base> class PTextLabel : public Base {
public:
    const std::string& GetText() const { return FLabel.Text; }
    void SetText(const std::string& text) { FLabel.Text = text; }
    uint8_t GetHorizontalAlignment() const { return FLabel.HorizontalAlignment; }
    void SetHorizontalAlignment(uint8_t value) { FLabel.HorizontalAlignment = value; }
    uint8_t GetVerticalAlignment() const { return FLabel.VerticalAlignment; }
    void SetVerticalAlignment(uint8_t value) { FLabel.VerticalAlignment = value; }

    void DrawObject(PCanvas& canvas) override { FLabel.Draw(canvas, *this); }

    void ArrangeObject(PCanvas& canvas) override
    {
        Base::ArrangeObject(canvas);
        int32_t width = 0, height = 0;
        FLabel.Measure(canvas, *this, width, height);
        this->SetMinWidth(width);
        this->SetMinHeight(height);
        this->SetWidth(this->GetMinWidth());
        this->SetHeight(this->GetMinHeight());
    }

    std::string MOF_GetAttribute(std::string_view name) const override
    {
        return name == "Text" ? FLabel.Text : Base::MOF_GetAttribute(name);
    }

    void MOF_SetAttribute(std::string_view name, const std::string& value) override
    {
        if (name == "Text")
            SetText(value);
        else
            Base::MOF_SetAttribute(name, value);
    }

protected:
    const PLabelText& GetLabelText() const { return FLabel; }

    PTextLabel()
    {
        this->SetEnabled(true);
        this->SetMovable(Base::mvFree);
        this->SetSizable(Base::szNone);
    }
    ~PTextLabel() override = default;

private:
    PLabelText FLabel;
};
