/*
 * Adds a command that drives the dashboard and a status provider that reports the shop's state to
 * an automation session. The command looks up the top game state at each call and answers with a
 * failure when it is another one. The provider gathers its parts anew each time it runs: the store
 * popup and purchase flag, the sandbox billing, and the product ids still owed. A source that is
 * absent leaves its part empty or its keys out.
 */
#include "content/shop/ShopAutomation.h"

#include "flow/DashboardState.h"
#include "flow/GameManager.h"
#include "platform/automation/AutomationSession.h"
#include "platform/automation/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/sdk/sandbox/SandboxBilling.h"
#include "platform/sdk/sandbox/SandboxSdks.h"
#include "platform/settings/SettingsStore.h"
#include "shop/InAppPurchase.h"
#include "shop/OwedPurchases.h"
#include "shop/StoreUI.h"

namespace content {

namespace {

using platform::CommandResult;
using platform::Json;

constexpr const char* k_DashboardUsage = "dashboard GoToStore [PAGE] | Refresh";

CommandResult Dashboard(const platform::AutomationSession::Arguments& arguments) {
    GameManager* manager = GameManager::instance();
    // The cast of a null pointer gives null, so the one test below covers a missing manager, no
    // top state and another state on top.
    auto* dashboard = dynamic_cast<DashboardState*>(manager ? manager->topState() : nullptr);
    if (!dashboard) return CommandResult::Fail("the dashboard is not on top");
    if (arguments.empty() || arguments.size() > 2) return CommandResult::Fail(std::string("usage: ") + k_DashboardUsage);
    const std::string& operation = arguments[0];
    // Refresh with an argument falls through every branch to the usage failure.
    if (operation == "Refresh" && arguments.size() == 1) {
        dashboard->Refresh();
    } else if (operation == "GoToStore" && arguments.size() == 1) {
        dashboard->GoToStore();
    } else if (operation == "GoToStore") {
        auto page = platform::ParseWholeNumber(arguments[1]);
        if (!page) return CommandResult::Fail("the store's page is a whole number, not \"" + arguments[1] + "\"");
        dashboard->GoToStore(static_cast<int>(*page));
    } else {
        return CommandResult::Fail(std::string("usage: ") + k_DashboardUsage);
    }
    return CommandResult::Ok({{"ran", operation}});
}

Json::Value StoreStatus() {
    Json::Value store = Json::Value::object();
    // Without the popup `shown` and `page` are left out, not set to false or 0, so a reader can
    // tell a hidden store from one that does not exist.
    if (StoreUI* popup = StoreUI::Inst.Get()) {
        store["shown"] = popup->IsShown();
        store["page"] = popup->currentPage;
    }
    if (InAppPurchase* purchases = InAppPurchase::Inst.Get()) store["processingPayment"] = purchases->_processingPayment;
    return store;
}

Json::Value BillingStatus(const platform::Engine& engine) {
    Json::Value billing = Json::Value::object();
    platform::SandboxBilling* sandbox = platform::SandboxSdks::Find(engine).billing;
    if (!sandbox) return billing;
    platform::SandboxBilling::View view = sandbox->GetView();
    billing["ready"] = view.ready;
    // Null while no confirmation shows, so the key is there whenever the sandbox is.
    billing["confirming"] = view.confirmationShowing ? Json::Value(view.confirming) : Json::Value(nullptr);
    Json::Value owned = Json::Value::array();
    for (const platform::Purchase& purchase : sandbox->Ledger().Owned()) owned.push_back(purchase.productId);
    billing["owned"] = std::move(owned);
    billing["sold"] = sandbox->Ledger().History().size();
    return billing;
}

Json::Value OwedStatus(const platform::Engine& engine) {
    Json::Value owed = Json::Value::array();
    if (platform::SettingsStore* store = engine.FindSystem<platform::SettingsStore>()) {
        OwedPurchases ledger(*store);
        for (const OwedPurchases::Owed& entry : ledger.owed()) owed.push_back(entry.productId);
    }
    return owed;
}

} // namespace

void RegisterShopAutomation(platform::AutomationSession& session) {
    const platform::Engine& engine = session.GetEngine();
    session.Register("dashboard", k_DashboardUsage, Dashboard);
    // The capture refers to the engine itself, not to the local name, so it stays valid after this
    // function returns but needs the engine to live as long as the provider may run.
    session.AddStatusProvider([&engine](Json::Value& status) {
        status["store"] = StoreStatus();
        status["billing"] = BillingStatus(engine);
        status["owedPurchases"] = OwedStatus(engine);
    });
}

} // namespace content
