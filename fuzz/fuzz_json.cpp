// The two quick readers of the game's JSON against nlohmann's parser, on
// arbitrary text: the plain-form reader must either decline or build the very
// tree nlohmann builds, and the controller reader must decline anything that is
// not JSON and read its skimmed key lists later without running off the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/ControllerReader.h"
#include "engine/resources/FastJson.h"
#include "fuzz/FuzzSupport.h"

namespace {

void CheckPlainReader(const std::string& text) {
  nlohmann::json quick;
  if (!engine::detail::FastParseJson(text, quick)) return;
  const nlohmann::json plain = nlohmann::json::parse(text, nullptr, false);
  if (plain.is_discarded() || plain != quick) std::abort();  // accepted what nlohmann refuses, or read it otherwise
}

void CheckControllerReader(const std::string& input) {
  const engine::Resources::SharedText text = engine::Resources::ShareText(input);
  engine::detail::ControllerText controller;
  if (!engine::detail::ReadControllerText(text, controller)) return;
  if (nlohmann::json::parse(input, nullptr, false).is_discarded()) std::abort();
  for (size_t state = 0; state < controller.hasKeys.size(); ++state) {
    const engine::ClipKeys* skimmed = controller.KeysOf(state);
    if (!skimmed || !skimmed->text) continue;
    engine::ClipKeys keys = *skimmed;
    engine::detail::ReadKeyList(*keys.text, keys.at, keys);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckPlainReader(text);
  CheckControllerReader(text);
  return 0;
}
