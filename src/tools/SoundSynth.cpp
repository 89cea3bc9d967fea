// The clip recipes. Effects are rendered at 44100 Hz (coin partials reach past 10 kHz), music at
// 22050 Hz to keep the files small. Music is rendered into a ring the length of the loop, so note
// tails and echoes that run past the end come back in at the start and the loop has no seam.
#include "tools/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;

using Buffer = std::vector<double>;

/// xorshift64*: a small fixed-seed noise source, so a clip's noise never depends on the game's random stream.
class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ULL) {}
    /// Uniform in [-1, 1).
    double Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        uint64_t r = state_ * 2685821657736338717ULL;
        return static_cast<double>(r >> 11) / 4503599627370496.0 - 1.0;  // 2^52
    }

private:
    uint64_t state_;
};

double Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

/// Topology-preserving state-variable filter (stable at any cutoff below Nyquist).
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out Process(double x, double cutoff, double q, double rate) {
        cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
        const double g = std::tan(kPi * cutoff / rate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1, x - k * v1 - v2};
    }

private:
    double ic1_ = 0.0, ic2_ = 0.0;
};

/// One period of a harmonic mix, read with linear interpolation.
class Wavetable {
public:
    explicit Wavetable(std::vector<double> harmonics) : table_(kSize) {
        double peak = 0.0;
        for (int i = 0; i < kSize; ++i) {
            double v = 0.0;
            for (size_t h = 0; h < harmonics.size(); ++h)
                v += harmonics[h] * std::sin(2.0 * kPi * static_cast<double>(h + 1) * i / kSize);
            table_[i] = v;
            peak = std::max(peak, std::fabs(v));
        }
        if (peak > 0.0)
            for (double& v : table_) v /= peak;
    }
    double At(double phase) const {
        double p = (phase - std::floor(phase)) * kSize;
        int i = static_cast<int>(p);
        double f = p - i;
        return table_[i & (kSize - 1)] * (1.0 - f) + table_[(i + 1) & (kSize - 1)] * f;
    }

private:
    static constexpr int kSize = 2048;
    std::vector<double> table_;
};

/// Attack, decay to a sustain level, and a linear release after the note's end.
struct Envelope {
    double attack = 0.01;
    double decay = 0.2;  ///< time constant towards the sustain level
    double sustain = 0.7;
    double release = 0.1;

    double At(double t, double duration) const {
        if (t < 0.0) return 0.0;
        double v = t < attack ? t / attack : sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
        if (t > duration) v *= std::max(0.0, 1.0 - (t - duration) / release);
        return v;
    }
    double Span(double duration) const { return duration + release; }
};

void Normalize(Buffer& b, double peakTarget) {
    double peak = 0.0;
    for (double v : b) peak = std::max(peak, std::fabs(v));
    if (peak <= 0.0) return;
    const double g = peakTarget / peak;
    for (double& v : b) v *= g;
}

/// A 10 ms fade at the end, so a clip cut before its ring has died leaves no click.
void FadeTail(Buffer& b, int rate) {
    const size_t fade = std::min(b.size(), static_cast<size_t>(rate / 100));
    for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / fade;
}

SynthClip Quantize(std::string name, int rate, const Buffer& b) {
    SynthClip clip;
    clip.name = std::move(name);
    clip.sampleRate = rate;
    clip.samples.resize(b.size());
    for (size_t i = 0; i < b.size(); ++i)
        clip.samples[i] = static_cast<int16_t>(std::lround(std::clamp(b[i], -1.0, 1.0) * 32767.0));
    return clip;
}

Buffer Silence(double seconds, int rate) { return Buffer(static_cast<size_t>(std::lround(seconds * rate)), 0.0); }

// ---------------------------------------------------------------------------------------------
// Coins: struck metal, modelled as a free bar's inharmonic partials that die away quickly, the
// higher ones faster, plus a very short bright "chink" of noise at the strike.

