#pragma once

#include "framework/label_text.h"
#include "framework/node_view.h"

// A free text label: neither selectable, movable nor resizable by the user. Its width
// grows to the text; its height is the text height.
class PLabelView : public PNodeView {
    MORVANE_DECLARE_CLASS(PLabelView)
public:
    PLabelView();

    const std::string& GetText() const { return FLabel.Text; }
    void SetText(const std::string& text) { FLabel.Text = text; }
    uint8_t GetHorizontalAlignment() const { return FLabel.HorizontalAlignment; }
    void SetHorizontalAlignment(uint8_t value) { FLabel.HorizontalAlignment = value; }
    uint8_t GetVerticalAlignment() const { return FLabel.VerticalAlignment; }
    void SetVerticalAlignment(uint8_t value) { FLabel.VerticalAlignment = value; }

    void DrawObject(PCanvas& canvas) override;
    void ArrangeObject(PCanvas& canvas) override;

    std::string MOF_GetAttribute(std::string_view name) const override;
    void MOF_SetAttribute(std::string_view name, const std::string& value) override;

private:
    PLabelText FLabel;
};
