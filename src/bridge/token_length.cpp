#include "bridge/token_length.h"

namespace tarvocat {

std::size_t tokenLength(const char *text) noexcept {
    std::size_t length = 0;
    if (text != nullptr) {
        while (text[length] != '\0' && text[length] != ' ') {
            ++length;
        }
    }
    return length;
}

std::size_t lengthWithoutTrailingBlanks(const char *text) noexcept {
    std::size_t length = 0;
    if (text != nullptr) {
        // One forward pass: " a b  " ends with 4, set by the b at index 3.
        for (std::size_t i = 0; text[i] != '\0'; ++i) {
            if (text[i] != ' ') {
                length = i + 1;
            }
        }
    }
    return length;
}

}  // namespace tarvocat
