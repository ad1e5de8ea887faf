/*
 * Checks, frame by frame, that the camera keeps the player character in view while a level ends,
 * and logs the stretches where it does not. Start empties the report file and hooks OnFrame to the
 * end of the frame. OnFrame begins recording when the run is complete in the Battle state, stores
 * one verdict per frame, and calls Finish once the state changes. Judge makes the verdict: it
 * projects her meshes to find her outline on the picture, then casts lines from the camera to
 * points on her body to find scenery in the way. Summarise folds the stored verdicts into runs of
 * like faults, which Report writes to the log and the file.
 */
#include "app/EndingCameraCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projection.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/frame/GameStateMgr.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/PlayerView.h"

namespace app {
namespace {

using engine::Vec3;
using Verdict = EndingCameraCheck::Verdict;
using Fault = EndingCameraCheck::Fault;

constexpr float OPAQUE_ALPHA = 0.95f;     // fainter surfaces (glows, auras) let her show through
constexpr size_t VERTICES_PER_MESH = 48;  // enough of each mesh's vertices to find its outline
constexpr float AIM_CLEARANCE = 0.02f;    // a surface this close to the aimed point is her own skin

// The scale includes the parents', so an object shrunk to nothing by an ancestor counts as hidden
// too. Absolute values keep mirrored objects, whose scale is negative, as shown.
bool Shown(const engine::GameObject& object) {
  const Vec3 s = object.GetTransform()->LossyScale();
  return std::fabs(s.x) > 1e-4f && std::fabs(s.y) > 1e-4f && std::fabs(s.z) > 1e-4f;
}

// A layer outside 0..31 has no bit in the mask and counts as drawn. The range test must come
// first, since shifting a 32-bit value by 32 or more is undefined.
bool OnLayer(const engine::Camera& camera, const engine::GameObject& object) {
  const int layer = object.Layer();
  return layer < 0 || layer >= 32 || (static_cast<uint32_t>(camera.cullingMask) & (1u << layer)) != 0;
}

// The topmost ancestor is left out, because the loop stops at a transform without a parent:
// Root/A/B gives "A/B". A root object gives its own name.
std::string PathOf(const engine::GameObject& object) {
  std::string path = object.Name();
  for (const engine::Transform* t = object.GetTransform()->Parent(); t && t->Parent(); t = t->Parent())
    path = t->GetGameObject()->Name() + "/" + path;
  return path;
}

// The camera whose picture fills the screen last: the last to draw of those
// that clear what is behind them.
engine::Camera* PictureCamera() {
  engine::Camera* picture = nullptr;
  for (engine::Camera* camera : engine::Camera::AllCameras()) {
    // A camera drawing into a texture does not put its picture on the screen directly.
    if (!camera->targetTexture.empty()) continue;
    const engine::Vec4 r = camera->rect;
    if (r.x > 0.01f || r.y > 0.01f || r.z < 0.99f || r.w < 0.99f) continue;
    // Later matches replace earlier ones, so the result relies on AllCameras listing the cameras
    // in drawing order. It stays null when none qualifies, which OnFrame records as NoCamera.
    if (camera->clearFlags == engine::CameraClearFlags::Skybox ||
        camera->clearFlags == engine::CameraClearFlags::SolidColor)
      picture = camera;
  }
  return picture;
}

// Where the segment from a to b (as fractions 0..1 of it) first meets the
// mesh, in the mesh's own space; a value above 1 when it does not.
float FirstHit(const engine::Mesh& mesh, const Vec3& a, const Vec3& b) {
  // Left unnormalised on purpose: distances along d then come out as fractions of the segment,
  // which Blocker compares with its limit.
  const Vec3 d = b - a;
  // The box first: most of the scene is nowhere near the line.
  float t0 = 0, t1 = 1;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces, so dividing by d[i] would blow up. The segment lies between
    // them for its whole length or misses the box.
    if (std::fabs(d[i]) < 1e-9f) {
      if (a[i] < mesh.boundsMin[i] || a[i] > mesh.boundsMax[i]) return 2;
      continue;
    }
    // Where the line enters and leaves this pair of faces: with a at 0, d of 10 and a box from 2
    // to 4, that is 0.2 and 0.4. The overlap over the three axes is the part inside the box; once
    // it is empty, the mesh is missed.
    float near = (mesh.boundsMin[i] - a[i]) / d[i], far = (mesh.boundsMax[i] - a[i]) / d[i];
    if (near > far) std::swap(near, far);
    t0 = std::max(t0, near);
    t1 = std::min(t1, far);
    if (t0 > t1) return 2;
  }
  float best = 2;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec3& p0 = mesh.vertices[mesh.indices[i]].position;
    const Vec3 e1 = mesh.vertices[mesh.indices[i + 1]].position - p0;
    const Vec3 e2 = mesh.vertices[mesh.indices[i + 2]].position - p0;
    // The Möller-Trumbore test: u and v place the hit within the triangle, t along the line. The
    // sign of det is not looked at, so triangles count from both sides; a det near 0 means the
    // line runs parallel to the triangle.
    const Vec3 p = glm::cross(d, e2);
    const float det = glm::dot(e1, p);
    if (std::fabs(det) < 1e-12f) continue;
    const float inv = 1 / det;
    const Vec3 s = a - p0;
    const float u = glm::dot(s, p) * inv;
    if (u < 0 || u > 1) continue;
    const Vec3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) * inv;
    if (v < 0 || u + v > 1) continue;
    const float t = glm::dot(e2, q) * inv;
    // t is not capped at 1 here, so a triangle beyond b can give a value above 1, which callers
    // must read as no hit.
    if (t >= 0 && t < best) best = t;
  }
  return best;
}

