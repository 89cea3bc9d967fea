// Clip evaluation: linear keyframes, events fired as playback time crosses them.
#include "engine/render/Animation.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

// Plays keyframed clips on an object's transform and alpha, and steps through sprite frames for
// named states. For clips, FromJson builds the key lists, Play picks a clip and fixes the base
// position, and Update advances the time, applies the sampled pose and then sends events to the
// object's components. At the end of a clip that does not loop, Update goes to rest until Play
// wakes it. The Animator is separate: its state name and state time alone decide which sprite
// ShowFrame puts on the renderer.
std::vector<AnimationClip::Key> ReadKeys(const Settings& s, const char* key, int dims) {
    std::vector<AnimationClip::Key> out;
    auto it = s.find(key);
    if (it == s.end() || !it->is_array()) return out;
    for (const auto& k : *it) {
        // An entry is the time followed by dims values, so a scale key needs three numbers and an
        // alpha key two. Shorter entries are skipped and the rest are still read.
        if (!k.is_array() || static_cast<int>(k.size()) < 1 + dims) continue;
        AnimationClip::Key key{};
        key.time = k[0].get<float>();
        key.x = k[1].get<float>();
        key.y = dims > 1 ? k[2].get<float>() : 0.0f;
        out.push_back(key);
    }
    return out;
}

AnimationClip::Key Sample(const std::vector<AnimationClip::Key>& keys, float t) {
    // The list must not be empty, which callers check first. Times outside the keys hold the first
    // or last value.
    if (keys.size() == 1 || t <= keys.front().time) return keys.front();
    if (t >= keys.back().time) return keys.back();
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after t ends the segment, which relies on keys in ascending time.
        // With x going from 1.0 at 0 to 1.2 at 0.5, t = 0.25 gives u = 0.5 and x = 1.1.
        if (t <= keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
            return {t, a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
        }
    }
    return keys.back();
}

}  // namespace

AnimationClip AnimationClip::FromJson(const Settings& s) {
    AnimationClip c;
    c.name = ReadString(s, "name", "clip");
    c.length = ReadFloat(s, "length", 1.0f);
    c.loop = ReadBool(s, "loop", false);
    c.scale = ReadKeys(s, "scale", 2);
    c.position = ReadKeys(s, "position", 2);
    c.alpha = ReadKeys(s, "alpha", 1);
    if (auto it = s.find("events"); it != s.end() && it->is_array())
        for (const auto& e : *it) c.events.push_back({ReadFloat(e, "time", 0.0f), ReadString(e, "function")});
    return c;
}

void Animation::Configure(const Settings& s) {
    if (auto it = s.find("clips"); it != s.end() && it->is_array()) {
        // Cleared only when the settings bring a list, so settings without one keep the present
        // clips.
        clips.clear();
        for (const auto& c : *it) clips.push_back(AnimationClip::FromJson(c));
    }
    defaultClip = ReadInt(s, "defaultClip", defaultClip);
    playAutomatically = ReadBool(s, "playAutomatically", playAutomatically);
}

void Animation::Awake() {
    if (playAutomatically) Play();
}

// The pointer leads into the clips vector, so it must not be kept across a change to that list;
// Configure replaces it.
AnimationClip* Animation::clip() {
    if (defaultClip < 0 || defaultClip >= static_cast<int>(clips.size())) return nullptr;
    return &clips[static_cast<std::size_t>(defaultClip)];
}

AnimationClip* Animation::GetClip(const std::string& name) {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animation::Play() {
    if (!clip()) return false;
    // A clip that has played to its end starts again from the beginning.
    if (!playing_ && speed >= 0.0f && time >= clip()->length) time = 0.0f;
    // Remembered apart from defaultClip, so changing the default during playback does not switch
    // clips until the next Play.
    playingClip_ = defaultClip;
    playing_ = true;
    // Without this the update walk would go on passing the component by after a Stop or a finished
    // clip.
    SetUpdateResting(false);
    basePosition_ = transform()->localPosition();
    if (!clip()->position.empty()) {
        auto k = Sample(clip()->position, time);
        // Position keys are offsets from a base, chosen so that starting does not move the object:
        // at x 50 with a key of 10 the base is 40, and Apply puts it back at 50.
        basePosition_ = basePosition_ - Vector3{k.x, k.y, 0};
    }
    Apply(*clip(), time);
    return true;
}

bool Animation::Play(const std::string& name) {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) {
            defaultClip = static_cast<int>(i);
            time = 0.0f;
            return Play();
        }
    return false;
}

void Animation::Stop() {
    playing_ = false;
    SetUpdateResting(true);  // a stopped animation's Update returns at once
    time = 0.0f;
}

