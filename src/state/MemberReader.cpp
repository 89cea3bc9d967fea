// The member reader of the saved documents.
#include "state/MemberReader.h"

#include <cmath>
#include <optional>

using nlohmann::json;

// Every typed reader looks its member up here first. Null means the member is absent, and the
// reader then returns its fallback without a note; a member present as JSON null is found, matches
// no expected kind and is noted as damage. The pointer refers into the object being read, not to a
// copy.
const json* MemberReader::Find(const std::string& name) const {
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
}

BigInteger MemberReader::Big(const std::string& name, const BigInteger& fallback) const {
    const json* v = Find(name);
    if (!v) return fallback;
    if (v->is_string()) {
        if (auto parsed = BigInteger::TryParse(v->get_ref<const std::string&>())) {
            // Zero passes. A negative text such as "-5" parses, so it gets its own note and
            // returns before the wrong-kind note below.
            if (parsed->Sign() >= 0) return *parsed;
            Note("\"" + name + "\" holds " + Shown(*v) + ", below 0");
            return fallback;
        }
    }
    Damaged(name, *v, "a decimal integer text");
    return fallback;
}

std::int64_t MemberReader::Whole(const std::string& name, std::int64_t fallback, std::int64_t lo, std::int64_t hi) const {
    const json* v = Find(name);
    if (!v) return fallback;
    std::optional<std::int64_t> x;
    // Unsigned is tested first because is_number_integer() is also true for unsigned values. One
    // above the int64 maximum leaves x empty, since the cast could not hold it, and is noted as
    // the wrong kind.
    if (v->is_number_unsigned()) {
        if (const auto u = v->get<std::uint64_t>(); u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            x = static_cast<std::int64_t>(u);
    } else if (v->is_number_integer()) {
        x = v->get<std::int64_t>();
    }
    if (!x) {
        Damaged(name, *v, "a whole JSON number");
        return fallback;
    }
    if (*x < lo || *x > hi) {
        // An upper bound at a type's maximum reads as no bound: -3 in 0 to the int32 maximum gives
        // "outside 0 and up", while 5 in 0 to 3 gives "outside 0 to 3".
        Note("\"" + name + "\" holds " + std::to_string(*x) + ", outside " + std::to_string(lo) +
             (hi == std::numeric_limits<std::int64_t>::max() || hi == std::numeric_limits<std::int32_t>::max() ? " and up"
                                                                                                                : " to " + std::to_string(hi)));
        return fallback;
    }
    return *x;
}

std::int32_t MemberReader::Int(const std::string& name, std::int32_t fallback, std::int32_t lo, std::int32_t hi) const {
    const json* v = Find(name);
    if (!v) return fallback;
    // A whole number past the int32 range is of the wrong kind, not merely out of this member's range.
    if (v->is_number_integer()) {
        // Each value is compared in its stored signedness; 3000000000 is wide and falls through to
        // the damage note.
        const bool wide = v->is_number_unsigned()
                              ? v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                              : v->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                    v->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max();
        if (!wide) return static_cast<std::int32_t>(Whole(name, fallback, lo, hi));
    }
    Damaged(name, *v, "an int32 JSON integer");
    return fallback;
}

bool MemberReader::Bool(const std::string& name, bool fallback) const {
    const json* v = Find(name);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    Damaged(name, *v, "a JSON boolean");
    return fallback;
}

float MemberReader::PositiveFloat(const std::string& name, float fallback) const {
    const json* v = Find(name);
    if (!v) return fallback;
    if (v->is_number()) {
        const float f = v->get<float>();
        // Tested after narrowing to float: 1e-60 is above 0 in the JSON but becomes 0 here, so the
        // fallback is kept.
        if (std::isfinite(f) && f > 0.0f) return f;
    }
    Damaged(name, *v, "a JSON number above 0 within the float range");
    return fallback;
}

std::string MemberReader::Text(const std::string& name, const std::string& fallback) const {
    const json* v = Find(name);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    Damaged(name, *v, "a JSON text");
    return fallback;
}

void MemberReader::Damaged(const std::string& name, const json& v, const char* expected) const {
    Note("\"" + name + "\" holds " + Shown(v) + ", not " + expected);
}

std::string MemberReader::Shown(const json& v) {
    // With the replace handler, invalid UTF-8 in a damaged text is substituted; the default
    // handler would throw.
    std::string shown = v.dump(-1, ' ', false, json::error_handler_t::replace);
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    return shown;
}