void Bell(Buffer& out, Noise& noise, double start, double freq, double amp, double tau) {
    static const double ratio[] = {1.0, 1.004, 2.76, 5.40, 8.93};
    static const double level[] = {1.0, 0.35, 0.45, 0.25, 0.12};
    static const double life[] = {1.0, 0.9, 0.55, 0.35, 0.2};
    const int rate = kEffectRate;
    const size_t first = static_cast<size_t>(std::lround(start * rate));
    const size_t count = static_cast<size_t>(tau * 7.0 * rate);
    Svf hp;
    for (size_t n = 0; n < count && first + n < out.size(); ++n) {
        const double t = static_cast<double>(n) / rate;
        double v = 0.0;
        for (int p = 0; p < 5; ++p) {
            const double f = freq * ratio[p];
            if (f >= rate * 0.45) continue;
            v += level[p] * std::exp(-t / (tau * life[p])) * std::sin(2.0 * kPi * f * t);
        }
        const double strike = std::min(1.0, t / 0.0015);
        const double chink = hp.Process(noise.Next(), 6000.0, 0.7, rate).high * std::exp(-t / 0.004) * 0.3;
        out[first + n] += amp * (v + chink) * strike;
    }
}

SynthClip Cash(const std::string& name, const std::vector<std::pair<double, double>>& notes, double tau, double length, uint64_t seed) {
    Buffer b = Silence(length, kEffectRate);
    Noise noise(seed);
    double amp = 0.8;
    for (auto [start, midi] : notes) {
        Bell(b, noise, start, Hz(midi), amp, tau);
        amp = 1.0;  // the last strike rings loudest, like the "ching" of a till
    }
    FadeTail(b, kEffectRate);
    Normalize(b, 0.7);
    return Quantize(name, kEffectRate, b);
}

SynthClip CashCollect() {
    // A shower of coins running up a major pentatonic, with a shimmer of high noise over it.
    Buffer b = Silence(1.0, kEffectRate);
    Noise noise(0xC0111EC7ULL);
    const double steps[] = {84, 86, 88, 91, 93, 96, 100};
    for (int i = 0; i < 7; ++i) {
        double jitter = 0.006 * noise.Next();
        double amp = 0.55 + 0.1 * noise.Next() + 0.06 * i;
        Bell(b, noise, 0.055 * i + 0.006 + jitter, Hz(steps[i]), amp, 0.12 + 0.015 * i);
    }
    Svf hp;
    for (size_t n = 0; n < b.size(); ++n) {
        double t = static_cast<double>(n) / kEffectRate;
        double env = std::min(1.0, t / 0.05) * std::exp(-t / 0.25);
        b[n] += 0.08 * env * hp.Process(noise.Next(), 8000.0, 0.7, kEffectRate).high;
    }
    FadeTail(b, kEffectRate);
    Normalize(b, 0.7);
    return Quantize("cash_collet", kEffectRate, b);
}

// ---------------------------------------------------------------------------------------------
// Explosions: a low sine thump whose pitch falls, under noise whose low-pass closes as it fades.

struct BoomShape {
    double length;
    double thumpFrom, thumpTo, thumpTau;  ///< pitch fall (Hz) and loudness time constant (s)
    double noiseFrom, noiseTo, noiseTau;  ///< low-pass sweep (Hz) and loudness time constant
    double rumble;                        ///< level of the long low rumble
    int crackles;                         ///< short bright pops in the first 0.3 s
    uint64_t seed;
};

