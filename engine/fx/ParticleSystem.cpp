#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/DrawnList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine {

REGISTER_COMPONENT(ParticleSystem, Field("duration", &ParticleSystem::duration), Field("loop", &ParticleSystem::loop),
                   Field("startLifetime", &ParticleSystem::startLifetime),
                   Field("startSpeed", &ParticleSystem::startSpeed), Field("startSize", &ParticleSystem::startSize),
                   Field("startColor", &ParticleSystem::startColor),
                   Field("rateOverTime", &ParticleSystem::rateOverTime), Field("bursts", &ParticleSystem::bursts),
                   Field("shape", &ParticleSystem::shape), Field("shapeRadius", &ParticleSystem::shapeRadius),
                   Field("shapeAngle", &ParticleSystem::shapeAngle),
                   Field("gravityModifier", &ParticleSystem::gravityModifier),
                   Field("simulationSpace", &ParticleSystem::simulationSpace),
                   Field("playOnAwake", &ParticleSystem::playOnAwake),
                   Field("maxParticles", &ParticleSystem::maxParticles), Field("material", &ParticleSystem::material));

namespace {

constexpr float GRAVITY = 9.81f;
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

// Drawing the height z and the angle phi evenly covers the unit sphere evenly, where two even
// angles would crowd the poles.
Vec3 RandomDirection() {
  float z = Random::EffectRange(-1.0f, 1.0f);
  float phi = TWO_PI * Random::EffectValue();
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// Exact under constant gravity, so the frame rate does not change the arc.
void Fly(Particle& p, const Vec3& gravity, float dt) {
  // Position goes first because it needs the velocity from the start of the step. From rest under
  // 9.81, one step of 1 s falls 4.905, and two of 0.5 s fall 1.22625 + 3.67875, the same 4.905.
  p.position += p.velocity * dt + gravity * (0.5f * dt * dt);
  p.velocity += gravity * dt;
}

}  // namespace

void to_json(nlohmann::json& j, const ParticleBurst& b) { j = {{"time", b.time}, {"count", b.count}}; }

void from_json(const nlohmann::json& j, ParticleBurst& b) {
  b.time = j.value("time", 0.0f);
  b.count = j.value("count", 1);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren)) {
    // A system whose emission has ended while particles still fly does restart, and keeps those
    // particles.
    if (s->playing_ && s->emitting_) continue;
    s->playing_ = s->emitting_ = true;
    s->time_ = 0;
    s->lastStep_ = Time::Now();
    s->burstDone_.assign(s->bursts.size(), false);
  }
}

void ParticleSystem::Stop(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren)) s->playing_ = s->emitting_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren)) s->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  for (const ParticleSystem* s : Family(withChildren))
    if (s->emitting_ || !s->particles_.empty()) return true;
  return false;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (simulationSpace == SimulationSpace::World || !GetTransform()) return p.position;
  return GetTransform()->TransformPoint(p.position);
}

void ParticleSystem::AppendBillboards(std::vector<ParticleBillboard>& out) const {
  for (const Particle& p : particles_) out.push_back({WorldPosition(p), p.size, p.color});
}

ParticleSystem::~ParticleSystem() { DrawnList<ParticleSystem>::Leave(drawnSlot_); }

void ParticleSystem::OnEnable() {
  DrawnList<ParticleSystem>::Join(this, drawnSlot_);
  lastStep_ = Time::Now();
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  DrawnList<ParticleSystem>::Leave(drawnSlot_);
  Stop(false);
  Clear(false);
}

// Unseen particles are not moved: the first step drawn again runs the whole
// time since the last one, which emits and ages them as if it had been stepped.
void ParticleSystem::LateUpdate() {
  // Returns before lastStep_ moves, which is what lets undrawn time add up into the next dt.
  if (!World::Get().Drawing()) return;
  double now = Time::Now();
  float dt = static_cast<float>(now - lastStep_);
  lastStep_ = now;
  Simulate(dt);
}

