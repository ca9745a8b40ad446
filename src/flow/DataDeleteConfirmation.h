#pragma once

#include "platform/core/Component.h"

class LoadoutState;

// Asks before the saved game is deleted. Confirming deletes every key of the settings store but the
// protected ones (purchases paid for and not yet credited), the sign-in choice and the count of
// starts without the game-services app included, forgets the highscores, the name and the volumes
// (back to full), and starts a new save.
class DataDeleteConfirmation final : public platform::Component {
    PLATFORM_COMPONENT(DataDeleteConfirmation)
public:
    static constexpr float k_FullVolume = 0.0f;  // decibels: a slider at its top

    platform::Ref<LoadoutState> m_LoadoutState;  // shown afresh after the deletion

    void Open(LoadoutState* owner);
    void Close();
    void Confirm();
    void Deny() { Close(); }

    void VisitRefs(platform::RefVisitor& visit) override { visit(m_LoadoutState); }
};
