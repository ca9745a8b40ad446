#pragma once

namespace platform {
class AutomationSession;
}

namespace content {

// The shop's and the store's part of the automation interface: the command `dashboard OPERATION [ARG]`
// runs one of the dashboard's controls (GoToStore, GoToStore PAGE, Refresh) while the dashboard is on
// top, and the status keys `store` (the store popup and the purchase in progress), `billing` (the
// sandbox store) and `owedPurchases`.
void RegisterShopAutomation(platform::AutomationSession& session);

} // namespace content
