/*
 * Registers two automation commands and answers them. `sdk` splits KEY at its dot, finds the
 * family of that name and hands the rest to its `SetKey`; without arguments it reports the keys of
 * the families. `network` acts on the sandbox network through a pointer of its own. Both handlers
 * run later, with the pointers captured at registration.
 */
#include "sdk/sandbox/SdkCommands.h"

#include "automation/AutomationSession.h"
#include "sdk/sandbox/SandboxKeys.h"
#include "sdk/sandbox/SandboxNetwork.h"

namespace platform {

namespace {

std::string Usage(const std::vector<SandboxKeys*>& families) {
    std::string usage = "sdk [KEY VALUE], KEY one of:";
    for (const SandboxKeys* family : families) {
        for (const SandboxKeys::Key& key : family->Keys()) usage += " " + family->Family() + "." + key.name + " " + key.values + ";";
    }
    // Drops the separator after the last key; with no keys the text ends in a colon and stays
    // whole.
    if (usage.back() == ';') usage.pop_back();
    return usage;
}

// Asks the families anew on each call, so the values reported are those of the moment.
Json::Value KeyList(const std::vector<SandboxKeys*>& families) {
    Json::Value keys = Json::Value::object();
    for (const SandboxKeys* family : families) {
        for (const SandboxKeys::Key& key : family->Keys()) {
            keys[family->Family() + "." + key.name] = {{"values", key.values}, {"value", key.current}};
        }
    }
    return keys;
}

CommandResult Sdk(const std::vector<SandboxKeys*>& families, const AutomationSession::Arguments& arguments) {
    if (arguments.empty()) return CommandResult::Ok({{"keys", KeyList(families)}});
    if (arguments.size() != 2) return CommandResult::Fail("usage: sdk KEY VALUE (\"sdk\" alone lists the keys)");
    const std::string& name = arguments[0];
    size_t dot = name.find('.');
    // The first dot splits the name: `share.outcome` gives family `share` and key `outcome`. A
    // name without a dot is taken as a family, so `share` alone fails as an unknown key, not as an
    // unknown SDK.
    std::string familyName = dot == std::string::npos ? name : name.substr(0, dot);
    for (SandboxKeys* family : families) {
        if (family->Family() != familyName) continue;
        std::string error;
        if (dot == std::string::npos || !family->SetKey(name.substr(dot + 1), arguments[1], error)) {
            if (dot == std::string::npos) error = "unknown key";
            return CommandResult::Fail("sdk " + name + ": " + error + " (\"sdk\" lists the keys and their values)");
        }
        return CommandResult::Ok({{"key", name}, {"value", arguments[1]}});
    }
    return CommandResult::Fail("sdk " + name + ": there is no sandbox SDK \"" + familyName + "\" (\"sdk\" lists the keys)");
}

} // namespace

void RegisterSdkCommands(AutomationSession& session, SandboxNetwork* network, std::vector<SandboxKeys*> families) {
    std::string usage = Usage(families);
    // The handler holds its own copy of the pointer list, while the usage text is fixed at
    // registration.
    session.Register("sdk", usage, [families](const AutomationSession::Arguments& arguments) { return Sdk(families, arguments); });
    session.Register("network", "network online|offline", [network](const AutomationSession::Arguments& arguments) {
        if (arguments.size() != 1 || (arguments[0] != "online" && arguments[0] != "offline")) {
            return CommandResult::Fail("usage: network online|offline");
        }
        // The command is registered even with a null network. The arguments are checked first, so
        // a wrong word gives the usage here too.
        if (!network) return CommandResult::Fail("this game has no sandbox network");
        network->SetOnline(arguments[0] == "online");
        return CommandResult::Ok({{"online", network->IsOnline()}});
    });
}

} // namespace platform
