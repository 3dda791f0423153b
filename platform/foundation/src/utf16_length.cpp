#include "utf16_length.h"

namespace foundation {

namespace {

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The UTF-8 sequence that a lead byte starts. The second byte has a narrower range after
// some lead bytes, which rules out overlong forms, surrogates and values past U+10FFFF.
struct SequenceShape {
    size_t bytes;  // 0: not a lead byte
    unsigned char secondLow;
    unsigned char secondHigh;
};

SequenceShape shape_of(unsigned char lead) {
    if (lead < 0x80) return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

bool is_valid_sequence(std::string_view rest, const SequenceShape &shape) {
    if (shape.bytes == 0 || rest.size() < shape.bytes) return false;
    if (shape.bytes == 1) return true;
    const auto second = static_cast<unsigned char>(rest[1]);
    if (second < shape.secondLow || second > shape.secondHigh) return false;
    for (size_t i = 2; i < shape.bytes; ++i) {
        if (!is_continuation(static_cast<unsigned char>(rest[i]))) return false;
    }
    return true;
}

}  // namespace

size_t utf16_length(std::string_view utf8) {
    size_t units = 0;
    size_t position = 0;
    while (position < utf8.size()) {
        const std::string_view rest = utf8.substr(position);
        const SequenceShape shape = shape_of(static_cast<unsigned char>(rest[0]));
        if (is_valid_sequence(rest, shape)) {
            units += shape.bytes == 4 ? 2 : 1;
            position += shape.bytes;
        } else {
            units += 1;
            position += 1;
        }
    }
    return units;
}

}  // namespace foundation