void Animation::Apply(const AnimationClip& c, float t) {
    Transform* tr = transform();
    if (!c.scale.empty()) {
        auto k = Sample(c.scale, t);
        tr->SetLocalScale({k.x, k.y, 1.0f});
    }
    if (!c.position.empty()) {
        auto k = Sample(c.position, t);
        tr->SetLocalPosition(basePosition_ + Vector3{k.x, k.y, 0.0f});
    }
    if (!c.alpha.empty()) {
        float a = Sample(c.alpha, t).x;
        // A canvas group takes the alpha when there is one; the sprite's own colour is touched
        // only without it.
        if (auto* g = GetComponent<CanvasGroup>()) g->alpha = a;
        else if (auto* sr = GetComponent<SpriteRenderer>()) sr->color.a = a;
    }
}

void Animation::Update() {
    if (!playing_) {
        SetUpdateResting(true);  // until Play
        return;
    }
    // The clip list may have been replaced with a shorter one since Play, so the index is checked
    // again.
    if (playingClip_ < 0 || playingClip_ >= static_cast<int>(clips.size())) return;
    AnimationClip& c = clips[static_cast<std::size_t>(playingClip_)];
    float before = time;
    time += Time::deltaTime() * speed;
    bool ended = false;
    if (speed >= 0.0f && time >= c.length) {
        // Keeps the overshoot so a loop does not lose time: length 1 and time 1.25 go on at 0.25.
        // A looping clip of zero length ends instead, as fmod by zero would give NaN.
        if (c.loop && c.length > 0.0f) time = std::fmod(time, c.length);
        else { time = c.length; ended = true; }
    } else if (speed < 0.0f && time <= 0.0f) {
        if (c.loop && c.length > 0.0f) time += c.length;
        else { time = 0.0f; ended = true; }
    }
    // The pose is applied before the events go out, so their receivers see the object already
    // moved.
    Apply(c, time);
    float lo = std::min(before, time), hi = std::max(before, time);
    for (const auto& e : c.events) {
        // The range leaves out its lower end, so an event at time 0 needs the second test to fire
        // on the frame that leaves 0.
        bool crossed = (e.time > lo && e.time <= hi) || (before == 0.0f && e.time == 0.0f && speed >= 0.0f);
        if (!crossed || e.function.empty()) continue;
        for (auto& comp : gameObject()->components()) comp->OnAnimationEvent(e.function);
    }
    if (ended) {
        playing_ = false;
        SetUpdateResting(true);
    }
}

void Animator::SetFloat(const std::string& name, float v) {
    for (auto& f : floats_)
        if (f.first == name) { f.second = v; return; }
    floats_.emplace_back(name, v);
}

float Animator::GetFloat(const std::string& name) const {
    for (const auto& f : floats_)
        if (f.first == name) return f.second;
    return 0.0f;
}

void Animator::Play(const std::string& state) {
    currentState = state;
    stateTime = 0.0f;
    // Shown at once, so the new state's first frame does not wait for the next Update.
    ShowFrame();
}

const Animator::State* Animator::FindState(const std::string& name) const {
    for (const auto& st : states)
        if (st.name == name) return &st;
    return nullptr;
}

void Animator::Configure(const Settings& s) {
    currentState = ReadString(s, "state", currentState);
    speed = ReadFloat(s, "speed", speed);
    if (auto it = s.find("states"); it != s.end() && it->is_array()) {
        states.clear();
        for (const auto& entry : *it) {
            State st;
            st.name = ReadString(entry, "name", "Default");
            st.framesPerSecond = ReadFloat(entry, "framesPerSecond", st.framesPerSecond);
            st.loop = ReadBool(entry, "loop", st.loop);
            // Entries that are not strings or whose sprite does not load are left out, so frame
            // numbers count only the loaded sprites.
            if (auto f = entry.find("frames"); f != entry.end() && f->is_array())
                for (const auto& path : *f)
                    if (path.is_string())
                        if (const Sprite* sp = Resources::LoadSprite(path.get<std::string>())) st.frames.push_back(sp);
            states.push_back(std::move(st));
        }
    }
}

void Animator::Update() {
    stateTime += Time::deltaTime() * speed;
    ShowFrame();
}

void Animator::ShowFrame() {
    const State* st = FindState(currentState);
    if (!st || st->frames.empty()) return;
    auto* sr = GetComponent<SpriteRenderer>();
    if (!sr) return;
    const int n = static_cast<int>(st->frames.size());
    // At 12 frames per second, 0.5 seconds gives frame 6; with four frames a looping state shows 6
    // % 4 = 2, any other stays on 3. A negative time, possible with a negative speed, counts as 0
    // and keeps the index in range.
    int i = static_cast<int>(std::max(0.0f, stateTime) * st->framesPerSecond);
    i = st->loop ? i % n : std::min(i, n - 1);
    sr->sprite = st->frames[static_cast<std::size_t>(i)];
}

}  // namespace engine
