#pragma once

#include "platform/core/Component.h"

#include <array>
#include <memory>
#include <string>

namespace platform {
class AudioMixer;
class Image;
class SceneObject;
class Slider;
class Sprite;
class Text;
}
class DataDeleteConfirmation;
class LoadoutState;

// The settings of the main menu: three volume sliders over the mixer's levels in decibels (saved into
// the player record when the popup closes), the sign-in toggle and the deletion of the saved game.
// It sits on the menu screen and shows `popup` when opened; meanwhile it keeps the sign-in status
// image on the screen up to date, every second.
class SettingPopup final : public platform::Component {
    PLATFORM_COMPONENT(SettingPopup)
public:
    static constexpr float k_MinVolume = -80.0f;  // decibels of a slider at 0
    static constexpr const char* k_MasterVolumeFloatName = "MasterVolume";
    static constexpr const char* k_MusicVolumeFloatName = "MusicVolume";
    static constexpr const char* k_MasterSFXVolumeFloatName = "MasterSFXVolume";
    static constexpr float k_StatusSeconds = 1.0f;  // real time between refreshes of the sign-in image

    std::shared_ptr<platform::AudioMixer> mixer;
    platform::Ref<platform::SceneObject> popup;  // the panel Open shows and Close hides
    platform::Ref<platform::Slider> masterSlider;
    platform::Ref<platform::Slider> musicSlider;
    platform::Ref<platform::Slider> masterSFXSlider;
    platform::Ref<LoadoutState> loadoutState;  // shown afresh after a deletion
    platform::Ref<DataDeleteConfirmation> confirmationPopup;
    platform::Ref<platform::SceneObject> characterObj;  // its first child is hidden while the popup is open
    platform::Ref<platform::Image> _gplusImg;
    std::array<std::shared_ptr<platform::Sprite>, 2> _gplusSprite;  // not signed in, signed in
    platform::Ref<platform::Text> gplusToggleText;              // the toggle's caption
    std::array<std::string, 2> gplusToggleCaptions;             // not signed in, signed in

    void Open();
    void Close();
    void UpdateUI();
    void MasterVolumeChangeValue(float value);
    void MusicVolumeChangeValue(float value);
    void MasterSFXVolumeChangeValue(float value);
    // Signs out (as far as the game is concerned) when signed in, else starts a sign-in; then closes.
    void GPlusSign();
    void DeleteData();
    // The sign-in image and the toggle's caption for the stored choice.
    void RefreshSignInStatus();

    float masterVolume() const { return m_MasterVolume; }
    float musicVolume() const { return m_MusicVolume; }
    float masterSFXVolume() const { return m_MasterSFXVolume; }

    void VisitRefs(platform::RefVisitor& visit) override;

protected:
    void OnEnable() override;

private:
    platform::Routine KeepSignInStatus();
    // The level of a slider at `value` (0 to 1), put into the field, the mixer and the record's `saved`.
    void ChangeVolume(float value, float& level, const char* parameter, float& saved);
    void ShowCharacter(bool shown);

    float m_MasterVolume = 0.0f;
    float m_MusicVolume = 0.0f;
    float m_MasterSFXVolume = 0.0f;
};
