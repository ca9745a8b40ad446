#pragma once

#include <glm/glm.hpp>

namespace platform {
class SceneObject;
}

namespace content {

// The player's coins and Bucks on two pills of `pill` colour under `parent` (a ShopBalance keeps them
// current): side by side, or one above the other.
void BuildBalancePills(platform::SceneObject& parent, bool stacked, const glm::vec4& pill);

} // namespace content
