// The text of a Java string, borrowed from the virtual machine for one call.
#ifndef TARVOCAT_BRIDGE_CONVERTED_STRING_H
#define TARVOCAT_BRIDGE_CONVERTED_STRING_H

#include <jni.h>

namespace tarvocat {

// Holds the modified UTF-8 text of one Java string from GetStringUTFChars
// until release() or its destruction, whichever comes first; releases only
// what it acquired. Neither copied nor moved: each stays in its frame.
class ConvertedString {
public:
    ConvertedString() = default;
    ConvertedString(const ConvertedString &) = delete;
    ConvertedString &operator=(const ConvertedString &) = delete;
    ~ConvertedString() { release(); }

    // Converts string (not null). Gives false when the virtual machine could
    // not: its error is then pending and nothing is held.
    bool acquire(JNIEnv *env, jstring string) noexcept {
        release();
        env_ = env;
        string_ = string;
        text_ = env->GetStringUTFChars(string, nullptr);
        return text_ != nullptr;
    }

    void release() noexcept {
        if (text_ != nullptr) {
            env_->ReleaseStringUTFChars(string_, text_);
            text_ = nullptr;
        }
    }

    // The text, or null when nothing is held.
    const char *text() const noexcept { return text_; }

private:
    JNIEnv *env_ = nullptr;
    jstring string_ = nullptr;
    const char *text_ = nullptr;
};

}  // namespace tarvocat

#endif  // TARVOCAT_BRIDGE_CONVERTED_STRING_H
