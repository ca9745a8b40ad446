#pragma once

#include "ui/Graphic.h"
#include "ui/TextLayout.h"

#include <memory>
#include <string>

namespace platform {

class Font;

// Paints UTF-8 text in its rectangle: size in canvas units, alignment, wrapping at the rectangle's
// width, line spacing, colour. The font is DejaVu Sans unless another is set; without a font the
// text is not painted (the log says why once).
class Text final : public Graphic {
    PLATFORM_COMPONENT(Text)
public:
    Text() = default;
    explicit Text(std::string text, float fontSize = 24.0f, const glm::vec4& color = glm::vec4(1.0f));

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    float fontSize = 24.0f;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // When above 0: a text too long for its rectangle at `fontSize` is laid out smaller, down to this
    // size (canvas units), until it fits (a long name on a narrow screen).
    float minFontSize = 0.0f;
    void SetFont(std::shared_ptr<Font> font) { m_Font = std::move(font); }
    // The font painted with: the one set, else the default (none when it is missing).
    std::shared_ptr<Font> UsedFont() const;

    // Lays the text out in `box` (as painting would) into `layout`; false without a font.
    bool Layout(const UiBox& box, TextLayout& layout) const;
    void Paint(UiPainter& painter, const UiBox& box, const glm::vec4& multiplier) override;
    void Describe(nlohmann::ordered_json& out) const override;

private:
    std::string m_Text;
    std::shared_ptr<Font> m_Font;
};

} // namespace platform