SynthClip Boom(const std::string& name, const BoomShape& s) {
    Buffer b = Silence(s.length, kEffectRate);
    Noise noise(s.seed);
    Svf lp, rumbleLp;
    double phase = 0.0;
    for (size_t n = 0; n < b.size(); ++n) {
        const double t = static_cast<double>(n) / kEffectRate;
        const double f = s.thumpTo + (s.thumpFrom - s.thumpTo) * std::exp(-t / 0.06);
        phase += f / kEffectRate;
        const double thump = std::sin(2.0 * kPi * phase) * std::exp(-t / s.thumpTau) * std::min(1.0, t / 0.002);
        const double cutoff = s.noiseTo + (s.noiseFrom - s.noiseTo) * std::exp(-t / 0.18);
        const double w = noise.Next();
        const double body = lp.Process(w, cutoff, 0.9, kEffectRate).low * std::exp(-t / s.noiseTau) * std::min(1.0, t / 0.004);
        const double rumble = rumbleLp.Process(w, 140.0, 0.8, kEffectRate).low * std::exp(-t / (s.noiseTau * 2.5));
        b[n] += 1.0 * thump + 1.3 * body + s.rumble * rumble;
    }
    for (int i = 0; i < s.crackles; ++i) {
        const double at = 0.01 + 0.3 * (0.5 + 0.5 * noise.Next());
        const size_t first = static_cast<size_t>(at * kEffectRate);
        Svf hp;
        for (size_t n = 0; n < 900 && first + n < b.size(); ++n) {
            double t = static_cast<double>(n) / kEffectRate;
            b[first + n] += 0.25 * hp.Process(noise.Next(), 3000.0, 0.8, kEffectRate).high * std::exp(-t / 0.003);
        }
    }
    Normalize(b, 1.0);
    for (double& v : b) v = std::tanh(1.6 * v) / std::tanh(1.6);  // a little saturation for punch
    FadeTail(b, kEffectRate);
    Normalize(b, 0.85);
    return Quantize(name, kEffectRate, b);
}

SynthClip Click() {
    // A soft wooden tick: a falling sine blip and a very short noise edge.
    Buffer b = Silence(0.07, kEffectRate);
    Noise noise(0xC11CCULL);
    Svf bp;
    double phase = 0.0;
    for (size_t n = 0; n < b.size(); ++n) {
        const double t = static_cast<double>(n) / kEffectRate;
        phase += (1100.0 + 700.0 * std::exp(-t / 0.01)) / kEffectRate;
        double v = std::sin(2.0 * kPi * phase) * std::exp(-t / 0.011) * std::min(1.0, t / 0.0008);
        v += 0.35 * bp.Process(noise.Next(), 3500.0, 1.2, kEffectRate).band * std::exp(-t / 0.002);
        b[n] = v * std::min(1.0, t / 0.0005);
    }
    FadeTail(b, kEffectRate);
    Normalize(b, 0.5);
    return Quantize("click", kEffectRate, b);
}

// ---------------------------------------------------------------------------------------------
// Music.

struct Chord {
    int root;  ///< pitch class, 0 = C
    int third; ///< 4 major, 3 minor
};

struct Note {
    int midi;     ///< negative: rest
    int eighths;  ///< length in eighth notes
};

/// A loop of whole bars in 4/4, rendered into a ring.
class Loop {
public:
    Loop(double bpm, int bars) : beat_(60.0 / bpm), bars_(bars) {
        ring_.assign(static_cast<size_t>(std::lround(bars * 4 * beat_ * kMusicRate)), 0.0);
    }
    double beat() const { return beat_; }
    int bars() const { return bars_; }
    Buffer& ring() { return ring_; }

