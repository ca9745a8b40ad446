/*
 * Puts a doubling handler on the track manager's multiplier chain when the power-up starts and
 * takes it off when it ends.
 */
#include "character/Score2Multiplier.h"

#include "character/CharacterInputController.h"
#include "track/TrackManager.h"

namespace {

// Built from the same method and object for += and -=, so the removal names exactly what was
// added.
MultiplierModifier Doubling(Score2Multiplier& self) { return MultiplierModifier::Of<&Score2Multiplier::MultiplyModify>(self); }

} // namespace

void Score2Multiplier::Started(CharacterInputController& c) {
    Consumable::Started(c);
    m_SinceStart = 0.0f;
    if (TrackManager* track = c.trackManager.Get()) track->modifyMultiply += Doubling(*this);
}

void Score2Multiplier::Ended(CharacterInputController& c) {
    Consumable::Ended(c);
    if (TrackManager* track = c.trackManager.Get()) track->modifyMultiply -= Doubling(*this);
}
