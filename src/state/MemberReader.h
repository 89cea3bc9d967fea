// Reading the members of a saved JSON object of the player's progress ("UserData", "BuffData",
// "PlayerStats"): each member with the value it keeps when it is absent; a member of the wrong kind,
// or out of its range, keeps that value too and is noted as damage.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/BigInteger.h"

class MemberReader {
public:
    /// `where` starts every problem noted ("gameCityData entry 2: ", or empty).
    MemberReader(const nlohmann::json& object, std::string where, std::vector<std::string>& problems)
        : object_(object), where_(std::move(where)), problems_(problems) {}

    const nlohmann::json* Find(const std::string& name) const;

    /// A big integer member, a decimal text; money, earnings and experience are never below 0.
    BigInteger Big(const std::string& name, const BigInteger& fallback) const;
    /// A whole-number member within lo to hi.
    std::int64_t Whole(const std::string& name, std::int64_t fallback, std::int64_t lo, std::int64_t hi) const;
    /// An int32 member within lo to hi.
    std::int32_t Int(const std::string& name, std::int32_t fallback, std::int32_t lo = std::numeric_limits<std::int32_t>::min(),
                     std::int32_t hi = std::numeric_limits<std::int32_t>::max()) const;
    bool Bool(const std::string& name, bool fallback) const;
    /// A float member above 0 (a multiplier).
    float PositiveFloat(const std::string& name, float fallback) const;
    std::string Text(const std::string& name, const std::string& fallback) const;

    void Note(const std::string& problem) const { problems_.push_back(where_ + problem); }
    void Damaged(const std::string& name, const nlohmann::json& v, const char* expected) const;
    /// The value as the problem texts show it: its JSON text, cut at 60 characters.
    static std::string Shown(const nlohmann::json& v);

private:
    const nlohmann::json& object_;
    std::string where_;
    std::vector<std::string>& problems_;
};
