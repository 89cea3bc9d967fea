// Named keyframe clips (scale, position, alpha) played on the object, with events at set times.
#pragma once

#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/render/Renderer.h"

namespace engine {

struct AnimationClip {
    struct Key {
        float time = 0.0f;
        float x = 0.0f, y = 0.0f;  ///< y unused for alpha
    };
    struct Event {
        float time = 0.0f;
        std::string function;
    };
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<Key> scale;     ///< local scale x, y
    std::vector<Key> position;  ///< offset from the local position at play start
    std::vector<Key> alpha;     ///< sprite/canvas-group alpha
    std::vector<Event> events;

    static AnimationClip FromJson(const Settings& s);
};

class Animation : public Component {
    ENGINE_COMPONENT("Animation")
public:
    std::vector<AnimationClip> clips;
    int defaultClip = 0;        ///< index into clips
    bool playAutomatically = false;

    /// Default clip, or none.
    AnimationClip* clip();
    AnimationClip* GetClip(const std::string& name);
    /// Plays the default clip from its current time at its current speed.
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return playing_; }
    float speed = 1.0f;         ///< playback speed of the playing state (negative runs backwards)
    float time = 0.0f;          ///< playback time of the playing state

    void Configure(const Settings& s) override;
    void Awake() override;
    void Update() override;

private:
    void Apply(const AnimationClip& c, float t);
    int playingClip_ = -1;
    bool playing_ = false;
    Vector3 basePosition_{};
};

/// States and float parameters of an animated character (the monster). A state may carry picture
/// frames, which the sprite renderer on the same object shows in turn while the state plays.
class Animator : public Component {
    ENGINE_COMPONENT("Animator")
public:
    struct State {
        std::string name;
        std::vector<const Sprite*> frames;
        float framesPerSecond = 8.0f;
        bool loop = true;  ///< otherwise the last frame holds
    };

    std::string currentState = "Default";
    float speed = 1.0f;
    float stateTime = 0.0f;  ///< seconds in the current state
    std::vector<State> states;

    void Play(const std::string& state);
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    /// The state of that name, or none.
    const State* FindState(const std::string& name) const;
    void Configure(const Settings& s) override;
    void Start() override { ShowFrame(); }
    void Update() override;

private:
    void ShowFrame();
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
