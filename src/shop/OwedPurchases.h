#pragma once

#include <string>
#include <vector>

namespace platform {
class SettingsStore;
struct Purchase;
}

// The store's purchases that the player has paid for and the game has not credited yet, and the ones it
// has credited, by purchase token. They live in the settings store under keys of their own, beside the
// saved game and written with it, so that each purchase is credited exactly once whatever ends the app
// between the store's steps. Deleting the saved game must keep both keys.
class OwedPurchases {
public:
    static constexpr const char* k_OwedKey = "owedPurchases";
    static constexpr const char* k_CreditedKey = "creditedPurchases";

    struct Owed {
        std::string token;
        std::string productId;
    };

    // Makes a deletion of the saved game keep both lists (SettingsStore::DeleteAllUnprotected).
    static void Protect(platform::SettingsStore& store);

    // Reads both lists from the store; a list that can't be read counts as empty, with a log line.
    explicit OwedPurchases(platform::SettingsStore& store);

    bool IsOwed(const std::string& token) const;
    bool IsCredited(const std::string& token) const;
    const std::vector<Owed>& owed() const { return m_Owed; }

    // Records a purchase as owed unless it is owed or credited already; true when that changed the lists.
    bool Owe(const platform::Purchase& purchase);
    // Marks a token credited, clearing it from the owed ones; false when it was credited already.
    bool Credit(const std::string& token);
    // Puts both lists into the store; the caller's flush writes them with the rest of the save.
    void Write() const;

private:
    platform::SettingsStore& m_Store;
    std::vector<Owed> m_Owed;
    std::vector<std::string> m_Credited;
};