    /// A pitched note on the ring, at `start` seconds for `duration` seconds.
    void Tone(Buffer& out, double start, double duration, double freq, const Wavetable& wave, const Envelope& env,
              double level, double vibrato = 0.0) const {
        const size_t n = out.size();
        const size_t first = static_cast<size_t>(std::lround(start * kMusicRate));
        const size_t count = static_cast<size_t>(env.Span(duration) * kMusicRate);
        double phase = 0.0;
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kMusicRate;
            // Vibrato creeps in after the attack so short notes stay clean.
            double wobble = vibrato > 0.0 ? vibrato * std::min(1.0, std::max(0.0, (t - 0.12) / 0.2)) * std::sin(2.0 * kPi * 5.5 * t) : 0.0;
            phase += freq * (1.0 + wobble) / kMusicRate;
            out[(first + i) % n] += level * env.At(t, duration) * wave.At(phase);
        }
    }

    void Kick(Buffer& out, double start, double level) const {
        const size_t n = out.size();
        const size_t first = static_cast<size_t>(std::lround(start * kMusicRate));
        double phase = 0.0;
        for (size_t i = 0; i < static_cast<size_t>(0.35 * kMusicRate); ++i) {
            const double t = static_cast<double>(i) / kMusicRate;
            phase += (48.0 + 110.0 * std::exp(-t / 0.035)) / kMusicRate;
            out[(first + i) % n] += level * std::sin(2.0 * kPi * phase) * std::exp(-t / 0.11) * std::min(1.0, t / 0.002);
        }
    }

    void Snare(Buffer& out, Noise& noise, double start, double level) const {
        const size_t n = out.size();
        const size_t first = static_cast<size_t>(std::lround(start * kMusicRate));
        Svf bp;
        for (size_t i = 0; i < static_cast<size_t>(0.25 * kMusicRate); ++i) {
            const double t = static_cast<double>(i) / kMusicRate;
            double v = bp.Process(noise.Next(), 1900.0, 0.7, kMusicRate).band * std::exp(-t / 0.065);
            v += 0.35 * std::sin(2.0 * kPi * 190.0 * t) * std::exp(-t / 0.035);
            out[(first + i) % n] += level * v * std::min(1.0, t / 0.001);
        }
    }

    void Hat(Buffer& out, Noise& noise, double start, double level, double tau) const {
        const size_t n = out.size();
        const size_t first = static_cast<size_t>(std::lround(start * kMusicRate));
        Svf hp;
        for (size_t i = 0; i < static_cast<size_t>(tau * 6.0 * kMusicRate); ++i) {
            const double t = static_cast<double>(i) / kMusicRate;
            out[(first + i) % n] += level * hp.Process(noise.Next(), 7000.0, 0.7, kMusicRate).high * std::exp(-t / tau);
        }
    }

    /// Plays a melody line (lengths in eighths) from the loop's start; `gate` shortens each note.
    void Melody(Buffer& out, const std::vector<Note>& notes, const Wavetable& wave, const Envelope& env, double level,
                double gate, double vibrato) const {
        const double eighth = beat_ / 2.0;
        double at = 0.0;
        for (const Note& note : notes) {
            if (note.midi >= 0) Tone(out, at, note.eighths * eighth * gate, Hz(note.midi), wave, env, level, vibrato);
            at += note.eighths * eighth;
        }
    }

    /// A feedback echo around the ring (run long enough that the wrap-around has settled).
    static void Echo(Buffer& b, size_t delay, double feedback, double mix) {
        const size_t n = b.size();
        Buffer wet(n, 0.0);
        for (int pass = 0; pass < 4; ++pass)
            for (size_t i = 0; i < n; ++i) wet[i] = feedback * (b[(i + n - delay) % n] + wet[(i + n - delay) % n]);
        for (size_t i = 0; i < n; ++i) b[i] += mix * wet[i] / feedback;
    }

    /// Sums the parts, gently limits the peaks and quantises.
    SynthClip Master(const std::string& name, const std::vector<const Buffer*>& parts) {
        for (const Buffer* p : parts)
            for (size_t i = 0; i < ring_.size(); ++i) ring_[i] += (*p)[i];
        Normalize(ring_, 1.0);
        for (double& v : ring_) v = std::tanh(1.3 * v) / std::tanh(1.3);
        Normalize(ring_, 0.8);
        return Quantize(name, kMusicRate, ring_);
    }

private:
    double beat_;
    int bars_;
    Buffer ring_;
};

/// Close triad voicing inside [low, low + 12).
std::vector<int> Triad(const Chord& c, int low) {
    std::vector<int> out;
    for (int interval : {0, c.third, 7}) {
        int m = c.root + interval;
        while (m < low) m += 12;
        while (m >= low + 12) m -= 12;
        out.push_back(m);
    }
    std::sort(out.begin(), out.end());
    return out;
}

int BassNote(const Chord& c, int low) {
    int m = c.root;
    while (m < low) m += 12;
    return m;
}

void Pad(const Loop& loop, Buffer& out, const std::vector<Chord>& chords, const Wavetable& wave, const Envelope& env, double level) {
    const double bar = loop.beat() * 4.0;
    for (size_t b = 0; b < chords.size(); ++b)
        for (int m : Triad(chords[b], 55))
            for (double cents : {-4.0, 4.0})
                loop.Tone(out, b * bar, bar, Hz(m + cents / 100.0), wave, env, level);
}

