#pragma once

// The identifiers and addresses this build of the game is made with. A build for the store changes
// them here; nothing else in the game holds them.
namespace content::build {

// Testing mode: the ads network's own test ids and a tagged test request. Stays on until the
// studio's live ids below are real.
inline constexpr bool k_AdsTesting = true;
// The live ids of the ads network, in its text form (see AdUnitIds).
inline constexpr const char* k_AdsAppId = "ca-app-pub-9999999999999999~9999999999";
inline constexpr const char* k_AdsBannerUnitId = "ca-app-pub-9999999999999999/9999999991";
inline constexpr const char* k_AdsInterstitialUnitId = "ca-app-pub-9999999999999999/9999999992";
inline constexpr const char* k_AdsRewardedUnitId = "ca-app-pub-9999999999999999/9999999993";
// The device that asks for test ads in testing mode: 32 upper-case hexadecimal digits.
inline constexpr const char* k_AdsTestDeviceId = "5A1D3C0FFEE0BADC0DE0C0FFEE5A1D3C";

// The online leaderboard of coin balances, as the game-services console issued it (18 characters).
inline constexpr const char* k_LeaderboardId = "CgkIv0ntelsREAIQAQ";
// Its name in the console, which its screen shows: it ranks the players' coin balances, not runs.
inline constexpr const char* k_LeaderboardName = "Richest runners: coin balances";

// The stores the in-app packs are sold in, by the names the billing service knows them by.
inline constexpr const char* k_GooglePlayStoreName = "com.google.play";
inline constexpr const char* k_AppStoreName = "com.apple.appstore";
// The app's public key for the Google Play store as its console gives it: the Base64 text of an RSA
// key, 392 characters and two line feeds. Billing checks every purchase with it.
inline constexpr const char* k_BillingPublicKey =
    "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAsG5UEoCep2Pnn28ob8xDANjwpIfHw4DDJq4su69C2JlRyQr/DlKS"
    "KOMULPzsNAvQFV9LXegHaFYxamnADWi41+FZybHHtv7wbIIVbC3xsqJNcEIQ5f51EbDVwQBd0PBQiYNDVjphQp8AmPQjlWaD"
    "7MMHeICSsOqysSqunr94zeajqL+EaNlu3nXVhzMD/AS49Vu+7+gE4XuVe7QVD4PUoHmZBQNkGnZpt4SeY0swfp2AHZjK+Vmx"
    "xxaPZylVlF6HOa3b8HbUi9tX2nhbyhwDugoLxdlspzUw+l8DwHobkNA3t5M7kgmHEmuD3eAKe33gC1brZ3Ttkqeq9fLSBTZN"
    "6QIDAQAB"
    "\n\n";

// The network probe asks this address followed by "check"; it must end in "/".
inline constexpr const char* k_ProbeBaseUrl = "https://probe.vontels-runner.invalid/";

// Shares carry the store page and this text.
inline constexpr const char* k_StoreLink = "https://play.google.com/store/apps/details?id=com.vontels.runner";
// What a share says before the player has a best run, and once there is one ("{}": its score).
inline constexpr const char* k_ShareMessage = "Come and run with me in Vontels Runner!";
inline constexpr const char* k_ShareBestMessage = "My best run in Vontels Runner scored {}. Can you beat it?";

} // namespace content::build
