/*
 * Looks up the ads system of an engine and checks the text form of ids.
 */
#include "sdk/AdsNetwork.h"

#include "core/Engine.h"

#include <cctype>
#include <string_view>

namespace platform {

namespace {

bool AllDigits(std::string_view text) {
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    // An empty run of digits does not count as a number.
    return !text.empty();
}

} // namespace

AdsNetwork* AdsNetwork::Of(const Engine& engine) { return engine.FindSystem<AdsNetwork>(); }

bool AdsNetwork::IsWellFormedId(const std::string& id, char separator) {
    constexpr std::string_view prefix = "ca-app-pub-";
    constexpr size_t publisherDigits = 16;
    constexpr size_t numberDigits = 10;
    // 11 + 16 + 1 + 10 = 38 characters; with the length settled first, the slices and the
    // separator index below stay in range.
    if (id.size() != prefix.size() + publisherDigits + 1 + numberDigits) return false;
    std::string_view text(id);
    return text.substr(0, prefix.size()) == prefix && AllDigits(text.substr(prefix.size(), publisherDigits)) &&
           text[prefix.size() + publisherDigits] == separator &&
           AllDigits(text.substr(prefix.size() + publisherDigits + 1));
}

} // namespace platform
