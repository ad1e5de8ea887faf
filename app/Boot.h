// What the program runs: the host it picks for the options and the scene it
// boots, and when a run has nothing more to do.
#pragma once
#include <memory>

#include "app/GameOptions.h"
#include "engine/host/Host.h"

namespace app {

std::unique_ptr<engine::Host> MakeHost(const engine::Options& options, const GameOptions& game);  // null: said why on stderr
bool Boot(const engine::Options& options, const GameOptions& game, engine::Host& host);
bool Finished(const engine::Options& options);  // checked after every frame
void Shutdown();  // clears the world, then stops the services it used

}  // namespace app
