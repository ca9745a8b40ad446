/*
 * Hands the row's four label and input references to the visitor.
 */
#include "character/HighscoreUI.h"

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

void HighscoreUI::VisitRefs(platform::RefVisitor& visit) {
    visit(number);
    visit(playerName);
    visit(inputName);
    visit(score);
}
