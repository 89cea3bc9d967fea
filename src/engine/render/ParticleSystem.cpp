// Particles move on the frame clock; random directions come from the seeded source.
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/Instantiate.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace engine {

// Runs a sprite particle emitter: settings fill the fields, Play launches a burst, and Update ages
// the live particles, removes the expired ones and adds new ones at emissionRate until the
// duration ends. Play, Stop, Clear, Emit and Update all finish through Rest, which lets updates
// rest only once emission has stopped and the list is empty, so new code that changes playing_ or
// particles_ must call it too.
void ParticleSystem::Configure(const Settings& s) {
    ConfigureRenderer(s);
    duration = ReadFloat(s, "duration", duration);
    loop = ReadBool(s, "loop", loop);
    playOnAwake = ReadBool(s, "playOnAwake", playOnAwake);
    burstCount = ReadInt(s, "burstCount", burstCount);
    emissionRate = ReadFloat(s, "emissionRate", emissionRate);
    startLifetime = ReadFloat(s, "startLifetime", startLifetime);
    startSpeed = ReadFloat(s, "startSpeed", startSpeed);
    startSize = ReadFloat(s, "startSize", startSize);
    gravity = ReadFloat(s, "gravity", gravity);
    startColor = ReadColor(s, "startColor", startColor);
    endColor = ReadColor(s, "endColor", endColor);
    if (s.contains("sprite")) sprite = Resources::LoadSprite(ReadString(s, "sprite"));
    randomRotation = ReadBool(s, "randomRotation", randomRotation);
    randomSize = ReadBool(s, "randomSize", randomSize);
    if (auto it = s.find("frames"); it != s.end() && it->is_array()) {
        // The array replaces the earlier frames, and entries that don't load are skipped; if none
        // remain, SpriteOf falls back to sprite.
        frames.clear();
        for (const auto& path : *it)
            if (path.is_string())
                if (const Sprite* sp = Resources::LoadSprite(path.get<std::string>())) frames.push_back(sp);
    }
}

// Spreads the frames evenly over the particle's life: with 4 frames, half the life gives index 2.
// At full age the product is 4, which the clamp brings back to 3.
const Sprite* ParticleSystem::SpriteOf(const Particle& p) const {
    if (frames.empty()) return sprite;
    const float f = p.life > 0.0f ? p.age / p.life : 1.0f;
    const int n = static_cast<int>(frames.size());
    return frames[static_cast<std::size_t>(std::clamp(static_cast<int>(f * static_cast<float>(n)), 0, n - 1))];
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

// Particles still alive are kept, so playing again adds a second burst to them.
void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
    emitCarry_ = 0.0f;
    Emit(burstCount);
    Rest();
}

// Ends emission only; live particles go on ageing in Update until they expire.
void ParticleSystem::Stop() {
    playing_ = false;
    Rest();
}

void ParticleSystem::Clear() {
    particles_.clear();
    Rest();
}

// Stopped with no particles left, Update has nothing to do.
void ParticleSystem::Rest() { SetUpdateResting(!playing_ && particles_.empty()); }

void ParticleSystem::Emit(int count) {
    Vector3 origin = transform()->position();
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = origin;
        Vector2 dir = Random::insideUnitCircle();
        p.velocity = Vector3{dir.x, dir.y, 0.0f} * startSpeed;
        p.life = startLifetime * Random::Range(0.7f, 1.0f);
        p.size = randomSize ? startSize * Random::Range(0.6f, 1.2f) : startSize;
        p.rotation = randomRotation ? Random::Range(0.0f, 360.0f) : 0.0f;
        p.color = startColor;
        particles_.push_back(p);
    }
    Rest();
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    // Where a particle is and its colour are only ever drawn; its age decides when it goes.
    if (drawing()) {
        for (auto& p : particles_) {
            p.age += dt;
            p.velocity.y -= gravity * dt;
            p.position += p.velocity * dt;
            p.color = Color::Lerp(startColor, endColor, p.life > 0 ? p.age / p.life : 1.0f);
        }
    } else {
        // Ageing must go on undrawn, or the particles would never expire and Rest could not stop
        // the updates.
        for (auto& p : particles_) p.age += dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    if (!playing_) {
        Rest();
        return;
    }
    elapsed_ += dt;
    if (emissionRate > 0.0f) {
        emitCarry_ += emissionRate * dt;
        int n = static_cast<int>(emitCarry_);
        // The fraction is kept for later frames: at 10 per second and 0.016 s frames, 0.16 gathers
        // each time, and the seventh frame reaches 1.12, emits one and keeps 0.12.
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    if (elapsed_ >= duration) {
        // Looping restarts the clock without firing burstCount again.
        if (loop) elapsed_ = 0.0f;
        else playing_ = false;
    }
    Rest();
}

}  // namespace engine
