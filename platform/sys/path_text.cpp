#include "platform/sys/path_text.h"

namespace plat::sys {

namespace {

// The code point that starts at `at` in UTF-8 text, and its length in bytes.
char32_t codePointAt(std::string_view s, size_t at, size_t& length) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char first = byte(at);
    length = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (at + length > s.size()) length = 1;
    if (length == 1) return first;
    char32_t c = first & (0x3F >> (length - 1));
    for (size_t i = 1; i < length; ++i) c = (c << 6) | (byte(at + i) & 0x3F);
    return c;
}

// Whether a letter is written right to left (Hebrew, Arabic and their
// presentation forms).
bool rightToLeftLetter(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
           (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

bool holdsRightToLeft(std::string_view piece) {
    for (size_t at = 0, n = 0; at < piece.size(); at += n)
        if (rightToLeftLetter(codePointAt(piece, at, n))) return true;
    return false;
}

}  // namespace

std::string isolatedPath(const std::filesystem::path& p) {
    const std::string path = p.string();
    std::string out(kLeftToRightIsolate);
    std::string piece;
    const auto flush = [&] {
        if (holdsRightToLeft(piece))
            out.append(kRightToLeftIsolate).append(piece).append(kEndOfIsolate);
        else
            out += piece;
        piece.clear();
    };
    for (const char c : path) {
        if (c == '/' || c == '_' || c == '.') {
            flush();
            out += c;
        } else {
            piece += c;
        }
    }
    flush();
    out.append(kEndOfIsolate);
    return out;
}

std::string isolatedLeftToRight(std::string_view text) {
    std::string out(kLeftToRightIsolate);
    out.append(text).append(kEndOfIsolate);
    return out;
}

namespace {

// The text with each of the marks taken out.
template <size_t N>
std::string without(std::string_view text, const std::string_view (&marks)[N]) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        bool mark = false;
        for (const std::string_view m : marks)
            if (text.substr(at, m.size()) == m) {
                at += m.size();
                mark = true;
                break;
            }
        if (!mark) out += text[at++];
    }
    return out;
}

}  // namespace

std::string withoutIsolates(std::string_view text) {
    static constexpr std::string_view kMarks[] = {kLeftToRightIsolate, kRightToLeftIsolate, kEndOfIsolate};
    return without(text, kMarks);
}

std::string withoutDirectionMarks(std::string_view text) {
    static constexpr std::string_view kMarks[] = {
        kLeftToRightIsolate, kRightToLeftIsolate, "\u2068" /* first strong isolate */, kEndOfIsolate,
        "\u200E" /* left-to-right mark */, "\u200F" /* right-to-left mark */, "\u061C" /* Arabic letter mark */,
        "\u202A" /* left-to-right embedding */, "\u202B" /* right-to-left embedding */,
        "\u202C" /* end of embedding or override */, "\u202D" /* left-to-right override */,
        "\u202E" /* right-to-left override */};
    return without(text, kMarks);
}

}  // namespace plat::sys
