/*
 * Copies the two balances from the player record into their labels every frame; without a record
 * the labels keep their text.
 */
#include "shop/ShopBalance.h"

#include "character/PlayerData.h"
#include "platform/ui/Text.h"

namespace {

void Show(const platform::Ref<platform::Text>& text, int64_t value) {
    std::string shown = std::to_string(value);
    // An unchanged text is not set again.
    if (platform::Text* label = text.Get(); label && label->GetText() != shown) label->SetText(std::move(shown));
}

} // namespace

void ShopBalance::OnFrame() {
    PlayerData* record = PlayerData::instance();
    if (!record) return;
    Show(coinText, record->coins);
    Show(premiumText, record->premium);
}

void ShopBalance::VisitRefs(platform::RefVisitor& visit) {
    visit(coinText);
    visit(premiumText);
}
