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

}  // namespace tarvocat
