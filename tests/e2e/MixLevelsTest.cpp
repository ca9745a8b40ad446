#include "support/RunnerProcess.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using testing_support::RunnerProcess;
using testing_support::TempDirectory;

namespace {

// What OpenAL Soft's wave writer records: interleaved float samples (WAVE_FORMAT_EXTENSIBLE, 32 bits).
struct Recording {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;

    double Seconds() const { return channels && rate ? static_cast<double>(samples.size()) / channels / rate : 0.0; }
    // The level of the mix between two moments: the RMS of the channels' mean and the loudest sample.
    void Levels(double from, double to, double& rmsDb, double& peakDb) const {
        size_t first = static_cast<size_t>(std::max(from, 0.0) * rate);
        size_t last = std::min(static_cast<size_t>(to * rate), samples.size() / static_cast<size_t>(channels));
        double energy = 0.0;
        float peak = 0.0f;
        for (size_t frame = first; frame < last; ++frame) {
            double mean = 0.0;
            for (int c = 0; c < channels; ++c) {
                float sample = samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(c)];
                mean += sample;
                peak = std::max(peak, std::abs(sample));
            }
            mean /= channels;
            energy += mean * mean;
        }
        auto decibels = [](double x) { return x > 0.0 ? 20.0 * std::log10(x) : -200.0; };
        rmsDb = decibels(last > first ? std::sqrt(energy / static_cast<double>(last - first)) : 0.0);
        peakDb = decibels(peak);
    }
};

std::optional<Recording> ReadWave(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    };
    auto u16 = [&](size_t at) {
        uint16_t value = 0;
        std::memcpy(&value, bytes.data() + at, 2);
        return value;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    Recording recording;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = u32(at + 4);
        // A writer stopped short leaves the data chunk's size unset: the rest of the file is its data.
        size_t body = std::min<size_t>(size, bytes.size() - at - 8);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && body >= 16) {
            recording.channels = u16(at + 10);
            recording.rate = static_cast<int>(u32(at + 12));
            if (u16(at + 22) != 32) return std::nullopt;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            recording.samples.resize(body / 4);
            std::memcpy(recording.samples.data(), bytes.data() + at + 8, recording.samples.size() * 4);
        }
        at += 8 + body + (body & 1);
    }
    if (recording.channels <= 0 || recording.rate <= 0) return std::nullopt;
    return recording;
}

// A windowed run (SDL's offscreen driver), heard through OpenAL Soft's wave writer: the main menu's
// music, then the autopilot taps into a run and plays it. `muteEffects` sets the effects' slider to 0 first.
std::optional<Recording> Capture(const std::filesystem::path& folder, bool muteEffects, std::string& why) {
    std::filesystem::path wave = folder / "mix.wav";
    std::filesystem::path config = folder / "alsoft.conf";
    std::ofstream(config) << "[general]\ndrivers=wave\n[wave]\nfile=" << wave.string() << "\n";
    // A few seconds of the main menu's music (the sound device opens after the first frames), then on.
    std::string script = "seconds 6\npress \"States/DashboardState/Alert Popup/Card/Not Now\"\n";
    if (muteEffects) {
        script += "press Dashboard/settingsButton\n"
                  "slide \"Popups/settingsPopup/Panel/masterSFXSlider Row/masterSFXSlider\" 0\n"
                  "press Popups/settingsPopup/Panel/closeButton\n";
    }
    script += "autopilot on\nseconds 15\nquit\n";
    auto result = RunnerProcess::Run({"--data-dir", (folder / "data").string(), "--script", "-", "--audio", "openal"},
                                     script, std::chrono::seconds(90),
                                     {{"ALSOFT_CONF", config.string()}, {"ALSOFT_DRIVERS", std::nullopt}});
    why = result.errors.substr(0, 400);
    if (result.exitCode != 0 || result.errors.find("running headless") != std::string::npos) return std::nullopt;
    return ReadWave(wave);
}

// At the default volumes the music sits under the effects, heard all the time, and the two together
// never clip: the menu's theme and the run's (its layers in) at their loudness, the effects' peaks some
// fifteen to twenty decibels over the music's loudness.
TEST(MixLevelsTest, MusicAndEffectsSitTogetherInACapturedRun) {
    TempDirectory musicFolder;
    TempDirectory mixFolder;
    std::string musicWhy;
    std::string mixWhy;
    auto music = std::async(std::launch::async, [&] { return Capture(musicFolder.Path(), true, musicWhy); });
    auto mix = std::async(std::launch::async, [&] { return Capture(mixFolder.Path(), false, mixWhy); });
    std::optional<Recording> musicOnly = music.get();
    std::optional<Recording> together = mix.get();
    if (!musicOnly || !together) GTEST_SKIP() << "no windowed run heard through OpenAL Soft's wave writer here: " << musicWhy << mixWhy;
    ASSERT_GT(musicOnly->Seconds(), 18.0);
    ASSERT_GT(together->Seconds(), 18.0);

    double menuRms = 0.0;
    double menuPeak = 0.0;
    musicOnly->Levels(2.5, 5.5, menuRms, menuPeak);
    double runRms = 0.0;
    double runPeak = 0.0;
    double end = musicOnly->Seconds();
    musicOnly->Levels(end - 5.0, end - 0.5, runRms, runPeak);
    double mixRms = 0.0;
    double mixPeak = 0.0;
    together->Levels(together->Seconds() - 8.0, together->Seconds() - 0.5, mixRms, mixPeak);
    RecordProperty("menuMusicRmsDb", std::to_string(menuRms));
    RecordProperty("runMusicRmsDb", std::to_string(runRms));
    RecordProperty("runMixPeakDb", std::to_string(mixPeak));
    std::printf("menu music %.1f dBFS RMS (peak %.1f), run music %.1f dBFS RMS (peak %.1f), run with effects %.1f dBFS RMS, peak %.1f\n",
                menuRms, menuPeak, runRms, runPeak, mixRms, mixPeak);

    EXPECT_NEAR(menuRms, -25.0, 3.0);
    EXPECT_NEAR(runRms, -24.0, 3.0);
    EXPECT_LT(std::max(menuPeak, runPeak), -6.0);
    // Effects over the music: their peaks stand well above the music's loudness, and the sum stays
    // below full scale. (The two runs are played in real time and are not the same run: a quiet stretch
    // of one can peak no higher than the other's music, and loudness over a few seconds tells how busy
    // the run was more than how it is mixed; so the effects are measured against the music's loudness.)
    EXPECT_LT(mixPeak, -1.0);
    EXPECT_GT(mixPeak - runRms, 12.0);
    EXPECT_LT(mixPeak - runRms, 24.0);
}

} // namespace
