// The settings store's loader on any bytes: it never crashes or hangs, refuses with a reason, and writes
// back what it accepts as it read it. Inputs starting with 'E' are an "entries" array sealed into a file
// with its right checksum, so that the entries themselves are reached as often as the file around them.
#include "platform/settings/Json.h"
#include "platform/settings/SettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using platform::Json;
using platform::SettingEntries;
using platform::SettingsFile;

namespace {

std::string Sealed(const std::string& entriesText) {
    auto entries = Json::Parse(entriesText);
    if (!entries) return entriesText;
    Json::Value document = Json::Value::object();
    document["format"] = "vontels-runner settings";
    document["version"] = 1;
    document["checksum"] = SettingsFile::ChecksumOf(*entries);
    document["entries"] = std::move(*entries);
    return Json::Write(document);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!text.empty() && text[0] == 'E') text = Sealed(text.substr(1));
    SettingEntries entries;
    std::string reason;
    if (!SettingsFile::Decode(text, entries, reason)) {
        if (reason.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    SettingEntries again;
    if (!SettingsFile::Decode(SettingsFile::Encode(entries), again, reason) || !(again == entries)) std::abort();
    return 0;
}