SynthClip Bgm1() {
    // C major, 120 BPM, 12 bars (24 s): a bright, easy tune over I-V-vi-IV.
    Loop loop(120.0, 12);
    const int C = 0, F = 5, G = 7, A = 9;
    const std::vector<Chord> chords = {{C, 4}, {G, 4}, {A, 3}, {F, 4}, {C, 4}, {G, 4},
                                       {F, 4}, {G, 4}, {A, 3}, {F, 4}, {C, 4}, {G, 4}};
    const std::vector<Note> melody = {
        {76, 2}, {79, 2}, {84, 2}, {79, 2},           // C
        {74, 2}, {79, 2}, {83, 3}, {81, 1},           // G
        {81, 2}, {76, 2}, {72, 2}, {76, 2},           // Am
        {77, 2}, {81, 2}, {79, 4},                    // F
        {76, 1}, {77, 1}, {79, 2}, {84, 2}, {83, 1}, {81, 1},  // C
        {79, 2}, {74, 2}, {71, 2}, {74, 2},           // G
        {72, 2}, {77, 2}, {81, 2}, {77, 2},           // F
        {79, 4}, {74, 2}, {71, 2},                    // G
        {72, 2}, {76, 2}, {81, 3}, {79, 1},           // Am
        {77, 2}, {76, 2}, {77, 2}, {81, 2},           // F
        {79, 2}, {76, 2}, {72, 2}, {76, 2},           // C
        {74, 4}, {-1, 2}, {71, 1}, {74, 1},           // G, leading back to the top
    };
    const size_t n = loop.ring().size();
    Buffer pad(n, 0.0), bass(n, 0.0), lead(n, 0.0), sparkle(n, 0.0), drums(n, 0.0);

    Pad(loop, pad, chords, Wavetable({1.0, 0.25, 0.11, 0.06, 0.04, 0.03}), Envelope{0.25, 0.5, 0.8, 0.4}, 0.06);

    const Wavetable bassWave({1.0, 0.5, 0.2, 0.1});
    const Envelope bassEnv{0.006, 0.25, 0.35, 0.05};
    const double beat = loop.beat();
    for (size_t b = 0; b < chords.size(); ++b) {
        const int root = BassNote(chords[b], 36);
        const double t = b * 4 * beat;
        // beat: length in beats, interval above the root
        const double pattern[][3] = {{0.0, 1.4, 0}, {1.5, 0.45, 0}, {2.0, 0.9, 7}, {3.0, 0.45, 12}, {3.5, 0.45, 7}};
        for (const auto& p : pattern) loop.Tone(bass, t + p[0] * beat, p[1] * beat, Hz(root + p[2]), bassWave, bassEnv, 0.3);
    }

    loop.Melody(lead, melody, Wavetable({1.0, 0.35, 0.2, 0.08, 0.05}), Envelope{0.012, 0.15, 0.7, 0.09}, 0.2, 0.92, 0.004);
    Loop::Echo(lead, static_cast<size_t>(std::lround(0.75 * beat * kMusicRate)), 0.3, 0.25);

    // A music-box arpeggio on the off-beats through the second half.
    const Wavetable box({1.0, 0.0, 0.0, 0.25});
    const Envelope boxEnv{0.003, 0.12, 0.0, 0.05};
    for (size_t b = 4; b < chords.size(); ++b) {
        std::vector<int> tones = Triad(chords[b], 79);
        for (int k = 0; k < 4; ++k)
            loop.Tone(sparkle, (b * 4 + k + 0.5) * beat, 0.3 * beat, Hz(tones[k % 3]), box, boxEnv, 0.05);
    }

    Noise noise(0xB6E1ULL);
    for (int b = 0; b < loop.bars(); ++b)
        for (int e = 0; e < 8; ++e) {
            const double t = (b * 4 + e * 0.5) * beat;
            if (e == 0 || e == 4) loop.Kick(drums, t, 0.3);
            if (e == 2 || e == 6) loop.Snare(drums, noise, t, 0.07);
            loop.Hat(drums, noise, t, (e % 2) ? 0.035 : 0.022, 0.018);
        }

    return loop.Master("bgm1", {&pad, &bass, &lead, &sparkle, &drums});
}

