/*
 * Hands the row's references to the visitor; the two colours are plain values and need no visit.
 */
#include "shop/ShopItemListItem.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void ShopItemListItem::VisitRefs(platform::RefVisitor& visit) {
    visit(icon);
    visit(nameText);
    visit(pricetext);
    visit(premiumText);
    visit(buyButton);
    visit(countText);
    visit(descriptionText);
}
