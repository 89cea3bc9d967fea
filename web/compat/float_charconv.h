// std::to_chars and std::from_chars for float and double, which the C++ library of Emscripten 3.1.6
// (LLVM 14's libc++) lacks; the browser build includes this in every file. to_chars writes the
// shortest text that reads back as the same number, fixed or scientific, whichever is shorter (fixed
// on a tie), as the standard's does; from_chars reads what the standard's reads (no leading space,
// no '+', no hex prefix).
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {
namespace airport_float_text {

template <typename T>
inline to_chars_result Shortest(char* first, char* last, T value) {
    char text[64];
    int n = 0;
    if (!std::isfinite(value)) {
        n = std::snprintf(text, sizeof text, "%s", std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan")
                                                                      : (value < 0 ? "-inf" : "inf"));
    } else if (value == 0) {
        n = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-0" : "0");
    } else {
        const int most = sizeof(T) == sizeof(float) ? 9 : 17;
        int precision = 1;
        for (; precision < most; ++precision) {
            std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
            T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text, nullptr)) : static_cast<T>(std::strtod(text, nullptr));
            if (back == value) break;
        }
        char sci[64], fixed[64];
        const int ns = std::snprintf(sci, sizeof sci, "%.*e", precision - 1, static_cast<double>(value));
        const char* e = std::strchr(sci, 'e');
        const int exponent = e ? std::atoi(e + 1) : 0;
        const int decimals = precision - 1 - exponent > 0 ? precision - 1 - exponent : 0;
        const int nf = std::snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(value));
        // "%.Ne" keeps trailing zeros of the mantissa ("1.0e+02" never: precision is the least that reads back).
        if (nf <= ns) {
            std::memcpy(text, fixed, static_cast<size_t>(nf) + 1);
            n = nf;
        } else {
            std::memcpy(text, sci, static_cast<size_t>(ns) + 1);
            n = ns;
        }
    }
    if (n > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(n));
    return {first + n, errc()};
}

template <typename T>
inline from_chars_result Read(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
        return {first, errc::invalid_argument};
    std::string text(first, last);
    // "0x..." is read as the number 0 by the standard's general format.
    const size_t sign = text[0] == '-' ? 1 : 0;
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X')) text.resize(sign + 1);
    char* end = nullptr;
    errno = 0;
    const T parsed = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &end)) : static_cast<T>(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE) return {ptr, errc::result_out_of_range};
    value = parsed;
    return {ptr, errc()};
}

}  // namespace airport_float_text

inline to_chars_result to_chars(char* first, char* last, float value) { return airport_float_text::Shortest(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, double value) { return airport_float_text::Shortest(first, last, value); }
inline from_chars_result from_chars(const char* first, const char* last, float& value) { return airport_float_text::Read(first, last, value); }
inline from_chars_result from_chars(const char* first, const char* last, double& value) { return airport_float_text::Read(first, last, value); }

}  // namespace std
