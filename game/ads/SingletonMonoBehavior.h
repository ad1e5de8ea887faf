// The bundle's scene-singleton base, reached through Instance. It behaves as
// the game's own base does, so the bundle's components share that one implementation.
#pragma once
#include "game/frame/SingletonMonoBehavior.h"

namespace Zentor::Bundles::Internal {

template <class T>
using SingletonMonoBehavior = game::SingletonMonoBehavior<T>;

}  // namespace Zentor::Bundles::Internal
