#pragma once
// A simple particle emitter. Particles are simulated headless too, in the component's
// Update, one step per frame with the frame's time: the ones alive age, fall by their gravity
// and move; then the system emits by its rate and bursts. Every random draw comes from
// eng::Random, so a seeded run replays exactly.
//
// Emission leaves along the shape's local up direction (turned by the object's rotation and
// mirrored by a negative x scale).
#include <functional>
#include <vector>

#include "engine/core/field_reader.h"
#include "engine/core/runtime_only.h"
#include "engine/render/renderer.h"

namespace eng {

enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleShapeType { Cone, Circle, Edge, Point };

// A constant, or a value drawn uniformly between two constants for each particle.
struct MinMaxValue {
  float min = 0, max = 0;
  MinMaxValue() = default;
  MinMaxValue(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally as a number
  MinMaxValue(float lo, float hi) : min(lo), max(hi) {}
  float Sample() const;
  bool constant() const { return min == max; }
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 10;
};


class ParticleSystem : public Renderer {
 public:
  ENG_COMPONENT(ParticleSystem)

  static constexpr float kGravity = 9.81f;

  struct MainModule {
    float duration = 5;
    bool loop = true;
    float startDelay = 0;
    MinMaxValue startLifetime{5};
    MinMaxValue startSpeed{5};
    MinMaxValue startSize{1};
    Color startColor = Color::white();
    // Multiplies a downward pull of kGravity.
    float gravityModifier = 0;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    int maxParticles = 1000;
    bool playOnAwake = true;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    bool useUnscaledTime = false;
    float simulationSpeed = 1;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
  };
  struct ShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float angle = 25;  // degrees either side of up (cone)
    float radius = 1;
  };
  struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float startLifetime = 0;
    float remainingLifetime = 0;
    float size = 1;
    Color color = Color::white();
    float age() const { return startLifetime - remainingLifetime; }
  };

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  const EmissionModule& emission() const { return emission_; }
  ShapeModule& shape() { return shape_; }
  const ShapeModule& shape() const { return shape_; }

  // Starts (or resumes when paused); a playing system goes on as it is.
  void Play(bool withChildren = true);
  // Ends emission; the particles alive finish their lives unless cleared.
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  // Freezes emission and particles.
  void Pause(bool withChildren = true);
  // Removes every particle.
  void Clear(bool withChildren = true);
  // Emits now, whatever the state; up to maxParticles.
  void Emit(int count);

  // Played and not yet finished: stays true after a non-looping duration until the last
  // particle dies.
  bool isPlaying() const { return sim_.value.state == State::Playing; }
  bool isEmitting() const { return sim_.value.state == State::Playing && sim_.value.emitting; }
  bool isPaused() const { return sim_.value.state == State::Paused; }
  bool isStopped() const { return sim_.value.state == State::Stopped; }
  // Emitting or with particles alive.
  bool IsAlive() const { return isEmitting() || !sim_.value.particles.empty(); }
  int particleCount() const { return static_cast<int>(sim_.value.particles.size()); }
  const std::vector<Particle>& particles() const { return sim_.value.particles; }
  Vector3 ParticleWorldPosition(const Particle& p) const;
  // Seconds into the current cycle.
  float time() const { return static_cast<float>(sim_.value.time); }

  // Called when stopAction is Callback and the system has finished.
  std::function<void()> onStopped;

  // One simulation step of dt seconds (Update calls it with the frame's time).
  void Simulate(float dt);

  Bounds bounds() const override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void ReadFields(FieldReader& r) override;

 private:
  enum class State { Stopped, Playing, Paused };
  struct Sim {
    std::vector<Particle> particles;
    State state = State::Stopped;
    bool emitting = false;
    bool played = false;  // the stop action is due once this run ends
    double time = 0;
    float delayLeft = 0;
    double rateCarry = 0;
  };

  std::vector<ParticleSystem*> Targets(bool withChildren);
  void PlaySelf();
  void EmitOne();
  void EmitOverTime(float dt);
  void FinishIfDone();

  MainModule main_;
  EmissionModule emission_;
  ShapeModule shape_;
  FreshOnCopy<Sim> sim_;
};

}  // namespace eng
