// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// A fake JNIEnv for the native tests: the library's entry points run against
// it with no virtual machine.
//
// FakeJni fills a JNINativeInterface_ table. It models Java strings (made by
// the test from byte texts; every GetStringUTFChars is a fresh heap copy, so
// a use after release is caught by the address sanitizer), the classes and
// methods the library may look up, real in-memory ArrayList, HashMap and
// exception objects that a test inspects as a tree, the pending exception,
// and local references and frames.
//
// It records every JNI call in order (compactly: the record a test reads is
// made from it when asked for), and records as a violation (for the
// test to assert absent): a JNI function other than ExceptionCheck, the
// releases, the deletes and the local frame functions called while an
// exception is pending; a text handed to NewStringUTF or ThrowNew that is not
// valid modified UTF-8; a stale, null or wrongly typed reference; a release
// of a text not acquired, or released twice; and any slot of the table the
// library has no business calling (those slots trap instead of crashing).
//
// A test can make the k-th failable call fail the way the JNI specification
// allows: null (or a negative result) with OutOfMemoryError pending; a Java
// method called through CallObjectMethod or CallBooleanMethod throws instead.
#ifndef TARVOCAT_TESTS_FAKE_JNI_H
#define TARVOCAT_TESTS_FAKE_JNI_H

#include <jni.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fakejni {

inline constexpr const char *kArrayList = "java/util/ArrayList";
inline constexpr const char *kHashMap = "java/util/HashMap";
inline constexpr const char *kString = "java/lang/String";
inline constexpr const char *kIllegalArgument = "java/lang/IllegalArgumentException";
inline constexpr const char *kHostConnection =
    "com/orlix/tavrik/hostconnection/HostConnectionException";
inline constexpr const char *kOutOfMemory = "java/lang/OutOfMemoryError";
inline constexpr const char *kNoClassDefFound = "java/lang/NoClassDefFoundError";
inline constexpr const char *kNoSuchMethod = "java/lang/NoSuchMethodError";

// A Java object of the fake virtual machine.
struct Object {
    enum class Kind { Class, String, List, Map, Throwable };
    Kind kind = Kind::String;
    // A Class: the name it was found by. Any other object: its class's name.
    std::string className;
    // A String: its modified UTF-8 bytes.
    std::string text;
    // A List: its elements. A Map: its entries, in the order first put.
    std::vector<const Object *> elements;
    std::vector<std::pair<const Object *, const Object *>> entries;
    // A Throwable: how it was made ("ThrowNew", or the constructor's
    // signature), its cause, its two codes and its message (a String, or the
    // ThrowNew text).
    std::string madeBy;
    const Object *cause = nullptr;
    std::optional<int> firstCode;
    std::optional<int> reasonCode;
    std::optional<std::string> message;

    // Map lookup by the text of a String key; null when absent.
    const Object *get(std::string_view key) const;
    std::vector<std::string> keys() const;
};

// A readable, stable form of an object tree, e.g.
//   [{NODE NAME="", COMMENT="Local system"}]
std::string dump(const Object *object);

// One JNI call: the function's name, a detail (class name, method name and
// signature, text) and whether an exception was pending when it was made.
struct JniCall {
    std::string function;
    std::string detail;
    bool exceptionPending = false;
    bool failedByInjection = false;
};

class FakeJni {
public:
    FakeJni();
    ~FakeJni();
    FakeJni(const FakeJni &) = delete;
    FakeJni &operator=(const FakeJni &) = delete;

    JNIEnv *env();

    // Back to the state of a new fake, keeping the storage it has grown, so
    // that a long run of short tests (the fuzzer's inputs) does not allocate
    // it again for each. References given before are then another fake's.
    void reset();

    // A Java string holding these (modified UTF-8) bytes, as the caller of a
    // native method passes it. Not counted as a local reference of the call.
    jstring string(std::string_view bytes);

    // --- Failure injection -------------------------------------------------
    // The k-th (1-based) failable call fails. Failable: FindClass,
    // GetMethodID, NewObject, NewStringUTF, GetStringUTFChars, Throw,
    // ThrowNew, CallObjectMethod, CallBooleanMethod, PushLocalFrame,
    // EnsureLocalCapacity.
    void failAt(std::size_t k);
    std::size_t failableCalls() const { return failable_; }
    // FindClass of this name fails as for an unknown class.
    void removeClass(const std::string &name);

    // --- What happened -----------------------------------------------------
    // The calls so far; the vector is brought up to date by each call of
    // calls(), so read it again after further JNI calls.
    const std::vector<JniCall> &calls() const;
    std::vector<std::string> functions() const;
    const std::vector<std::string> &violations() const { return violations_; }

    std::size_t conversions() const { return conversions_; }
    std::size_t releases() const { return releases_; }
    // Texts acquired with GetStringUTFChars and not released.
    std::size_t unreleased() const { return acquired_.size(); }

    std::size_t localsCreated() const { return localsCreated_; }
    std::size_t localsDeleted() const { return localsDeleted_; }
    std::size_t localsLive() const { return localsCreated_ - localsDeleted_; }
    std::size_t peakLocals() const { return peakLocals_; }
    // The most live local references above the capacity in force (16, or
    // what EnsureLocalCapacity or PushLocalFrame asked for); 0 if never over.
    std::size_t peakOverCapacity() const { return peakOverCapacity_; }

    const Object *pending() const { return pending_; }
    // The object a reference stands for (null for a null reference).
    const Object *object(jobject ref) const;
    // The text of a String reference ("?" for one the fake did not give).
    std::string textOf(jobject ref) const;

