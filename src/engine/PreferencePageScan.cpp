// Reading key-value cells straight from SQLite's file format: table b-tree leaf pages (type 13) whose
// cells hold a record of exactly two texts, with their overflow chains. Everything read is bounds-
// checked; a damaged page gives fewer cells, never a wrong read.
#include "engine/PreferencePageScan.h"

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/FileText.h"

namespace engine {
namespace {

constexpr std::size_t kDbHeader = 100;
constexpr std::size_t kWalHeader = 32;
constexpr std::size_t kFrameHeader = 24;
constexpr std::size_t kMaxKeyBytes = 256;

std::uint32_t Be16(const unsigned char* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }
std::uint32_t Be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool ValidPageSize(std::size_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

/// SQLite's variable-length integer at `p` (at most 9 bytes, none past `end`); none when cut off.
std::optional<std::uint64_t> Varint(const unsigned char*& p, const unsigned char* end) {
    std::uint64_t v = 0;
    for (int i = 0; i < 9; ++i) {
        if (p >= end) return std::nullopt;
        unsigned char b = *p++;
        if (i == 8) return (v << 8) | b;
        v = (v << 7) | (b & 0x7f);
        if (!(b & 0x80)) return v;
    }
    return v;
}

/// A key and its text found in a cell; `rank` orders versions of a key, higher is newer.
struct Found {
    std::string value;
    bool whole = false;
    int rank = 0;
};

/// The pages of one page size: the file's, and the newest frame of each page in the current WAL.
class Pages {
public:
    Pages(const std::string& db, std::size_t pageSize) : db_(db), size_(pageSize) {}
    std::size_t size() const { return size_; }
    std::size_t fileCount() const { return (db_.size() + size_ - 1) / size_; }
    /// Page `n` (from 1) of the file, zero-padded when the file was cut inside it.
    std::string FilePage(std::uint32_t n) const {
        std::size_t at = static_cast<std::size_t>(n - 1) * size_;
        if (n == 0 || at >= db_.size()) return {};
        std::string page = db_.substr(at, size_);
        page.resize(size_, '\0');
        return page;
    }
    /// The newest version of page `n`: the WAL's, else the file's.
    std::string Page(std::uint32_t n) const {
        if (auto it = walPages_.find(n); it != walPages_.end()) return it->second;
        return FilePage(n);
    }
    void SetWalPage(std::uint32_t n, std::string page) { walPages_[n] = std::move(page); }

private:
    const std::string& db_;
    std::size_t size_;
    std::unordered_map<std::uint32_t, std::string> walPages_;
};

bool PlausibleKey(const std::string& key) {
    if (key.empty() || key.size() > kMaxKeyBytes) return false;
    for (unsigned char c : key)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

/// The payload of the cell at `cell` of a table leaf page, with its overflow chain; `whole` says
/// whether all `length` bytes were found.
std::string Payload(const Pages& pages, const std::string& page, std::size_t cell, std::uint64_t& length, bool& whole) {
    const auto* base = reinterpret_cast<const unsigned char*>(page.data());
    const unsigned char* p = base + cell;
    const unsigned char* end = base + page.size();
    whole = false;
    auto len = Varint(p, end);
    if (!len || !Varint(p, end)) return {};  // the second is the row id
    length = *len;
    const std::size_t usable = pages.size();
    const std::size_t maxLocal = usable - 35;
    const std::size_t minLocal = (usable - 12) * 32 / 255 - 23;
    std::size_t local = length;
    if (length > maxLocal) {
        std::size_t k = minLocal + static_cast<std::size_t>((length - minLocal) % (usable - 4));
        local = k <= maxLocal ? k : minLocal;
    }
    std::size_t at = static_cast<std::size_t>(p - base);
    if (at + local > page.size()) return page.substr(at);
    std::string out = page.substr(at, local);
    if (local == length) {
        whole = true;
        return out;
    }
    if (at + local + 4 > page.size()) return out;
    std::uint32_t next = Be32(base + at + local);
    // Each overflow page: the next page's number, then content. A chain longer than the file is a loop.
    for (std::size_t hops = 0; next != 0 && out.size() < length && hops <= pages.fileCount() + 1; ++hops) {
        std::string over = pages.Page(next);
        if (over.size() != usable) return out;
        const auto* o = reinterpret_cast<const unsigned char*>(over.data());
        next = Be32(o);
        out.append(over, 4, std::min<std::size_t>(usable - 4, static_cast<std::size_t>(length - out.size())));
    }
    whole = out.size() == length;
    return out;
}

/// The cells of page `page` (number `n`) that hold two texts, into `rows` at `rank`. The number of
/// such cells read whole.
int ScanPage(const Pages& pages, const std::string& page, std::uint32_t n, int rank, std::map<std::string, Found>& rows) {
    if (page.size() != pages.size()) return 0;
    const std::size_t top = n == 1 ? kDbHeader : 0;
    const auto* base = reinterpret_cast<const unsigned char*>(page.data());
    if (base[top] != 13) return 0;
    const std::uint32_t cells = Be16(base + top + 3);
    const std::size_t pointers = top + 8;
    if (pointers + 2 * std::size_t{cells} > page.size()) return 0;
    int whole = 0;
    for (std::uint32_t i = 0; i < cells; ++i) {
        std::size_t cell = Be16(base + pointers + 2 * i);
        if (cell < pointers + 2 * std::size_t{cells} || cell >= page.size()) continue;
        std::uint64_t length = 0;
        bool complete = false;
        std::string payload = Payload(pages, page, cell, length, complete);
        const auto* r = reinterpret_cast<const unsigned char*>(payload.data());
        const unsigned char* p = r;
        const unsigned char* end = r + payload.size();
        auto headerSize = Varint(p, end);
        if (!headerSize || *headerSize > payload.size()) continue;
        const unsigned char* headerEnd = r + *headerSize;
        auto keyType = Varint(p, headerEnd);
        auto valueType = Varint(p, headerEnd);
        // Exactly two columns, both texts (odd serial types from 13).
        if (!keyType || !valueType || p != headerEnd || *keyType < 13 || *valueType < 13 || !(*keyType & 1) || !(*valueType & 1)) continue;
        const std::uint64_t keyBytes = (*keyType - 13) / 2, valueBytes = (*valueType - 13) / 2;
        if (*headerSize + keyBytes + valueBytes != length || *headerSize + keyBytes > payload.size()) continue;
        std::string key = payload.substr(static_cast<std::size_t>(*headerSize), static_cast<std::size_t>(keyBytes));
        if (!PlausibleKey(key)) continue;
        Found found;
        found.value = payload.substr(static_cast<std::size_t>(*headerSize + keyBytes));
        found.whole = complete;
        found.rank = rank;
        if (complete) ++whole;
        // Whole beats cut off; then the newer wins (equal ranks: the later page).
        auto [it, added] = rows.try_emplace(key, found);
        if (!added && (found.whole != it->second.whole ? found.whole : found.rank >= it->second.rank)) it->second = std::move(found);
    }
    return whole;
}

/// The file's table cells at one page size; the number read whole.
int ScanFile(const Pages& pages, std::map<std::string, Found>& rows) {
    int whole = 0;
    for (std::size_t n = 1; n <= pages.fileCount(); ++n)
        whole += ScanPage(pages, pages.FilePage(static_cast<std::uint32_t>(n)), static_cast<std::uint32_t>(n), 1, rows);
    return whole;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> PreferencePageScan::Read(const std::string& file) {
    return ReadBytes(ReadFileText(file).value_or(""), ReadFileText(file + "-wal").value_or(""));
}

std::vector<std::pair<std::string, std::string>> PreferencePageScan::ReadBytes(const std::string& db, const std::string& wal) {
    const auto* header = reinterpret_cast<const unsigned char*>(db.data());

    // The page size the header names, if it is one; then every other, the one that reads most wins.
    std::size_t claimed = 0;
    if (db.size() >= kDbHeader) claimed = Be16(header + 16) == 1 ? 65536 : Be16(header + 16);
    std::size_t walSize = wal.size() >= kWalHeader ? Be32(reinterpret_cast<const unsigned char*>(wal.data()) + 8) : 0;
    std::size_t pageSize = ValidPageSize(claimed) ? claimed : ValidPageSize(walSize) ? walSize : 4096;
    std::map<std::string, Found> rows;
    int best = ScanFile(Pages(db, pageSize), rows);
    for (std::size_t size = 512; size <= 65536; size *= 2) {
        if (size == pageSize) continue;
        std::map<std::string, Found> trial;
        int whole = ScanFile(Pages(db, size), trial);
        if (whole > best) {
            best = whole;
            pageSize = size;
            rows = std::move(trial);
        }
    }

    // The WAL's frames: those of the current log (its header's salts) are newer than the file, each
    // later one newer than the one before; frames left from an earlier log are older than the file.
    if (ValidPageSize(walSize)) {
        Pages pages(db, walSize);
        const auto* w = reinterpret_cast<const unsigned char*>(wal.data());
        const std::uint32_t salt1 = Be32(w + 16), salt2 = Be32(w + 20);
        std::vector<std::pair<std::uint32_t, std::size_t>> frames;  // page number, offset of its data
        for (std::size_t at = kWalHeader; at + kFrameHeader + walSize <= wal.size(); at += kFrameHeader + walSize) {
            std::uint32_t n = Be32(w + at);
            bool current = Be32(w + at + 8) == salt1 && Be32(w + at + 12) == salt2;
            if (n == 0) continue;
            if (current) {
                pages.SetWalPage(n, wal.substr(at + kFrameHeader, walSize));
                frames.push_back({n, at + kFrameHeader});
            } else {
                ScanPage(pages, wal.substr(at + kFrameHeader, walSize), n, 0, rows);
            }
        }
        for (std::size_t i = 0; i < frames.size(); ++i)
            ScanPage(pages, wal.substr(frames[i].second, walSize), frames[i].first, 2 + static_cast<int>(i), rows);
    }

    std::vector<std::pair<std::string, std::string>> out;
    for (auto& [key, found] : rows) out.emplace_back(key, std::move(found.value));
    return out;
}

}  // namespace engine
