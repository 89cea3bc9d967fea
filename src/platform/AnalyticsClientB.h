// Analytics client B: started with the loading, initialised with a game key and a secret key,
// then takes design events and custom dimension 1. The secret key only proves that it was given:
// it is neither kept nor written anywhere.
#pragma once

#include <string>

class AnalyticsClientB {
public:
    /// The client's component came up (20 % of the loading); nothing is recorded before Initialize.
    static void Start();
    static void Initialize(const std::string& gameKey, const std::string& secretKey);
    static bool initialized() { return initialized_; }
    /// Kept until the client is initialised, then recorded.
    static void SetCustomDimension01(const std::string& value);
    static void NewDesignEvent(const std::string& eventId);
    static void Reset();

private:
    static inline bool started_ = false;
    static inline bool initialized_ = false;
    static inline std::string dimension01_;
};
