// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// A local reference that is deleted as soon as its holder goes.
#ifndef TARVOCAT_SNAPSHOT_LOCAL_REF_H
#define TARVOCAT_SNAPSHOT_LOCAL_REF_H

#include <jni.h>

namespace tarvocat {

// Holds one local reference (or null) and deletes it on destruction, unless
// it was handed on with release(). DeleteLocalRef may run while an exception
// is pending, so holders unwind safely from any failed step. Move-only.
template <typename Ref = jobject>
class LocalRef {
public:
    LocalRef(JNIEnv *env, Ref ref) noexcept : env_(env), ref_(ref) {}
    LocalRef(const LocalRef &) = delete;
    LocalRef &operator=(const LocalRef &) = delete;
    LocalRef(LocalRef &&other) noexcept : env_(other.env_), ref_(other.release()) {}
    LocalRef &operator=(LocalRef &&) = delete;
    ~LocalRef() {
        if (ref_ != nullptr) {
            env_->DeleteLocalRef(ref_);
        }
    }

    Ref get() const noexcept { return ref_; }
    explicit operator bool() const noexcept { return ref_ != nullptr; }

    // Hands the reference on; the holder no longer deletes it.
    Ref release() noexcept {
        Ref ref = ref_;
        ref_ = nullptr;
        return ref;
    }

private:
    JNIEnv *env_;
    Ref ref_;
};

}  // namespace tarvocat

#endif  // TARVOCAT_SNAPSHOT_LOCAL_REF_H