SynthClip Bgm2() {
    // The monster's tune: A minor/C major, 140 BPM, 16 bars (about 27 s), driving eighths in the
    // bass, a bouncy arpeggiated lead and a turn to E major that throws it back to the start.
    Loop loop(140.0, 16);
    const int C = 0, E = 4, F = 5, G = 7, A = 9;
    const std::vector<Chord> chords = {{A, 3}, {F, 4}, {C, 4}, {G, 4}, {A, 3}, {F, 4}, {C, 4}, {G, 4},
                                       {F, 4}, {G, 4}, {C, 4}, {A, 3}, {F, 4}, {G, 4}, {E, 4}, {E, 4}};
    const std::vector<Note> melody = {
        {81, 1}, {84, 1}, {88, 2}, {84, 1}, {81, 1}, {76, 2},  // Am
        {77, 1}, {81, 1}, {84, 2}, {81, 1}, {77, 1}, {72, 2},  // F
        {76, 1}, {79, 1}, {84, 2}, {79, 1}, {76, 1}, {72, 2},  // C
        {74, 1}, {79, 1}, {83, 2}, {86, 2}, {83, 2},           // G
        {81, 1}, {84, 1}, {88, 2}, {84, 1}, {81, 1}, {76, 2},  // Am
        {77, 1}, {81, 1}, {84, 2}, {81, 1}, {77, 1}, {72, 2},  // F
        {76, 1}, {79, 1}, {84, 2}, {79, 1}, {76, 1}, {72, 2},  // C
        {79, 2}, {83, 2}, {86, 4},                             // G
        {81, 3}, {79, 1}, {77, 2}, {76, 2},                    // F
        {74, 3}, {76, 1}, {79, 2}, {83, 2},                    // G
        {84, 3}, {83, 1}, {79, 2}, {76, 2},                    // C
        {81, 6}, {-1, 2},                                      // Am
        {77, 2}, {81, 2}, {84, 2}, {81, 2},                    // F
        {83, 2}, {79, 2}, {74, 2}, {79, 2},                    // G
        {80, 2}, {83, 2}, {88, 2}, {83, 2},                    // E
        {88, 4}, {83, 2}, {80, 2},                             // E
    };
    const size_t n = loop.ring().size();
    Buffer pad(n, 0.0), bass(n, 0.0), lead(n, 0.0), drums(n, 0.0);

    Pad(loop, pad, chords, Wavetable({1.0, 0.3, 0.15, 0.08, 0.05}), Envelope{0.05, 0.3, 0.6, 0.25}, 0.045);

    const Wavetable bassWave({1.0, 0.6, 0.3, 0.15, 0.08});
    const Envelope bassEnv{0.004, 0.12, 0.3, 0.03};
    const double beat = loop.beat();
    const int steps[8] = {0, 0, 12, 0, 0, 12, 7, 12};
    for (size_t b = 0; b < chords.size(); ++b) {
        const int root = BassNote(chords[b], 40);
        for (int e = 0; e < 8; ++e)
            loop.Tone(bass, (b * 4 + e * 0.5) * beat, 0.42 * beat, Hz(root + steps[e]), bassWave, bassEnv, 0.26);
    }

    loop.Melody(lead, melody, Wavetable({1.0, 0.0, 0.3, 0.0, 0.15, 0.0, 0.08}), Envelope{0.005, 0.12, 0.5, 0.06}, 0.17, 0.85,
                0.003);
    Loop::Echo(lead, static_cast<size_t>(std::lround(0.5 * beat * kMusicRate)), 0.25, 0.2);

    Noise noise(0xB6E2ULL);
    for (int b = 0; b < loop.bars(); ++b) {
        for (int e = 0; e < 8; ++e) {
            const double t = (b * 4 + e * 0.5) * beat;
            if (e % 2 == 0 || e == 5) loop.Kick(drums, t, e == 5 ? 0.22 : 0.36);
            if (e == 2 || e == 6) loop.Snare(drums, noise, t, 0.13);
            loop.Hat(drums, noise, t, (e % 2) ? 0.05 : 0.03, e == 7 ? 0.05 : 0.015);
        }
        if (b == loop.bars() - 1)  // a short fill into the top
            for (double at : {3.5, 3.75}) loop.Snare(drums, noise, (b * 4 + at) * beat, 0.09);
    }

    return loop.Master("bgm2", {&pad, &bass, &lead, &drums});
}

