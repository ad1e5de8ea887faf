/*
 * Keeps the list of enabled cameras and does the mathematics between world, viewport and screen
 * points. OnEnable and OnDisable maintain the registry, and Main and AllCameras read it through
 * Live, which drops dead references first. The projections start from PixelRect, so they follow
 * the current Screen size with nothing cached. WorldToScreenPoint goes through the matrices, while
 * ScreenToWorldPoint reverses the perspective directly from the field of view.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Projection.h"

namespace engine {

REGISTER_COMPONENT(Camera, Field("fieldOfView", &Camera::fieldOfView), Field("nearClipPlane", &Camera::nearClipPlane),
                   Field("farClipPlane", &Camera::farClipPlane), Field("clearFlags", &Camera::clearFlags),
                   Field("backgroundColor", &Camera::backgroundColor), Field("depth", &Camera::depth),
                   Field("cullingMask", &Camera::cullingMask), Field("rect", &Camera::rect),
                   Field("targetTexture", &Camera::targetTexture));

namespace {

constexpr const char* CLEAR_FLAG_NAMES[] = {"Skybox", "SolidColor", "Depth", "Nothing"};
constexpr int CLEAR_FLAG_COUNT = 4;

// Enabled cameras, in the order they were enabled.
std::vector<Ref<Camera>>& Registry() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}

// Inactive cameras are left out of the result but stay registered, so they return in their old
// place once active again.
std::vector<Camera*> Live() {
  auto& registry = Registry();
  std::erase_if(registry, [](const Ref<Camera>& c) { return !c; });
  std::vector<Camera*> out;
  for (auto& c : registry)
    if (c->IsActiveAndEnabled()) out.push_back(c.Get());
  return out;
}

}  // namespace

void to_json(nlohmann::json& j, CameraClearFlags flags) {
  int i = static_cast<int>(flags);
  j = i >= 0 && i < CLEAR_FLAG_COUNT ? nlohmann::json(CLEAR_FLAG_NAMES[i]) : nlohmann::json(i);
}

// An integer outside 0..3 and an unknown name both fall through to the throw, leaving flags
// unchanged.
void from_json(const nlohmann::json& j, CameraClearFlags& flags) {
  if (j.is_number_integer()) {
    int i = j.get<int>();
    if (i >= 0 && i < CLEAR_FLAG_COUNT) {
      flags = static_cast<CameraClearFlags>(i);
      return;
    }
  } else if (j.is_string()) {
    for (int i = 0; i < CLEAR_FLAG_COUNT; ++i)
      if (j.get_ref<const std::string&>() == CLEAR_FLAG_NAMES[i]) {
        flags = static_cast<CameraClearFlags>(i);
        return;
      }
  }
  throw nlohmann::json::type_error::create(302, "not a known clear flag: " + j.dump(), &j);
}

Camera* Camera::Main() {
  auto cameras = Live();
  for (Camera* c : cameras)
    if (c->GetGameObject()->CompareTag("MainCamera")) return c;
  // The fallback is the camera enabled earliest, whatever its depth.
  return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::AllCameras() {
  auto cameras = Live();
  // Stable, so cameras of equal depth keep the order in which they were enabled.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cameras;
}

void Camera::OnEnable() {
  auto& registry = Registry();
  // The search keeps a camera from being listed, and so returned by AllCameras, twice.
  if (std::find(registry.begin(), registry.end(), Ref<Camera>(this)) == registry.end()) registry.push_back(this);
}

void Camera::OnDisable() {
  std::erase_if(Registry(), [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

Vec4 Camera::PixelRect() const {
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  // A rect of {0.5, 0, 0.5, 1} on a 1080x2340 screen gives {540, 0, 540, 2340}.
  return {rect.x * w, rect.y * h, rect.z * w, rect.w * h};
}

float Camera::Aspect() const {
  Vec4 px = PixelRect();
  // An empty viewport counts as square, which avoids a division by zero.
  return px.w > 0 && px.z > 0 ? px.z / px.w : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
  const Transform* t = GetTransform();
  return t ? render::ViewMatrix(t->Position(), t->Rotation()) : Mat4(1.0f);
}

Mat4 Camera::ProjectionMatrix() const {
  return render::PerspectiveGL(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Mat4 Camera::ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  Vec4 px = PixelRect();
  // The projection knows just the viewport's size; its corner is added afterwards, and
  // ScreenToWorldPoint subtracts it first.
  Vec3 p = render::ProjectToScreen(ViewProjection(), world, px.z, px.w);
  return {p.x + px.x, p.y + px.y, p.z};
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  return render::ProjectToScreen(ViewProjection(), world, 1.0f, 1.0f);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  Vec4 px = PixelRect();
  float ndcX = px.z > 0 ? (screen.x - px.x) / px.z * 2 - 1 : 0;
  float ndcY = px.w > 0 ? (screen.y - px.y) / px.w * 2 - 1 : 0;
  // Half the view's height one unit ahead. With a field of view of 60 degrees it is tan(30°),
  // about 0.577, so the top edge of the viewport at screen.z = 10 lies 5.77 above the centre line.
  float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
  Vec3 local(ndcX * halfHeight * Aspect() * screen.z, ndcY * halfHeight * screen.z, screen.z);
  const Transform* t = GetTransform();
  return t ? t->Position() + t->Rotation() * local : local;
}

Camera::Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  Vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  // A second point on the same line of sight, one unit deeper, gives the direction. Away from the
  // centre the two are more than one unit apart, hence the normalize.
  Vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace engine
