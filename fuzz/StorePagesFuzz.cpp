// The page reader of a damaged store on any bytes: the first four bytes say how many of the rest are
// the store file, the others are its WAL. It never reads out of bounds or loops, and every key it
// returns is one a store of ours could hold.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/PreferencePageScan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const std::size_t split = (std::size_t{data[0]} | std::size_t{data[1]} << 8 | std::size_t{data[2]} << 16 | std::size_t{data[3]} << 24) % (size - 3);
    const std::string bytes(reinterpret_cast<const char*>(data) + 4, size - 4);
    for (const auto& [key, value] : engine::PreferencePageScan::ReadBytes(bytes.substr(0, split), bytes.substr(split))) {
        if (key.empty() || key.size() > 256) std::abort();
        for (unsigned char c : key)
            if (c < 0x20 || c > 0x7e) std::abort();
    }
    return 0;
}
