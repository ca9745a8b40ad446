/*
 * Loads both lists from the settings store, changes them in memory and puts them back as JSON. Owe
 * and Credit don't touch the store: a change counts only after Write and is on disk only after the
 * caller's flush. A token moves one way, from owed to credited, and stays listed as credited so
 * that a late report is still recognized. Two ledgers alive at once don't see each other's
 * changes, and the last to write wins.
 */
#include "shop/OwedPurchases.h"

#include "platform/core/Log.h"
#include "platform/sdk/Purchase.h"
#include "platform/settings/Json.h"
#include "platform/settings/SettingsStore.h"

#include <algorithm>

using platform::Json;

namespace {

// The stored list under `key`, or none (logged) when it is there but not a JSON array.
std::optional<Json::Value> ReadList(const platform::SettingsStore& store, const char* key) {
    // A missing key is the normal state before the first purchase, so it gives an empty list
    // without a log line.
    if (!store.HasKey(key)) return Json::Value::array();
    std::string error;
    std::optional<Json::Value> list = Json::Parse(store.GetString(key), &error);
    if (!list || !list->is_array()) {
        platform::Log::Error("The saved \"{}\" is not a list of purchases ({}): it counts as empty", key,
                             error.empty() ? "not a JSON array" : error);
        return std::nullopt;
    }
    return list;
}

} // namespace

void OwedPurchases::Protect(platform::SettingsStore& store) {
    store.ProtectKey(k_OwedKey);
    store.ProtectKey(k_CreditedKey);
}

OwedPurchases::OwedPurchases(platform::SettingsStore& store) : m_Store(store) {
    if (auto owed = ReadList(store, k_OwedKey)) {
        for (const Json::Value& entry : *owed) {
            Owed item;
            // An entry lacking a usable token or product is passed over alone; the others still
            // load.
            if (entry.is_object() && Json::Read(entry, "token", item.token) && Json::Read(entry, "product", item.productId) &&
                !item.token.empty()) {
                m_Owed.push_back(std::move(item));
            }
        }
    }
    if (auto credited = ReadList(store, k_CreditedKey)) {
        for (const Json::Value& entry : *credited) {
            if (entry.is_string()) m_Credited.push_back(entry.get<std::string>());
        }
    }
}

bool OwedPurchases::IsOwed(const std::string& token) const {
    return std::any_of(m_Owed.begin(), m_Owed.end(), [&token](const Owed& owed) { return owed.token == token; });
}

bool OwedPurchases::IsCredited(const std::string& token) const {
    return std::find(m_Credited.begin(), m_Credited.end(), token) != m_Credited.end();
}

bool OwedPurchases::Owe(const platform::Purchase& purchase) {
    // Credited tokens are refused too, since the store may report a purchase again after it was
    // settled.
    if (purchase.token.empty() || IsOwed(purchase.token) || IsCredited(purchase.token)) return false;
    m_Owed.push_back({purchase.token, purchase.productId});
    return true;
}

bool OwedPurchases::Credit(const std::string& token) {
    if (token.empty() || IsCredited(token)) return false;
    // With A and B owed, crediting A leaves B owed and A credited; crediting A again returns false
    // above.
    std::erase_if(m_Owed, [&token](const Owed& entry) { return entry.token == token; });
    m_Credited.push_back(token);
    return true;
}

void OwedPurchases::Write() const {
    Json::Value owed = Json::Value::array();
    // The names "token" and "product" must match those the constructor reads.
    for (const Owed& entry : m_Owed) owed.push_back({{"token", entry.token}, {"product", entry.productId}});
    Json::Value credited = Json::Value::array();
    for (const std::string& token : m_Credited) credited.push_back(token);
    m_Store.SetString(k_OwedKey, Json::Write(owed));
    m_Store.SetString(k_CreditedKey, Json::Write(credited));
}