// A step that crosses the end of a cycle runs in pieces, one per cycle, so
// what an earlier cycle emitted ages by the rest of the step too.
void ParticleSystem::Simulate(float dt) {
  double left = std::max(dt, 0.0f);
  // With duration 5 and time_ 4.9, a looping step of 0.3 runs 0.1 to the cycle's end, then 0.2
  // from time_ 0. A duration of 0 would take nothing off left and loop for ever, hence the
  // duration > 0 test.
  while (emitting_ && duration > 0 && time_ + left >= duration) {
    const double part = duration - time_;
    StepWithinCycle(part);
    left -= part;
    if (!loop) break;
    time_ = 0;
    burstDone_.assign(bursts.size(), false);
  }
  StepWithinCycle(left);
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::StepWithinCycle(double dt) {
  // Ageing comes before emission because Emit adds particles already aged to the end of the step;
  // the other order would age them twice.
  Age(static_cast<float>(dt));
  if (!emitting_) return;
  double end = time_ + dt;
  if (!loop) end = std::min(end, static_cast<double>(duration));
  EmitOver(time_, end);
  time_ = end;
  if (!loop && time_ >= duration) emitting_ = false;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
  std::vector<ParticleSystem*> family{const_cast<ParticleSystem*>(this)};
  if (!withChildren || !GetGameObject()) return family;
  for (ParticleSystem* s : GetGameObject()->GetComponentsInChildren<ParticleSystem>())
    if (s != this) family.push_back(s);
  return family;
}

void ParticleSystem::Age(float dt) {
  Vec3 g = Gravity();
  for (Particle& p : particles_) {
    p.age += dt;
    Fly(p, g, dt);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

// The k-th particle of a cycle is emitted at k / rate seconds; each one is
// aged by the time between that moment and `to`.
void ParticleSystem::EmitOver(double from, double to) {
  if (rateOverTime > 0) {
    auto first = static_cast<long long>(std::floor(from * rateOverTime));
    auto last = static_cast<long long>(std::floor(to * rateOverTime));
    // The range is open at from and closed at to, so adjoining steps neither repeat nor miss a
    // particle. At rate 10, from 0 to 0.25 gives first 0 and last 2: k = 1 gets age 0.15 and k = 2
    // gets 0.05.
    for (long long k = first + 1; k <= last; ++k) Emit(1, static_cast<float>(to - k / double(rateOverTime)));
  }
  // bursts may have changed size since Play; added entries count as not yet fired.
  burstDone_.resize(bursts.size(), false);
  for (size_t i = 0; i < bursts.size(); ++i) {
    if (burstDone_[i] || bursts[i].time > to) continue;
    burstDone_[i] = true;
    // A burst whose time had already passed, such as one added mid-cycle, counts as fired at from,
    // so its age never exceeds the step.
    Emit(bursts[i].count, static_cast<float>(to - std::max(static_cast<double>(bursts[i].time), from)));
  }
}

void ParticleSystem::Emit(int count, float age) {
  if (age >= startLifetime) return;
  // An emitter shrunk to nothing (a part of the character not grown yet) emits
  // nothing; what it emitted before lives on.
  if (std::fabs(GetTransform()->LossyScale().x) < 1e-3f) return;
  Vec3 g = Gravity();
  for (int i = 0; i < count && ParticleCount() < maxParticles; ++i) {
    Particle p = Spawn();
    Fly(p, g, age);
    p.age = age;
    particles_.push_back(p);
  }
}

Particle ParticleSystem::Spawn() const {
  Vec3 position{0, 0, 0};
  Vec3 direction{0, 0, 1};
  switch (shape) {
    case ParticleShape::Point:
      direction = RandomDirection();
      break;
    case ParticleShape::Sphere:
      direction = RandomDirection();
      position = direction * (shapeRadius * Random::EffectValue());
      break;
    case ParticleShape::Cone: {
      // Further out on the base disc, further tilted: the cone opens by shapeAngle at its rim.
      float reach = std::sqrt(Random::EffectValue());
      float phi = TWO_PI * Random::EffectValue();
      // The square root spreads points evenly over the disc's area. A draw of 0.25 gives reach
      // 0.5: with shapeRadius 1 and shapeAngle 25 the particle starts 0.5 from the axis, tilted
      // 12.5 degrees.
      float tilt = glm::radians(shapeAngle) * reach;
      position = Vec3(std::cos(phi), std::sin(phi), 0) * (shapeRadius * reach);
      direction = {std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt)};
      break;
    }
  }
  Particle p;
  p.position = position;
  p.velocity = direction * startSpeed;
  // A world-space particle takes the transform once, at birth, so it stays behind when the object
  // moves; a local one follows through WorldPosition.
  if (simulationSpace == SimulationSpace::World && GetTransform()) {
    p.position = GetTransform()->TransformPoint(position);
    p.velocity = GetTransform()->TransformDirection(direction) * startSpeed;
  }
  p.color = startColor;
  p.size = startSize;
  p.lifetime = startLifetime;
  return p;
}

// Gravity pulls down the world; a local system feels it in its own axes.
Vec3 ParticleSystem::Gravity() const {
  Vec3 g{0, -GRAVITY * gravityModifier, 0};
  // If the object is turned so that its local x points up, gravity comes out along local -x.
  if (simulationSpace == SimulationSpace::Local && GetTransform()) return glm::inverse(GetTransform()->Rotation()) * g;
  return g;
}

}  // namespace engine
