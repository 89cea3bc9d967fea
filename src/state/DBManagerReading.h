// Cell readers shared by the DBManager table loaders: the JSON reading rules of the design tables and
// the checks that turn a broken cell into one clear error naming the table, the row and the column.
#pragma once

#include "state/BigInteger.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dbreading {

/// A defect of the shipped data; the loader that meets it stops and leaves its table as it was.
struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// "table Configs/X, row index 3, column "Lv"" (rows counted from 0).
std::string Where(std::string_view table, std::size_t row, std::string_view column);

/// The reader's text rule: an absent member reads as the empty string; a member that is not a JSON
/// text (a number where a text is expected, for one) reads as nothing.
std::optional<std::string> ReadString(const nlohmann::json& object, std::string_view member);

/// Plain decimal int32 ("-12", "7"): nothing else, no spaces, within range.
std::optional<std::int32_t> ParseInt32(std::string_view text);
/// Decimal float text ("2.5", "3"); non-finite values do not parse.
std::optional<float> ParseFloat(std::string_view text);

/// Short name of a JSON value's type for error texts ("a JSON number").
std::string TypeName(const nlohmann::json& value);

/// One row of an array table. Every accessor throws TableError naming what broke.
class RowReader {
public:
    /// Throws when the row is not a JSON object.
    RowReader(std::string_view table, std::size_t index, const nlohmann::json& row);

    bool Has(std::string_view column) const;
    /// A required text column: present and a JSON text (may be empty).
    std::string Text(std::string_view column) const;
    /// An optional text column: none when absent or not a JSON text.
    std::optional<std::string> OptionalText(std::string_view column) const;
    /// Required text columns holding an int32, a big integer or a float.
    std::int32_t Int(std::string_view column) const;
    BigInteger Big(std::string_view column) const;
    /// A big integer column holding an amount of money or experience: 0 or more, or, where
    /// `maxedMark`, -1 for a level that cannot be bought.
    BigInteger Amount(std::string_view column, bool maxedMark = false) const;
    float Float(std::string_view column) const;
    /// A required column holding a JSON integer within the int32 range.
    std::int32_t JsonInt(std::string_view column) const;

    [[noreturn]] void Fail(std::string_view column, const std::string& problem) const;

private:
    std::string_view table_;
    std::size_t index_;
    const nlohmann::json& row_;
};

}  // namespace dbreading
