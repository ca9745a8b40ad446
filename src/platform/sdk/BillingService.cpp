/*
 * Looks up the billing system of an engine and checks the form of a public key.
 */
#include "sdk/BillingService.h"

#include "core/Engine.h"

namespace platform {

namespace {

constexpr size_t k_KeyCharacters = 392;

bool IsBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

BillingService* BillingService::Of(const Engine& engine) { return engine.FindSystem<BillingService>(); }

bool BillingService::IsWellFormedPublicKey(const std::string& key) {
    // 392 + 2 = 394 characters; the length is tested first so that the compare and the indexing
    // below stay in range.
    if (key.size() != k_KeyCharacters + 2 || key.compare(k_KeyCharacters, 2, "\n\n") != 0) return false;
    size_t end = k_KeyCharacters;
    // Up to two padding characters close the text.
    for (int padding = 0; padding < 2 && key[end - 1] == '='; ++padding) --end;
    // A '=' left before `end` fails here: "A===" loses two and is refused for the third.
    for (size_t i = 0; i < end; ++i) {
        if (!IsBase64Character(key[i])) return false;
    }
    return true;
}

} // namespace platform
