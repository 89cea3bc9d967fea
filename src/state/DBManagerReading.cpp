// Cell readers of the design tables (see DBManagerReading.h).
#include "state/DBManagerReading.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace dbreading {

using nlohmann::json;

// An empty column leaves out the column part, which is how the RowReader constructor reports a row
// that is broken as a whole: "table Configs/X, row index 3".
std::string Where(std::string_view table, std::size_t row, std::string_view column) {
    std::string out = "table ";
    out += table;
    out += ", row index ";
    out += std::to_string(row);
    if (!column.empty()) {
        out += ", column \"";
        out += column;
        out += "\"";
    }
    return out;
}

// A value that is not an object reads as the empty string too, so callers cannot tell it from an
// absent member. Only a member that is present with another type, JSON null included, gives
// nullopt.
std::optional<std::string> ReadString(const json& object, std::string_view member) {
    if (!object.is_object()) return std::string();
    auto it = object.find(std::string(member));
    if (it == object.end()) return std::string();
    if (it->is_string()) return it->get<std::string>();
    return std::nullopt;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto res = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit and still reports success, so
    // "12a" would read as 12 without the end check. "2147483648" fails through ec instead.
    if (res.ec != std::errc() || res.ptr != end) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    if (text.empty()) return std::nullopt;
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto res = std::from_chars(text.data(), end, value);
    // from_chars accepts "inf" and "nan" as floats, hence the finite check. Exponent forms such as
    // "1e3" do parse.
    if (res.ec != std::errc() || res.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string TypeName(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "a JSON object";
        case json::value_t::array: return "a JSON array";
        case json::value_t::string: return "a JSON text";
        case json::value_t::boolean: return "a JSON boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "a JSON number";
        default: return "an unknown JSON value";
    }
}

// The reader keeps a view of the table name and a reference to the row, so both must outlive it.
RowReader::RowReader(std::string_view table, std::size_t index, const json& row)
    : table_(table), index_(index), row_(row) {
    if (!row_.is_object()) throw TableError(Where(table_, index_, "") + ": the row is " + TypeName(row_) + ", not a JSON object");
}

void RowReader::Fail(std::string_view column, const std::string& problem) const {
    throw TableError(Where(table_, index_, column) + ": " + problem);
}

// True also for a column holding null or the wrong type, so Text may still throw after it.
bool RowReader::Has(std::string_view column) const { return row_.contains(std::string(column)); }

std::string RowReader::Text(std::string_view column) const {
    auto it = row_.find(std::string(column));
    if (it == row_.end()) Fail(column, "the column is missing");
    // Fail never returns, so the iterator is dereferenced only when the column exists.
    if (!it->is_string()) Fail(column, "holds " + TypeName(*it) + " where a text is expected");
    return it->get<std::string>();
}

// Unlike Text, a value of the wrong type is treated as absent and raises no error.
std::optional<std::string> RowReader::OptionalText(std::string_view column) const {
    auto it = row_.find(std::string(column));
    if (it == row_.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::int32_t RowReader::Int(std::string_view column) const {
    std::string text = Text(column);
    auto v = ParseInt32(text);
    if (!v) Fail(column, "\"" + text + "\" is not a whole number (int32)");
    return *v;
}

BigInteger RowReader::Big(std::string_view column) const {
    std::string text = Text(column);
    auto v = BigInteger::TryParse(text);
    if (!v) Fail(column, "\"" + text + "\" is not a plain decimal integer");
    return *v;
}

// With maxedMark, -1 passes and -2 fails; without it, both fail.
BigInteger RowReader::Amount(std::string_view column, bool maxedMark) const {
    BigInteger v = Big(column);
    if (v.Sign() < 0 && !(maxedMark && v == BigInteger(-1)))
        Fail(column, "\"" + v.ToString() + "\" is below 0 (an amount is 0 or more" +
                         (maxedMark ? std::string("; -1 marks a level that cannot be bought)") : std::string(")")));
    return v;
}

float RowReader::Float(std::string_view column) const {
    std::string text = Text(column);
    auto v = ParseFloat(text);
    if (!v) Fail(column, "\"" + text + "\" is not a decimal number");
    return *v;
}

std::int32_t RowReader::JsonInt(std::string_view column) const {
    auto it = row_.find(std::string(column));
    if (it == row_.end()) Fail(column, "the column is missing");
    if (it->is_number_integer()) {
        // number_integer covers both signed and unsigned storage.
        if (it->is_number_unsigned()) {
            auto u = it->get<std::uint64_t>();
            // The comparison is done in 64 bits before narrowing, since a cast first would turn
            // 4294967297 into 1. A larger value falls through to the range error below.
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return static_cast<std::int32_t>(u);
        } else {
            // The JSON parser stores negative numbers as signed, so the lower bound matters here.
            auto s = it->get<std::int64_t>();
            if (s >= std::numeric_limits<std::int32_t>::min() && s <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(s);
        }
        Fail(column, it->dump() + " is outside the int32 range");
    }
    // Floats end up here even when whole: 3.0 is reported as "a JSON number", and the text "3" is
    // refused as well.
    Fail(column, "holds " + TypeName(*it) + " where a JSON integer is expected");
}

}  // namespace dbreading