using Recipe = std::function<SynthClip()>;

const std::map<std::string, Recipe, std::less<>>& Recipes() {
    static const std::map<std::string, Recipe, std::less<>> recipes = {
        {"bgm1", Bgm1},
        {"bgm2", Bgm2},
        // ka-ching: B5 then E6
        {"cash_1", [] { return Cash("cash_1", {{0.0, 83}, {0.07, 88}}, 0.11, 0.55, 0xCA501ULL); }},
        // a single high ring
        {"cash_2", [] { return Cash("cash_2", {{0.0, 91}}, 0.14, 0.5, 0xCA502ULL); }},
        // a quick upward fourth, E6 to A6
        {"cash_3", [] { return Cash("cash_3", {{0.0, 88}, {0.05, 93}}, 0.1, 0.5, 0xCA503ULL); }},
        // a little C major arpeggio
        {"cash_4", [] { return Cash("cash_4", {{0.0, 84}, {0.045, 88}, {0.09, 91}}, 0.1, 0.55, 0xCA504ULL); }},
        {"cash_collet", CashCollect},
        {"boom1", [] { return Boom("boom1", {1.0, 120.0, 40.0, 0.22, 3200.0, 220.0, 0.2, 0.25, 4, 0xB0041ULL}); }},
        {"boom2", [] { return Boom("boom2", {1.4, 95.0, 32.0, 0.3, 2200.0, 160.0, 0.3, 0.5, 7, 0xB0042ULL}); }},
        {"click", Click},
    };
    return recipes;
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

}  // namespace

const std::vector<std::string>& SoundSynth::ClipNames() {
    static const std::vector<std::string> names = {"bgm1", "bgm2", "cash_1", "cash_2", "cash_3", "cash_4",
                                                   "cash_collet", "boom1", "boom2", "click"};
    return names;
}

std::optional<SynthClip> SoundSynth::Render(std::string_view name) {
    auto it = Recipes().find(name);
    if (it == Recipes().end()) return std::nullopt;
    return it->second();
}

std::vector<uint8_t> SoundSynth::EncodeWav(const SynthClip& clip) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    for (char c : std::string_view("RIFF")) out.push_back(static_cast<uint8_t>(c));
    Put32(out, 36 + dataBytes);
    for (char c : std::string_view("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(clip.sampleRate));
    Put32(out, static_cast<uint32_t>(clip.sampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    for (char c : std::string_view("data")) out.push_back(static_cast<uint8_t>(c));
    Put32(out, dataBytes);
    for (int16_t s : clip.samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

bool SoundSynth::WriteClips(const std::filesystem::path& folder, const std::vector<std::string>& names, std::string* error) {
    const std::vector<std::string>& list = names.empty() ? ClipNames() : names;
    for (const std::string& name : list)
        if (!Recipes().count(name)) {
            if (error) *error = "no recipe for a clip named \"" + name + "\"";
            return false;
        }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const std::string& name : list) {
        const std::vector<uint8_t> bytes = EncodeWav(*Render(name));
        const std::filesystem::path file = folder / (name + ".wav");
        const std::filesystem::path temp = folder / (name + ".wav.tmp");
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                if (error) *error = "cannot write " + temp.string();
                return false;
            }
        }
        // Written aside and renamed, so a failed run never leaves a half clip in the data folder.
        std::filesystem::rename(temp, file, ec);
        if (ec) {
            if (error) *error = "cannot replace " + file.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}
