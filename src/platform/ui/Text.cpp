/*
 * Turns a string into placed glyphs and hands them to the painter. Paint() fills the painter's own
 * layout through Layout(), which callers that only need positions, such as the caret, can use to
 * get the same result.
 */
#include "ui/Text.h"

#include "settings/Json.h"
#include "ui/Font.h"
#include "ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace platform {

Text::Text(std::string text, float fontSize, const glm::vec4& color) : fontSize(fontSize), m_Text(std::move(text)) {
    SetColor(color);
}

std::shared_ptr<Font> Text::UsedFont() const { return m_Font ? m_Font : Font::Default(); }

bool Text::Layout(const UiBox& box, TextLayout& layout) const {
    std::shared_ptr<Font> font = UsedFont();
    if (!font) return false;
    TextLayout::Style style;
    style.pixelSize = fontSize * std::abs(box.scale.y);
    style.alignment = alignment;
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    layout.Build(*font, m_Text, box.min, box.max, style);
    float least = minFontSize * std::abs(box.scale.y);
    glm::vec2 room = box.max - box.min;
    auto fits = [&] {
        float height = static_cast<float>(layout.Lines().size()) * font->LineHeight(style.pixelSize) * lineSpacing;
        return layout.Width() <= room.x + 0.5f && height <= room.y + 0.5f;
    };
    // Each step rebuilds the layout 8% smaller: from 24 with a least size of 20 it tries 22.08,
    // 20.31 and then 20, where it stops even if the text still does not fit.
    while (least > 0.0f && style.pixelSize > least && !fits()) {
        style.pixelSize = std::max(least, style.pixelSize * 0.92f);
        layout.Build(*font, m_Text, box.min, box.max, style);
    }
    return true;
}

void Text::Paint(UiPainter& painter, const UiBox& box, const glm::vec4& multiplier) {
    if (m_Text.empty()) return;
    std::shared_ptr<Font> font = UsedFont();
    if (!font || !Layout(box, painter.Layout())) return;
    // The size comes from the layout because Layout() may have gone below `fontSize`.
    painter.Glyphs(*font, painter.Layout(), painter.Layout().PixelSize(), Color() * multiplier);
}

void Text::Describe(nlohmann::ordered_json& out) const {
    out["text"] = m_Text;
    out["fontSize"] = Json::Float(fontSize);
    DescribeColor(out);
}

} // namespace platform
