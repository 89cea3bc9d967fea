// The last resort of a store repair: when SQLite cannot read the rows of a damaged store, its pages
// (and its WAL's frames) are read directly for the cells that hold a key and its text.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

class PreferencePageScan {
public:
    /// Every key found in the table pages of the store file `file` and of "<file>-wal", each with its
    /// newest value read whole (WAL frames of the current log are newer than the file's pages, later
    /// frames newer than earlier ones); a value cut off by the damage only when no whole one is left.
    /// Keys in key order. Works without the file's header: a damaged page size is found by trying them.
    static std::vector<std::pair<std::string, std::string>> Read(const std::string& file);
    /// The same from the bytes of a store file and of its WAL ("" for none).
    static std::vector<std::pair<std::string, std::string>> ReadBytes(const std::string& db, const std::string& wal);
};

}  // namespace engine
