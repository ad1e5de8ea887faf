// A particle effect simulated on the CPU: emission over time and in bursts
// from a point, sphere or cone, for a duration that may loop; drawn as billboards.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

// One live particle, in the system's simulation space.
struct Particle {
  Vec3 position{0, 0, 0};
  Vec3 velocity{0, 0, 0};
  Color color;
  float size = 1;
  float age = 0;       // seconds since it was emitted
  float lifetime = 1;  // it dies when age reaches this
};

// What the renderer draws for one particle: world position, size, colour.
struct ParticleBillboard {
  Vec3 position;
  float size;
  Color color;
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 1;
  bool operator==(const ParticleBurst&) const = default;
};

enum class ParticleShape { Point, Sphere, Cone };
enum class SimulationSpace { Local, World };

void to_json(nlohmann::json& j, const ParticleBurst& b);
void from_json(const nlohmann::json& j, ParticleBurst& b);
NLOHMANN_JSON_SERIALIZE_ENUM(ParticleShape, {{ParticleShape::Point, "point"},
                                             {ParticleShape::Sphere, "sphere"},
                                             {ParticleShape::Cone, "cone"}})
NLOHMANN_JSON_SERIALIZE_ENUM(SimulationSpace, {{SimulationSpace::Local, "local"}, {SimulationSpace::World, "world"}})

// The system steps in LateUpdate by the game time that passed since the last
// step (or since Play), so a system played at time T has run exactly Now - T.
// A non-looping system emits for `duration` seconds; its last particle, emitted
// at the end, lives `startLifetime` more: it is alive until duration + startLifetime.
// Deactivating the object stops the system and clears its particles. While
// nothing draws the scene the system is not stepped; the next drawn frame
// steps it by all the time that passed.
class ParticleSystem : public Component {
 public:
  COMPONENT_TYPE();
  ~ParticleSystem() override;

  float duration = 5;        // seconds of one emission cycle
  bool loop = true;
  float startLifetime = 5;   // seconds each particle lives
  float startSpeed = 5;      // units per second along the shape's direction
  float startSize = 1;
  Color startColor = Color::White();
  float rateOverTime = 10;   // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 1;     // sphere and cone
  float shapeAngle = 25;     // cone half-angle in degrees, around the local +z axis
  float gravityModifier = 0; // times 9.81 downwards
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool playOnAwake = true;   // plays when the object becomes active
  int maxParticles = 1000;
  std::string material;      // what the renderer draws each particle with ("" for its default)

  // Starts from the beginning of a cycle, unless already playing. With
  // children, every active particle system below this object plays too.
  void Play(bool withChildren = true);
  // Ends emission; live particles run out their lifetime.
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);  // removes the live particles
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  // Emitting or holding live particles (itself or, with children, any below it).
  bool IsAlive(bool withChildren = true) const;
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  float PlaybackTime() const { return static_cast<float>(time_); }  // seconds into the current cycle

  // The live particles in simulation space, and their world placement.
  const std::vector<Particle>& Particles() const { return particles_; }
  Vec3 WorldPosition(const Particle& p) const;
  void AppendBillboards(std::vector<ParticleBillboard>& out) const;

  // Moves the system by dt seconds; the frame loop does this in LateUpdate.
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  std::vector<ParticleSystem*> Family(bool withChildren) const;  // this one first
  void StepWithinCycle(double dt);
  void Age(float dt);
  void EmitOver(double from, double to);
  void Emit(int count, float age);
  Particle Spawn() const;
  Vec3 Gravity() const;

  std::vector<Particle> particles_;
  std::vector<bool> burstDone_;
  double time_ = 0;      // seconds into the cycle
  double lastStep_ = 0;  // game time of the last step
  bool playing_ = false;
  bool emitting_ = false;
  int drawnSlot_ = -1;  // in the renderer's list of enabled particle systems
};

}  // namespace engine
