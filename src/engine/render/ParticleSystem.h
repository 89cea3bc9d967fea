// A burst of particles: play, stop, whether it is playing, and its duration.
#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/Sprite.h"

namespace engine {

class ParticleSystem : public Renderer {
    ENGINE_COMPONENT("ParticleSystem")

public:
    DrawRole drawRole() const override { return DrawRole::Particles; }
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float life = 1.0f;
        float size = 0.1f;
        float rotation = 0.0f;
        Color color = Color::White();
    };

    float duration = 1.0f;       ///< seconds of emission
    bool loop = false;
    bool playOnAwake = false;
    int burstCount = 12;         ///< particles emitted when it starts
    float emissionRate = 0.0f;   ///< particles per second while emitting
    float startLifetime = 0.8f;
    float startSpeed = 2.0f;
    float startSize = 0.15f;
    float gravity = 0.0f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    const Sprite* sprite = nullptr;  ///< none: round dots
    std::vector<const Sprite*> frames;  ///< when set, each particle shows them in turn over its life
    bool randomRotation = true;      ///< off: every particle stands upright
    bool randomSize = true;          ///< off: every particle has exactly startSize

    /// The picture a particle shows now: its frame, or the one sprite.
    const Sprite* SpriteOf(const Particle& p) const;

    void Play();
    void Stop();
    void Clear();
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Configure(const Settings& s) override;
    void Awake() override;
    void Update() override;

private:
    void Emit(int count);
    void Rest();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0.0f;
    float emitCarry_ = 0.0f;
};

}  // namespace engine
