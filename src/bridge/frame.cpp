// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

#include "bridge/frame.h"

#include "bridge/converted_string.h"
#include "bridge/thread_context.h"
#include "snapshot/catalog_export.h"
#include "snapshot/catalog_snapshot.h"

namespace tarvocat {
namespace {

bool anyRequiredMissing(const MaintenanceMethod &method, std::span<const jstring> arguments) {
    for (std::size_t i = 0; i < method.parameters.size(); ++i) {
        if (!method.parameters[i].nullable && arguments[i] == nullptr) {
            return true;
        }
    }
    return false;
}

// The converted texts of one call. The required arguments are converted
// first, in Java order, then the nullable ones that were given, in Java
// order; they are released in that same order.
class ArgumentConversion {
public:
    // Gives false when a conversion failed: the virtual machine's error is
    // pending, and the texts converted before it are still held for release.
    bool convert(JNIEnv *env, const MaintenanceMethod &method,
                 std::span<const jstring> arguments) noexcept {
        for (const bool nullablePass : {false, true}) {
            for (std::size_t i = 0; i < method.parameters.size(); ++i) {
                if (method.parameters[i].nullable != nullablePass || arguments[i] == nullptr) {
                    continue;
                }
                ConvertedString &converted = converted_[count_++];
                if (!converted.acquire(env, arguments[i])) {
                    return false;
                }
                texts_[i] = converted.text();
            }
        }
        return true;
    }

    void releaseAll() noexcept {
        for (std::size_t i = 0; i < count_; ++i) {
            converted_[i].release();
        }
        texts_ = {};
    }

    const ArgumentTexts &texts() const noexcept { return texts_; }

private:
    std::array<ConvertedString, kMaxParameters> converted_;
    std::size_t count_ = 0;
    ArgumentTexts texts_{};
};

// Checks the limited parameters in Java order; stops at the first rejected
// one, which has left its exception pending.
bool lengthsAccepted(JNIEnv *env, const MaintenanceMethod &method, const ArgumentTexts &texts) {
    for (std::size_t i = 0; i < method.parameters.size(); ++i) {
        const Parameter &parameter = method.parameters[i];
        if (parameter.lengthLimit &&
            checkParameterLength(env, texts[i], *parameter.lengthLimit, parameter.name) == 0) {
            return false;
        }
    }
    return true;
}

// Runs body with the calling thread's client context attached, and ends a
// context that the attach began once body is done, whatever it left pending.
template <typename Body>
void inThreadContext(JNIEnv *env, Body body) noexcept {
    ClientContext slot = nullptr;
    if (attachThreadContext(env, &slot) != 0) {
        return;
    }
    body();
    releaseThreadContext(env, &slot);
}

}  // namespace

void runMaintenanceCall(JNIEnv *env, const MaintenanceMethod &method,
                        std::span<const jstring> arguments) noexcept {
    if (anyRequiredMissing(method, arguments)) {
        throwIllegalArgumentException(env, method.nullMessage);
        return;
    }
    inThreadContext(env, [&] {
        ArgumentConversion conversion;
        const bool converted = conversion.convert(env, method, arguments);
        // Cleared so that a call stopped before its client call (a rejected
        // length, a failed conversion) reads as no client failure.
        ClientStatusArea status{};
        if (converted && lengthsAccepted(env, method, conversion.texts())) {
            method.operation(conversion.texts(), status);
        }
        conversion.releaseAll();
        if (vemo::statusErrorCode(status) != 0) {
            reportClientFailure(env, method.failureReport, status);
        }
    });
}

jobject runCatalogCall(JNIEnv *env) noexcept {
    jobject catalog = nullptr;
    inThreadContext(env, [&] {
        CatalogSnapshot *snapshot = buildCatalogSnapshot();
        if (snapshot == nullptr) {
            throwHostConnectionException(env, kFirstCode, kNoCatalogSnapshot, nullptr);
            return;
        }
        catalog = exportCatalogSnapshot(env, snapshot);
        freeCatalogSnapshot(snapshot);
    });
    return catalog;
}

}  // namespace tarvocat
