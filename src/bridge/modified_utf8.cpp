#include "bridge/modified_utf8.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace tarvocat {
namespace {

bool inRange(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

enum class Form {
    Kept,      // valid modified UTF-8, copied as it is
    FourByte,  // a standard 4-byte sequence, written as two surrogate halves
    Single,    // one byte taken as an ISO-8859-1 character
};

struct Sequence {
    Form form;
    std::size_t length;  // input bytes it covers
};

// The sequence that starts at text[i]. Reading past the end gives 0, which is
// never a continuation byte, so a sequence cut short falls back to Single.
Sequence sequenceAt(std::string_view text, std::size_t i) {
    auto at = [&](std::size_t k) -> unsigned char {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    };
    const unsigned char lead = at(0);
    if (inRange(lead, 0x01, 0x7F)) {
        return {Form::Kept, 1};
    }
    if ((lead == 0xC0 && at(1) == 0x80) || (inRange(lead, 0xC2, 0xDF) && isContinuation(at(1)))) {
        return {Form::Kept, 2};
    }
    if ((lead == 0xE0 && inRange(at(1), 0xA0, 0xBF) && isContinuation(at(2))) ||
        (inRange(lead, 0xE1, 0xEF) && isContinuation(at(1)) && isContinuation(at(2)))) {
        return {Form::Kept, 3};
    }
    const bool fourByteStart = (lead == 0xF0 && inRange(at(1), 0x90, 0xBF)) ||
                               (inRange(lead, 0xF1, 0xF3) && isContinuation(at(1))) ||
                               (lead == 0xF4 && inRange(at(1), 0x80, 0x8F));
    if (fourByteStart && isContinuation(at(2)) && isContinuation(at(3))) {
        return {Form::FourByte, 4};
    }
    return {Form::Single, 1};
}

char *putThreeByteUnit(char *out, unsigned unit) {
    *out++ = static_cast<char>(0xE0 | (unit >> 12));
    *out++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (unit & 0x3F));
    return out;
}

char *putSurrogatePair(char *out, const unsigned char *bytes) {
    const unsigned codePoint = ((bytes[0] & 0x07u) << 18) | ((bytes[1] & 0x3Fu) << 12) |
                               ((bytes[2] & 0x3Fu) << 6) | (bytes[3] & 0x3Fu);
    const unsigned offset = codePoint - 0x10000;
    out = putThreeByteUnit(out, 0xD800 | (offset >> 10));
    return putThreeByteUnit(out, 0xDC00 | (offset & 0x3FF));
}

// ISO-8859-1 byte to its 2-byte form; 00 gives C0 80, modified UTF-8's NUL.
char *putLatin1(char *out, unsigned char byte) {
    *out++ = static_cast<char>(0xC0 | (byte >> 6));
    *out++ = static_cast<char>(0x80 | (byte & 0x3F));
    return out;
}

// Every text the virtual machine gets from the library is at most a report
// of 511 message bytes; this covers it on the stack.
constexpr std::size_t kStackBufferSize = 2048;

// The length of the text's leading run of plain ASCII (bytes 01..7F), which
// is valid as it stands. Nearly every text is nothing else, so the run is
// passed over a word at a time.
std::size_t asciiPrefixLength(std::string_view text) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        // A high bit here means a byte of 80..FF, or a 00 byte (whose
        // subtraction borrows).
        if (((word - kOnes) | word) & kHighBits) {
            break;
        }
    }
    while (i < text.size() && inRange(static_cast<unsigned char>(text[i]), 0x01, 0x7F)) {
        ++i;
    }
    return i;
}

}  // namespace

bool isPlainAscii(std::string_view text) noexcept { return asciiPrefixLength(text) == text.size(); }

bool isModifiedUtf8(std::string_view text) noexcept {
    for (std::size_t i = asciiPrefixLength(text); i < text.size();) {
        const Sequence sequence = sequenceAt(text, i);
        if (sequence.form != Form::Kept) {
            return false;
        }
        i += sequence.length;
    }
    return true;
}

// Hands the text itself over when it is already valid, otherwise a converted
// copy, on the stack when it fits.
jstring newJavaString(JNIEnv *env, const char *text) noexcept {
    const std::string_view view(text);
    if (isModifiedUtf8(view)) {
        return env->NewStringUTF(text);
    }
    const std::size_t needed = modifiedUtf8Capacity(view.size()) + 1;
    char onStack[kStackBufferSize];
    std::unique_ptr<char[]> onHeap;
    char *buffer = onStack;
    if (needed > sizeof onStack) {
        onHeap.reset(new (std::nothrow) char[needed]);
        buffer = onHeap.get();
    }
    if (buffer == nullptr) {
        if (jclass error = env->FindClass("java/lang/OutOfMemoryError")) {
            env->ThrowNew(error, "no memory to convert a text to modified UTF-8");
        }
        return nullptr;
    }
    toModifiedUtf8(view, buffer);
    return env->NewStringUTF(buffer);
}

std::size_t toModifiedUtf8(std::string_view text, char *out) noexcept {
    char *const start = out;
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        const Sequence sequence = sequenceAt(text, i);
        switch (sequence.form) {
        case Form::Kept:
            std::memcpy(out, bytes + i, sequence.length);
            out += sequence.length;
            break;
        case Form::FourByte:
            out = putSurrogatePair(out, bytes + i);
            break;
        case Form::Single:
            out = putLatin1(out, bytes[i]);
            break;
        }
        i += sequence.length;
    }
    *out = '\0';
    return static_cast<std::size_t>(out - start);
}

}  // namespace tarvocat
