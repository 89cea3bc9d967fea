// Reading a whole file.
#include "engine/FileText.h"

#include <fstream>
#include <sstream>

namespace engine {

// Reads in binary mode so line endings stay untouched; an empty file gives an empty string, not
// none.
std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace engine
