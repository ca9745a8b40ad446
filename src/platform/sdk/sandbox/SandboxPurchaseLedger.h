#pragma once

#include "sdk/Purchase.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The sandbox store's own record of what the player bought, as a store's server keeps it: every
// purchase with its unique token, and whether it has been consumed. Each change reaches `file`
// (none: memory only) before it is reported, so a purchase stays owned until consumed however the
// app ends. A damaged file is moved aside and the record starts again.
class SandboxPurchaseLedger {
public:
    struct Entry {
        Purchase purchase;
        bool consumed = false;
    };

    explicit SandboxPurchaseLedger(std::filesystem::path file);

    // Records a new purchase; none (and why) when it could not be recorded, which leaves nothing changed.
    std::optional<Purchase> Buy(const std::string& productId, const std::string& payload, const std::string& storeName,
                                std::string& error);
    // Marks the owned purchase of `token` consumed; false (and why) when it is not owned or the change
    // could not be recorded.
    bool Consume(const std::string& token, std::string& error);

    bool Owns(const std::string& token) const;
    bool OwnsProduct(const std::string& productId) const;
    std::vector<Purchase> Owned() const;
    // Every purchase ever made, oldest first.
    const std::vector<Entry>& History() const { return m_Entries; }

private:
    void Load();
    bool Save(std::string& error) const;
    std::string NewToken(uint64_t order) const;
    Entry* Find(const std::string& token);

    std::filesystem::path m_File;
    uint64_t m_Salt = 0;       // makes this record's tokens unlike any other's
    uint64_t m_NextOrder = 1;
    std::vector<Entry> m_Entries;
};

} // namespace platform
