#include "content/ThemeContent.h"

#include "track/ThemeData.h"

namespace content {

// Stands in until the themes are built: no themes yet.
std::vector<std::shared_ptr<ThemeData>> BuildThemes(platform::Engine&) { return {}; }

} // namespace content