// The scenery drawn in front of the point, nearest first; empty when none.
std::string Blocker(const engine::Camera& camera, const std::vector<engine::MeshRenderer*>& scenery, const Vec3& from,
                    const Vec3& to) {
  const float length = glm::distance(from, to);
  if (length < 1e-4f) return {};
  // The clearance as a fraction of the line: from 5 units away the limit is 1 - 0.02 / 5 = 0.996.
  // Closer than 0.02 the limit is negative and nothing can block.
  const float limit = 1 - AIM_CLEARANCE / length;
  float nearest = limit;
  std::string found;
  for (engine::MeshRenderer* renderer : scenery) {
    engine::GameObject& object = *renderer->GetGameObject();
    if (!OnLayer(camera, object)) continue;
    auto mesh = renderer->GetMesh();
    if (!mesh || mesh->indices.empty()) continue;
    const engine::Transform& t = *object.GetTransform();
    // The line is moved into the mesh's space rather than each vertex into the world, so a mesh
    // costs two transformed points.
    const engine::Mat4 toLocal = t.WorldToLocal();
    const Vec3 a(toLocal * engine::Vec4(from, 1)), b(toLocal * engine::Vec4(to, 1));
    const float hit = FirstHit(*mesh, a, b);  // an affine map keeps the fraction along the line
    if (hit < nearest) {
      nearest = hit;
      found = PathOf(object);
    }
  }
  return found;
}

// A null root means the whole scene.
std::vector<engine::MeshRenderer*> Drawn(engine::GameObject* root, bool includeInactive = false) {
  std::vector<engine::MeshRenderer*> out;
  for (engine::MeshRenderer* r : root ? root->GetComponentsInChildren<engine::MeshRenderer>(includeInactive)
                                      : engine::GameObject::FindObjectsOfType<engine::MeshRenderer>())
    if (r->IsActiveAndEnabled() && Shown(*r->GetGameObject())) out.push_back(r);
  return out;
}

bool Opaque(engine::MeshRenderer& renderer) {
  auto material = renderer.GetMaterial();
  if (material && material->transparent) return false;
  return renderer.EffectiveColour().a >= OPAQUE_ALPHA;
}

std::string Percent(float share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f%%", share * 100);
  return text;
}

std::string Seconds(double s) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}

}  // namespace

