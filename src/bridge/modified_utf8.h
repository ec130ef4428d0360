// Texts handed to the virtual machine.
//
// NewStringUTF and ThrowNew take modified UTF-8 and do not check it: HotSpot
// silently cuts a text at a standard 4-byte sequence, other virtual machines
// abort. Texts from the client are bytes of unknown form, so every one of
// them passes through toModifiedUtf8 at the moment it is handed to the
// virtual machine, and nowhere earlier: what goes to the client, and what the
// snapshot keeps, stays the bytes it is.
//
// The conversion keeps every sequence that is already valid modified UTF-8
// (bytes 01..7F; C0 80; a 2-byte sequence C2..DF; a 3-byte sequence, E0 with
// A0..BF or E1..EF, each half of a surrogate pair written on its own
// included), turns a standard 4-byte sequence into its two 3-byte surrogate
// halves, and takes every other byte on its own as an ISO-8859-1 character
// (so E9 alone and C3 A9 both become U+00E9). A NUL inside the view becomes
// C0 80. The output is never more than twice as long as the input.
#ifndef TARVOCAT_BRIDGE_MODIFIED_UTF8_H
#define TARVOCAT_BRIDGE_MODIFIED_UTF8_H

#include <jni.h>

#include <cstddef>
#include <string_view>

namespace tarvocat {

// True for a continuation byte (10xxxxxx): one that never starts a sequence.
constexpr bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The most bytes toModifiedUtf8 writes for an input of inputLength bytes, the
// terminating NUL not counted.
constexpr std::size_t modifiedUtf8Capacity(std::size_t inputLength) {
    return 2 * inputLength;
}

// True when text is valid modified UTF-8 as it stands (an empty text is).
bool isModifiedUtf8(std::string_view text) noexcept;

// True when text is plain ASCII, bytes 01..7F alone (an empty text is): the
// texts that are valid modified UTF-8 without a look at their sequences.
bool isPlainAscii(std::string_view text) noexcept;

// Writes the modified UTF-8 form of text to out, followed by a NUL, and gives
// its length. out must hold modifiedUtf8Capacity(text.size()) + 1 bytes.
std::size_t toModifiedUtf8(std::string_view text, char *out) noexcept;

// NewStringUTF of the modified UTF-8 form of text (a NUL-terminated byte
// string). Gives what NewStringUTF gives: a new local reference, or null with
// the virtual machine's error pending. When the converted copy cannot be
// allocated, gives null with OutOfMemoryError pending (or the error that
// raising it left). Must not be called with an exception pending.
jstring newJavaString(JNIEnv *env, const char *text) noexcept;

}  // namespace tarvocat

#endif  // TARVOCAT_BRIDGE_MODIFIED_UTF8_H
