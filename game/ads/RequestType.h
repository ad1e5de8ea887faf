// The ad formats whose load requests the ads handler spaces out, one slot each.
#pragma once

namespace Zentor::Bundles::Internal {

enum class RequestType { Inter = 0, Reward = 1, Banner = 2 };

}  // namespace Zentor::Bundles::Internal
