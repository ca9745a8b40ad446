/*
 * Records the store's purchases in memory and in one file, read at construction. Buy appends an
 * entry and Consume marks one; both save before they report success and undo their change when
 * saving fails, so a caller is never told of a purchase or consumption that wasn't kept. Consumed
 * entries stay in the list, and the ownership queries pass over them. The salt and the next order
 * number are stored too, so that tokens stay distinct across runs.
 */
#include "sdk/sandbox/SandboxPurchaseLedger.h"

#include "core/Log.h"
#include "settings/DataFile.h"
#include "settings/Json.h"

#include <fmt/core.h>

#include <random>

namespace platform {

namespace {

// SplitMix64: spreads an order number over 64 bits.
uint64_t Mix(uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

uint64_t FreshSalt() {
    std::random_device device;
    // Each draw gives an unsigned int, so two are joined to fill 64 bits.
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

// Every field must be there, and the token must not be empty, because purchases are found by it.
// On false the entry may be half filled; Load then discards the whole list.
bool ReadEntry(const Json::Value& stored, SandboxPurchaseLedger::Entry& entry) {
    Purchase& purchase = entry.purchase;
    return stored.is_object() && Json::Read(stored, "productId", purchase.productId) &&
           Json::Read(stored, "token", purchase.token) && !purchase.token.empty() &&
           Json::Read(stored, "orderId", purchase.orderId) && Json::Read(stored, "payload", purchase.developerPayload) &&
           Json::Read(stored, "store", purchase.storeName) && Json::Read(stored, "consumed", entry.consumed);
}

} // namespace

// The fresh salt serves a new store, or one whose record can't be read; otherwise Load replaces it
// with the stored one.
SandboxPurchaseLedger::SandboxPurchaseLedger(std::filesystem::path file) : m_File(std::move(file)), m_Salt(FreshSalt()) {
    Load();
}

void SandboxPurchaseLedger::Load() {
    if (m_File.empty() || !std::filesystem::exists(m_File)) return;
    std::string text;
    std::string error;
    std::optional<Json::Value> stored;
    if (DataFile::Read(m_File, text, error)) stored = Json::Parse(text, &error);
    bool readable = stored && stored->is_object() && (*stored)["salt"].is_number_unsigned() &&
                    (*stored)["nextOrder"].is_number_unsigned() && (*stored)["purchases"].is_array();
    // Read into a local list first: one bad entry makes the whole record unreadable, and the
    // members change only after everything has passed.
    std::vector<Entry> entries;
    if (readable) {
        for (const Json::Value& item : (*stored)["purchases"]) {
            Entry entry;
            readable = readable && ReadEntry(item, entry);
            entries.push_back(std::move(entry));
        }
    }
    if (!readable) {
        // Moved aside because the next Save writes to the original path and would replace the
        // damaged record.
        std::filesystem::path aside = m_File.string() + ".damaged";
        std::error_code ignored;
        std::filesystem::rename(m_File, aside, ignored);
        Log::Error("Sandbox billing: the store's record {} is unreadable ({}); it is kept as {} and the store starts "
                   "with no purchases",
                   m_File.string(), error.empty() ? "not a record of purchases" : error, aside.string());
        return;
    }
    m_Salt = (*stored)["salt"].get<uint64_t>();
    m_NextOrder = (*stored)["nextOrder"].get<uint64_t>();
    m_Entries = std::move(entries);
}

bool SandboxPurchaseLedger::Save(std::string& error) const {
    // Without a file the ledger lives in memory, and that counts as saved.
    if (m_File.empty()) return true;
    Json::Value stored = Json::Value::object();
    stored["salt"] = m_Salt;
    stored["nextOrder"] = m_NextOrder;
    Json::Value purchases = Json::Value::array();
    for (const Entry& entry : m_Entries) {
        const Purchase& purchase = entry.purchase;
        purchases.push_back({{"productId", purchase.productId},
                             {"token", purchase.token},
                             {"orderId", purchase.orderId},
                             {"payload", purchase.developerPayload},
                             {"store", purchase.storeName},
                             {"consumed", entry.consumed}});
    }
    stored["purchases"] = std::move(purchases);
    return DataFile::Replace(m_File, Json::Write(stored), error);
}

std::string SandboxPurchaseLedger::NewToken(uint64_t order) const {
    // The order number tells tokens of one ledger apart and the salt those of different ledgers.
    // Order 7 gives "sandbox.", 16 hex digits of salt, ".000007." and 16 mixed hex digits.
    return fmt::format("sandbox.{:016x}.{:06}.{:016x}", m_Salt, order, Mix(m_Salt ^ order));
}

std::optional<Purchase> SandboxPurchaseLedger::Buy(const std::string& productId, const std::string& payload,
                                                   const std::string& storeName, std::string& error) {
    uint64_t order = m_NextOrder;
    Purchase purchase{productId, NewToken(order), fmt::format("SANDBOX.{:04}", order), payload, storeName};
    // The entry and the new order number go in before Save, which writes the members. If it fails
    // both are taken back, so the next attempt uses the same number.
    m_Entries.push_back({purchase, false});
    ++m_NextOrder;
    if (!Save(error)) {
        m_Entries.pop_back();
        --m_NextOrder;
        return std::nullopt;
    }
    return purchase;
}

// The pointer is into the vector, so it holds only until an entry is added or removed.
SandboxPurchaseLedger::Entry* SandboxPurchaseLedger::Find(const std::string& token) {
    for (Entry& entry : m_Entries) {
        if (entry.purchase.token == token) return &entry;
    }
    return nullptr;
}

bool SandboxPurchaseLedger::Consume(const std::string& token, std::string& error) {
    Entry* entry = Find(token);
    // An unknown token and one already consumed get the same refusal, so consuming twice fails the
    // second time.
    if (!entry || entry->consumed) {
        error = "Item not owned: " + (token.empty() ? std::string("(no token)") : token);
        return false;
    }
    entry->consumed = true;
    if (!Save(error)) {
        entry->consumed = false;
        return false;
    }
    return true;
}

bool SandboxPurchaseLedger::Owns(const std::string& token) const {
    for (const Entry& entry : m_Entries) {
        // Tokens are unique, so the first match decides.
        if (entry.purchase.token == token) return !entry.consumed;
    }
    return false;
}

bool SandboxPurchaseLedger::OwnsProduct(const std::string& productId) const {
    for (const Entry& entry : m_Entries) {
        // A product can have several entries, so the search goes on past consumed ones: bought,
        // consumed and bought again, it is owned through its second entry.
        if (entry.purchase.productId == productId && !entry.consumed) return true;
    }
    return false;
}

std::vector<Purchase> SandboxPurchaseLedger::Owned() const {
    std::vector<Purchase> owned;
    for (const Entry& entry : m_Entries) {
        // The purchases come out in the order they were made.
        if (!entry.consumed) owned.push_back(entry.purchase);
    }
    return owned;
}

} // namespace platform