    // --- Used by the table's functions --------------------------------------
    struct Ref {
        Object *object;
        bool live;
        bool parameter;
        std::size_t frame;
        std::size_t index;  // in refs_
    };
    // A call's detail: a text of the caller's, which the record copies, or
    // up to three pieces of the fake's own constant texts (e.g. a method's
    // class, ".", its name), which it keeps as they are and joins only when
    // the record is read.
    struct Detail {
        Detail(std::string_view text) : text(text), constant(false) {}
        Detail(const char *text) : Detail(std::string_view(text)) {}
        Detail(const std::string &text) : Detail(std::string_view(text)) {}
        static Detail ofConstants(const char *a, const char *b = nullptr, const char *c = nullptr) {
            Detail detail(std::string_view{});
            detail.constants = {a, b, c};
            detail.constant = true;
            return detail;
        }
        std::string_view text;
        std::array<const char *, 3> constants{};  // null: none
        bool constant;
    };
    struct MethodSpec {
        const char *className;
        const char *name;
        const char *signature;
    };
    static FakeJni &of(JNIEnv *env);
    // Records the call; flags it when an exception is pending and the function
    // may not run then. Gives false when the call is to fail by injection.
    // function must be a string that outlives the fake (a literal).
    bool enter(const char *function, const Detail &detail, bool failable,
               bool allowedWhilePending = false);
    void violation(std::string what);
    Object *deref(jobject ref, const char *function);
    Object *newObject(Object::Kind kind, std::string_view className);
    jobject newLocal(Object *object);
    void deleteLocal(jobject ref);
    void raise(const char *className, std::string message);
    void setPending(Object *throwable) { pending_ = throwable; }
    bool hasPending() const { return pending_ != nullptr; }
    // The fake's own spelling of a class it knows and has not removed; null
    // otherwise.
    const char *knownClass(std::string_view name) const;
    // The method of that class, name and signature (of any class, for an
    // empty className); null when the fake has none.
    static const MethodSpec *findMethod(std::string_view className, std::string_view name,
                                        std::string_view signature);
    static bool isMethod(const MethodSpec *method);
    const char *acquire(jstring ref);
    void release(jstring ref, const char *chars);
    jint pushFrame(jint capacity);
    jobject popFrame(jobject result);
    void ensureCapacity(jint capacity);
    void checkText(const char *function, const char *text);

private:
    struct Handle {
        JNIEnv_ env;
        FakeJni *self;
    };
    // A local frame: its references are the live, non-parameter ones of
    // refs_ from firstRef on that carry its depth (those of frames above it
    // are gone by the time it is popped).
    struct Frame {
        std::size_t capacity;
        std::size_t firstRef;
        std::size_t live = 0;  // kept so that no check walks them
    };
    // One call as recorded: its detail is its constant pieces, or a slice
    // of details_.
    struct CallRecord {
        const char *function;
        std::array<const char *, 3> constantPieces;
        std::uint32_t detailAt;
        std::uint32_t detailSize;
        bool exceptionPending;
        bool failedByInjection;
    };
    // Texts laid end to end, copied with memcpy: appending to a std::string
    // costs several times more in the instrumented fuzzer build.
    class TextStore {
    public:
        std::size_t add(std::string_view text);
        std::string_view at(std::size_t offset, std::size_t size) const {
            return {bytes_.get() + offset, size};
        }
        void clear() { size_ = 0; }

    private:
        std::unique_ptr<char[]> bytes_;
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;
    };
    std::string detailOf(const CallRecord &record) const;
    void noteLive();
    // The Ref a reference stands for when this fake gave it; null otherwise.
    Ref *given(jobject ref) const;
    jobject handleOf(const Ref &ref) const;
    jobject addRef(Object *object, bool parameter);

    std::unique_ptr<JNINativeInterface_> table_;
    Handle handle_{};
    // Objects are made in place and, after a reset, made again in the same
    // places: objectsUsed_ of them are this run's.
    std::deque<Object> objects_;
    std::size_t objectsUsed_ = 0;
    // A reference the fake gives is a handle, not an address: its Ref's place
    // in refs_ under a tag of this fake (see handleOf), so that a reference
    // is checked in constant time however many the test made.
    std::vector<Ref> refs_;
    std::uintptr_t handleTag_;
    std::vector<Frame> frames_;
    std::vector<CallRecord> records_;
    TextStore details_;
    mutable std::vector<JniCall> calls_;  // records_ as read, made by calls()
    std::vector<std::string> violations_;
    std::map<const char *, std::size_t> acquired_;  // text -> index in refs_
    std::set<std::string, std::less<>> removed_;
    std::set<std::size_t> failAt_;
    std::size_t failable_ = 0;
    std::size_t conversions_ = 0;
    std::size_t releases_ = 0;
    std::size_t localsCreated_ = 0;
    std::size_t localsDeleted_ = 0;
    std::size_t peakLocals_ = 0;
    std::size_t peakOverCapacity_ = 0;
    Object *pending_ = nullptr;
};

// The checker of modified UTF-8 that the fake applies to every text going to
// the virtual machine; written on its own, from the definition, so that it
// can judge the library's converter.
bool isValidModifiedUtf8(std::string_view text);

// Judges a text that reached the virtual machine against the bytes the
// library made it from: it must be valid modified UTF-8, hold the original's
// 7-bit ASCII bytes in their order and no other ones, be at most twice as
// long, and be the original itself when that was valid already. Gives what
// is wrong, or null when nothing is.
const char *conversionFault(std::string_view converted, std::string_view original);

}  // namespace fakejni

#endif  // TARVOCAT_TESTS_FAKE_JNI_H
