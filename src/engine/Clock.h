// The one source of wall-clock time: real for play, virtual for tests and simulations.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// Local wall-clock time, in milliseconds since the Unix epoch.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t NowMilliseconds() const = 0;
    /// Offset of local time from universal time, in seconds (so local = UTC + offset).
    virtual int64_t UtcOffsetSeconds() const = 0;
    /// Advances with the frames; the real clock ignores it.
    virtual void Advance(double /*seconds*/) {}
    virtual bool IsVirtual() const { return false; }

    int64_t NowSeconds() const { return NowMilliseconds() / 1000; }
    /// The local time now as strftime writes it with `format`.
    std::string LocalTimeText(const char* format) const;

    /// The process clock (real unless a virtual one was installed).
    static Clock& Current();
    static void Install(std::unique_ptr<Clock> clock);
};

class RealClock final : public Clock {
public:
    int64_t NowMilliseconds() const override;
    int64_t UtcOffsetSeconds() const override;
};

/// Starts at a given time and moves only when told to; frames advance it by their length.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(int64_t startMilliseconds = 1767225600000LL /* 2026-01-01 UTC */, int64_t utcOffset = 0)
        : nowMs_(static_cast<double>(startMilliseconds)), utcOffset_(utcOffset) {}
    int64_t NowMilliseconds() const override { return static_cast<int64_t>(nowMs_); }
    int64_t UtcOffsetSeconds() const override { return utcOffset_; }
    void Advance(double seconds) override { nowMs_ += seconds * 1000.0; }
    bool IsVirtual() const override { return true; }
    void Set(int64_t milliseconds) { nowMs_ = static_cast<double>(milliseconds); }

private:
    double nowMs_;
    int64_t utcOffset_;
};

}  // namespace engine