const char* EndingCameraCheck::FaultName(Fault fault) {
  switch (fault) {
    case Fault::None: return "none";
    case Fault::NoCamera: return "no camera";
    case Fault::OffScreen: return "off screen";
    case Fault::Cut: return "cut by the edge";
    case Fault::NearPlane: return "behind the near plane";
    case Fault::Hidden: return "hidden";
  }
  return "?";
}

// The tests run from coarse to fine and the first fault found is returned, so the line casts are
// made only for a body that is sufficiently inside the picture.
Verdict EndingCameraCheck::Judge(const engine::Camera& camera, engine::GameObject& body, const std::vector<Aim>& aims) {
  const std::vector<engine::MeshRenderer*> hers = Drawn(&body);
  if (hers.empty()) return {Fault::OffScreen, "nothing of her is drawn"};
  const engine::Mat4 viewProjection = camera.ViewProjection();
  const float nearPlane = camera.nearClipPlane;
  // The extremes start inside out, so the first projected vertex sets all four.
  float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
  std::string nearPart;
  bool ahead = false;
  for (engine::MeshRenderer* renderer : hers) {
    if (!OnLayer(camera, *renderer->GetGameObject())) continue;
    auto mesh = renderer->GetMesh();
    if (!mesh) continue;
    const engine::Mat4& toWorld = renderer->GetGameObject()->GetTransform()->LocalToWorld();
    // A mesh of 1000 vertices gives a step of 20 and 50 samples; below 96 vertices the step is 1
    // and all are used.
    const size_t stride = std::max<size_t>(1, mesh->vertices.size() / VERTICES_PER_MESH);
    for (size_t i = 0; i < mesh->vertices.size(); i += stride) {
      const Vec3 world(toWorld * engine::Vec4(mesh->vertices[i].position, 1));
      // On a screen of 1 by 1 the result is a fraction of the picture, with y growing upwards; z
      // is compared as the depth ahead of the camera.
      const Vec3 p = engine::render::ProjectToScreen(viewProjection, world, 1, 1);
      // Kept out of the outline, since projected positions at or behind the eye are meaningless.
      // The fault waits until after the loop, when it is known whether other parts of her lie
      // ahead.
      if (p.z < nearPlane) {
        if (nearPart.empty()) nearPart = PathOf(*renderer->GetGameObject());
        continue;
      }
      ahead = true;
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  }
  // This must come before the near plane test: only a body partly across the plane is a NearPlane
  // fault, one wholly short of it is off screen.
  if (!ahead) return {Fault::OffScreen, "behind the camera"};
  if (!nearPart.empty()) return {Fault::NearPlane, nearPart};
  if (maxX < 0 || minX > 1 || maxY < 0 || minY > 1) return {Fault::OffScreen, "outside the picture"};
  const float width = std::max(maxX - minX, 1e-6f), height = std::max(maxY - minY, 1e-6f);
  // The overhang is a share of her own size, not of the picture: an outline from -0.1 to 0.4 is
  // 0.5 wide with 0.1 outside, so 0.2. The floor of 1e-6 above keeps a flat outline from dividing
  // by zero.
  const float outX = (std::max(0.0f, -minX) + std::max(0.0f, maxX - 1)) / width;
  const float outY = (std::max(0.0f, -minY) + std::max(0.0f, maxY - 1)) / height;
  if (outX > EDGE_MARGIN || outY > EDGE_MARGIN) {
    // The worse axis is reported, the vertical one on a tie. Leaving compares these phrases word
    // for word, so change both together.
    const bool vertical = outY >= outX;
    const char* edge = vertical ? (maxY > 1 ? "top" : "bottom") : (maxX > 1 ? "right" : "left");
    return {Fault::Cut, std::string("past the ") + edge, vertical ? outY : outX};
  }

  std::vector<engine::MeshRenderer*> scenery;
  // Her own parts are left out, or her body would hide the points inside it.
  for (engine::MeshRenderer* r : Drawn(nullptr))
    if (!r->GetGameObject()->GetTransform()->IsChildOf(body.GetTransform()) && Opaque(*r)) scenery.push_back(r);
  const Vec3 eye = camera.GetTransform()->Position();
  for (const Aim& aim : aims) {
    if (!aim.mustShow) continue;
    if (std::string blocker = Blocker(camera, scenery, eye, aim.point); !blocker.empty())
      return {Fault::Hidden, "(" + aim.name + ") by " + blocker};
  }
  return {};
}

// ------------------------------------------------------------- in the game

EndingCameraCheck& EndingCameraCheck::Get() {
  static EndingCameraCheck check;
  return check;
}

void EndingCameraCheck::Start(const std::string& reportFile) {
  reportFile_ = reportFile;
  // Opening for writing empties the file, since Report only appends.
  if (std::FILE* f = std::fopen(reportFile_.c_str(), "w")) std::fclose(f);
  engine::Log::Info("CameraCheck: watching every ending, reporting to " + reportFile);
  // A second Start must not add a second hook, which would record each frame twice; a hook the
  // loop no longer has is added anew.
  if (!hook_ || !engine::FrameLoop::Get().HasHook(hook_))
    hook_ = engine::FrameLoop::Get().AddHook(engine::FrameLoop::Phase::EndOfFrame, [this] { OnFrame(); });
}

void EndingCameraCheck::Stop() {
  if (hook_) engine::FrameLoop::Get().RemoveHook(hook_);
  hook_ = 0;
}

namespace {

// The character's body (the object carrying her animator) and the points the
// casts aim at.
engine::GameObject* BodyOf(game::PlayerMgr& player) {
  if (!player.scene.playerView) return nullptr;
  engine::Transform* parent = player.scene.playerView->GetGameObject()->GetTransform()->Parent();
  return parent ? parent->GetGameObject() : nullptr;
}

// The paths must match the skeleton's hierarchy exactly. A bone that is not found adds no aim, so
// Judge then casts fewer lines.
std::vector<EndingCameraCheck::Aim> AimsOf(engine::GameObject& body) {
  std::vector<EndingCameraCheck::Aim> aims;
  const engine::Transform* t = body.GetTransform();
  if (const engine::Transform* face = t->Find("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/"
                                              "Bip001 Spine3/Bip001 Neck/Bip001 Head/face"))
    aims.push_back({"head", face->Position(), true});
  if (const engine::Transform* chest =
          t->Find("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2"))
    aims.push_back({"chest", chest->Position(), true});
  // Listed but not required to show, so Judge passes over it.
  if (const engine::Transform* hips = t->Find("Bip001/Bip001 Pelvis"))
    aims.push_back({"hips", hips->Position(), false});
  return aims;
}

// The order decides: a bonus level is named before the sides are compared, and a wrong side is
// "cry" whatever the balance. A balance of exactly 0 falls on the hell side. Leaving matches the
// two sad names.
std::string EndingName(const game::PlayerMgr& player, bool bonus) {
  if (bonus) return player.run.nextIsGod ? "bonus-heaven" : "bonus-hell";
  if (player.run.curType != player.run.targetType) return "cry";
  const float balance = player.transformation.balanceValue;
  const bool heaven = balance > 0;
  if (std::fabs(balance) >= game::PlayerMgr::GATE_BALANCE) return heaven ? "heaven-gate" : "hell-gate";
  return heaven ? "sad-heaven" : "sad-hell";
}

}  // namespace

void EndingCameraCheck::OnFrame() {
  game::PlayerMgr& player = game::PlayerMgr::Instance();
  const game::GameState state = game::GameStateMgr::Instance().curState;
  const double now = engine::Time::UnscaledNow();
  if (!watching_) {
    if (state != game::GameState::Battle || !player.run.isComplete) return;
    watching_ = true;
    level_ = game::LevelMgr::Instance().Level();
    since_ = now;
    frames_.clear();
    nextShot_ = 0;
  }
  // The frame on which the state changes is not judged; it only closes the ending.
  if (state != game::GameState::Battle) {
    Finish();
    return;
  }
  Verdict verdict;
  engine::Camera* camera = PictureCamera();
  engine::GameObject* body = BodyOf(player);
  if (!camera)
    verdict = {Fault::NoCamera, ""};
  else if (body)
    verdict = Judge(*camera, *body, AimsOf(*body));
  const double at = now - since_;
  frames_.push_back({at, verdict});
  // With --screenshot, a picture every SHOT_EVERY seconds of the ending, named by level, time and verdict.
  if (engine::Screenshot::Enabled() && at + 1e-6 >= nextShot_) {
    char label[64];
    // Level 12 at 3.5 seconds in view gives "ending-l12-03.50s-ok".
    std::snprintf(label, sizeof label, "ending-l%d-%05.2fs-%s", level_, at,
                  verdict.fault == Fault::None ? "ok" : "lost");
    engine::Screenshot::Capture(label);
    // Stepped from the due time rather than the actual one, so late frames do not push later
    // pictures back.
    nextShot_ += SHOT_EVERY;
  }
}

// Tells whether a fault is just her departure in a sad ending, upwards for heaven and downwards
// for hell. A cut is excused only at the edge she leaves by; a missing camera or the near plane
// stays a fault.
bool EndingCameraCheck::Leaving(const Verdict& verdict, std::string_view ending) {
  const bool up = ending == "sad-heaven";
  if (!up && ending != "sad-hell") return false;
  switch (verdict.fault) {
    case Fault::OffScreen:
    case Fault::Hidden: return true;  // gone through the edge, or behind the platform she sinks past
    case Fault::Cut: return verdict.detail == (up ? "past the top" : "past the bottom");
    default: return false;
  }
}

EndingCameraCheck::Summary EndingCameraCheck::Summarise(const std::vector<Frame>& frames, std::string_view ending) {
  Summary out;
  // Departures are excused only in the last LEAVE_SECONDS, counted back from the final frame; the
  // same fault earlier still counts.
  const double leaveFrom = frames.empty() ? 0 : frames.back().at - LEAVE_SECONDS;
  size_t i = 0;
  while (i < frames.size()) {
    const Verdict& v = frames[i].verdict;
    if (v.fault == Fault::None || (frames[i].at >= leaveFrom && Leaving(v, ending))) {
      ++i;
      continue;
    }
    // Frame i has just failed both tests above, so the run takes in at least that frame and i
    // moves on. A clean frame, an excused one or another kind of fault ends it.
    size_t j = i;
    float worst = 0;
    while (j < frames.size() && frames[j].verdict.SameKind(v) &&
           !(frames[j].at >= leaveFrom && Leaving(frames[j].verdict, ending))) {
      worst = std::max(worst, frames[j].verdict.share);
      ++j;
    }
    // j is one past the run: bad frames 10 to 14 leave i at 10 and j at 15, adding 5 and printing
    // "frames 10-14".
    out.failed += static_cast<int>(j - i);
    out.runs.push_back("frames " + std::to_string(i) + "-" + std::to_string(j - 1) + " (" + Seconds(frames[i].at) +
                       "-" + Seconds(frames[j - 1].at) + " s): " + FaultName(v.fault) +
                       (v.detail.empty() ? "" : " " + v.detail) +
                       (v.fault == Fault::Cut ? ", up to " + Percent(worst) : ""));
    i = j;
  }
  return out;
}

void EndingCameraCheck::Finish() {
  watching_ = false;
  // Read after the state has left Battle, so the managers must still hold the ended level's values
  // here. The level number was taken when watching began.
  const std::string ending = EndingName(game::PlayerMgr::Instance(), game::LevelMgr::Instance().isBonus);
  const std::string head = "CameraCheck: level=" + std::to_string(level_) + " ending=" + ending + " ";
  const Summary summary = Summarise(frames_, ending);
  for (const std::string& run : summary.runs) Report(head + run);
  // Written even with no faults, so a watched ending that finishes has its totals line.
  Report(head + "frames=" + std::to_string(frames_.size()) + " failed=" + std::to_string(summary.failed));
}

void EndingCameraCheck::Report(const std::string& line) {
  engine::Log::Info(line);
  // Opened and closed for each line, so lines already written survive if the program dies later.
  // When the file cannot be opened, the log still has the line.
  if (std::FILE* f = std::fopen(reportFile_.c_str(), "a")) {
    std::fputs((line + "\n").c_str(), f);
    std::fclose(f);
  }
}

}  // namespace app
