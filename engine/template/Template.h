// A stored template: the JSON object tree of a prefab, loaded once through
// Resources and instantiated by Templates.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"

namespace engine {

// The format of a template (and of every object in its tree):
//
//   { "name": "Crate",                     // default: the file name
//     "active": true, "tag": "Crate", "layer": "Default",   // layer name or number
//     "position": [x, y, z], "rotation": [ex, ey, ez],      // local; Euler degrees
//     "scale": [x, y, z],                                   // (or a quaternion [x, y, z, w])
//     "components": [ { "type": "BoxCollider", "enabled": true, "fields": { "size": [1, 1, 1] } } ],
//     "children": [ { ...an object... },
//                   { "template": "Prefab/Other", "name": "renamed", "position": [0, 1, 0] } ] }
//
// A child with "template" instantiates that template in place; its "name",
// "active", "tag", "layer", "position", "rotation" and "scale" override the
// referenced root's. Every key is optional. Component fields are set through
// the component registry; an ObjectRef field holds a child path relative to
// the root of the template the component is written in.
class Template {
 public:
  static constexpr ResourceKind kKind = ResourceKind::Template;
  // Objects in one tree, counted from its root as 1, the references it
  // instantiates included; far deeper than any real window or level, and
  // shallow enough that building it cannot run out of stack.
  static constexpr int MAX_DEPTH = 256;
  // Null for bad JSON (logged by Resources), a document that is not an object
  // (`Templates: template "<path>" is not an object`) or one nested deeper
  // than MAX_DEPTH (`Templates: <file> is nested <n> objects deep, more than 256`).
  static std::shared_ptr<Template> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);
  // An in-memory template (tests, tools, benchmarks); without a "name" it is
  // called after the last step of path, or "GameObject".
  static std::shared_ptr<Template> FromJson(nlohmann::json root, std::string path = {});

  // A template of at least this many objects (a level, a large window) lets
  // its parsed tree go once it is built, and reads its file again when it is
  // built next: a level is built once and played many times, and fifty
  // levels' trees kept would be most of the program's memory.
  static constexpr int RELEASED_FROM_OBJECTS = 100;

  const std::string& Path() const { return path_; }  // resource path, "" when built in memory
  const std::string& Name() const { return name_; }  // "name", else the file name ("Prefab/Crate" -> "Crate")
  // The tree, read from the file again if it was let go (an empty object,
  // logged, if the file cannot be read any more).
  const nlohmann::json& Json() const;
  int ObjectCount() const { return objects_; }
  // Lets the tree go when the template is large and came from a file.
  void ReleaseTree() const;
  bool TreeReleased() const { return !json_; }

 private:
  Template(nlohmann::json json, std::string path, std::string fallbackName);
  mutable std::optional<nlohmann::json> json_;
  std::filesystem::path file_;  // where it was read from; empty when built in memory
  int objects_ = 0;
  std::string path_;
  std::string name_;
};

}  // namespace engine
