// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// A JVMTI agent for the end-to-end tests: counts the live local references
// of every native call of UtilityCollection in the running virtual machine
// and fails the run when a call holds more than the library's bound.
//
//   java -agentpath:liblocal_ref_agent.so[=OPTION,...] ...
//
// Options:
//   deletes-ignored  DeleteLocalRef does nothing during a counted call, so
//                    the library behaves as one built without its deletes
//                    (the test that shows the agent catches a leak).
//
// -Xcheck:jni warns about too many local references only in some builds of
// the virtual machine, so the count is kept here. At start the agent puts its
// own functions into the JNI function table: those that give a new local
// reference (counted when the reference is not null), DeleteLocalRef, and
// PushLocalFrame and PopLocalFrame (a popped frame ends the references made
// in it). When the virtual machine binds one of UtilityCollection's native
// methods, the agent binds it to a wrapper that counts from zero on the
// calling thread for the length of the call: the method's own arguments are
// not counted, the reference it returns is. Every other JNI call of the
// process passes through unchanged but for a thread-local check.
//
// A call above the bound prints a line beginning with "WARNING" on standard
// error (the test runner fails on any such line), and the virtual machine
// then exits with status 3 instead of its own. At exit the agent prints the
// most live references any call of each method held, so a log shows that it
// counted.
#include <jni.h>
#include <jvmti.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBound = 16;
constexpr int kFailureStatus = 3;
// A library that leaks goes over the bound in nearly every call: the first
// calls are told one by one, the rest counted at exit.
constexpr std::size_t kCallsTold = 10;
constexpr const char *kClassSignature = "Lcom/orlix/tavrik/hostconnection/UtilityCollection;";
constexpr const char *kPrefix = "tarvocat local references";

// The table the virtual machine had before the agent's functions went in;
// they call on through it.
JNINativeInterface_ original{};
bool deletesIgnored = false;
// Set once a call went over the bound (or a method went uncounted).
std::atomic<bool> runFails{false};
std::atomic<std::size_t> callsOver{0};
jvmtiEnv *jvmti = nullptr;

// ---- The count of the call running on this thread -----------------------

// The references made during the call, by local frame (the call's own frame
// first), so that DeleteLocalRef counts only what the call made and a popped
// frame takes its references with it.
struct CallCount {
    const char *method = nullptr;  // null: no counted call on this thread
    std::vector<std::vector<jobject>> frames;
    std::size_t live = 0;
    std::size_t peak = 0;
};

thread_local CallCount call;

void made(jobject ref) {
    if (call.method == nullptr || ref == nullptr) {
        return;
    }
    call.frames.back().push_back(ref);
    call.peak = std::max(call.peak, ++call.live);
}

// True when ref was made during the call and is live; it is then no more.
bool ended(jobject ref) {
    for (auto frame = call.frames.rbegin(); frame != call.frames.rend(); ++frame) {
        const auto found = std::find(frame->begin(), frame->end(), ref);
        if (found != frame->end()) {
            frame->erase(found);
            --call.live;
            return true;
        }
    }
    return false;
}

void report(const char *method, std::size_t peak) {
    runFails = true;
    if (++callsOver > kCallsTold) {
        return;
    }
    std::fprintf(stderr,
                 "WARNING: %s: UtilityCollection.%s held %zu live local references at once, "
                 "more than its bound of %zu\n",
                 kPrefix, method, peak, kBound);
    std::fflush(stderr);
}

// Counts for the length of one native call; a nested call (none is expected)
// counts on in the outer one.
// The highest peak of any call of each method, on any thread.
std::array<std::atomic<std::size_t>, 5> highestPeaks{};

void notePeak(std::size_t method, std::size_t peak) {
    std::size_t highest = highestPeaks[method].load();
    while (peak > highest && !highestPeaks[method].compare_exchange_weak(highest, peak)) {
    }
}

class CountedCall {
public:
    CountedCall(std::size_t index, const char *method)
        : index_(index), outer_(call.method != nullptr) {
        if (!outer_) {
            call.method = method;
            call.frames.assign(1, {});
            call.live = call.peak = 0;
        }
    }
    ~CountedCall() {
        if (outer_) {
            return;
        }
        notePeak(index_, call.peak);
        if (call.peak > kBound) {
            report(call.method, call.peak);
        }
        call.method = nullptr;
        call.frames.clear();
    }
    CountedCall(const CountedCall &) = delete;
    CountedCall &operator=(const CountedCall &) = delete;

private:
    std::size_t index_;
    bool outer_;
};

// ---- The JNI functions ----------------------------------------------------

// A function that gives a new local reference (or null): Slot is its member of
// the table.
template <auto Slot>
struct Making;

template <typename R, typename... A, R (*JNINativeInterface_::*Slot)(JNIEnv *, A...)>
struct Making<Slot> {
    static R call(JNIEnv *env, A... args) {
        R ref = (original.*Slot)(env, args...);
        made(ref);
        return ref;
    }
};

// A variadic one calls its va_list form (VaListForm), Before being the types
// of the arguments between the JNIEnv and the method ID.
template <auto VaListForm, typename... Before>
jobject variadic(JNIEnv *env, Before... before, jmethodID method, ...) {
    va_list args;
    va_start(args, method);
    jobject ref = (original.*VaListForm)(env, before..., method, args);
    va_end(args);
    made(ref);
    return ref;
}

void JNICALL deleteLocalRef(JNIEnv *env, jobject ref) {
    if (call.method == nullptr) {
        original.DeleteLocalRef(env, ref);
        return;
    }
    if (deletesIgnored) {
        return;
    }
    ended(ref);
    original.DeleteLocalRef(env, ref);
}

jint JNICALL pushLocalFrame(JNIEnv *env, jint capacity) {
    const jint result = original.PushLocalFrame(env, capacity);
    if (call.method != nullptr && result == 0) {
        call.frames.emplace_back();
    }
    return result;
}

jobject JNICALL popLocalFrame(JNIEnv *env, jobject result) {
    jobject kept = original.PopLocalFrame(env, result);
    if (call.method != nullptr && call.frames.size() > 1) {
        call.live -= call.frames.back().size();
        call.frames.pop_back();
        made(kept);
    }
    return kept;
}

void wrapJniFunctions(JNINativeInterface_ &table) {
    table.DefineClass = Making<&JNINativeInterface_::DefineClass>::call;
    table.FindClass = Making<&JNINativeInterface_::FindClass>::call;
    table.GetSuperclass = Making<&JNINativeInterface_::GetSuperclass>::call;
    table.ToReflectedMethod = Making<&JNINativeInterface_::ToReflectedMethod>::call;
    table.ToReflectedField = Making<&JNINativeInterface_::ToReflectedField>::call;
    table.ExceptionOccurred = Making<&JNINativeInterface_::ExceptionOccurred>::call;
    table.NewLocalRef = Making<&JNINativeInterface_::NewLocalRef>::call;
    table.AllocObject = Making<&JNINativeInterface_::AllocObject>::call;
    table.NewObject = variadic<&JNINativeInterface_::NewObjectV, jclass>;
    table.NewObjectV = Making<&JNINativeInterface_::NewObjectV>::call;
    table.NewObjectA = Making<&JNINativeInterface_::NewObjectA>::call;
    table.GetObjectClass = Making<&JNINativeInterface_::GetObjectClass>::call;
    table.CallObjectMethod = variadic<&JNINativeInterface_::CallObjectMethodV, jobject>;
    table.CallObjectMethodV = Making<&JNINativeInterface_::CallObjectMethodV>::call;
    table.CallObjectMethodA = Making<&JNINativeInterface_::CallObjectMethodA>::call;
    table.CallNonvirtualObjectMethod =
        variadic<&JNINativeInterface_::CallNonvirtualObjectMethodV, jobject, jclass>;
    table.CallNonvirtualObjectMethodV = Making<&JNINativeInterface_::CallNonvirtualObjectMethodV>::call;
    table.CallNonvirtualObjectMethodA = Making<&JNINativeInterface_::CallNonvirtualObjectMethodA>::call;
    table.GetObjectField = Making<&JNINativeInterface_::GetObjectField>::call;
    table.CallStaticObjectMethod = variadic<&JNINativeInterface_::CallStaticObjectMethodV, jclass>;
    table.CallStaticObjectMethodV = Making<&JNINativeInterface_::CallStaticObjectMethodV>::call;
    table.CallStaticObjectMethodA = Making<&JNINativeInterface_::CallStaticObjectMethodA>::call;
    table.GetStaticObjectField = Making<&JNINativeInterface_::GetStaticObjectField>::call;
    table.NewString = Making<&JNINativeInterface_::NewString>::call;
    table.NewStringUTF = Making<&JNINativeInterface_::NewStringUTF>::call;
    table.NewObjectArray = Making<&JNINativeInterface_::NewObjectArray>::call;
    table.GetObjectArrayElement = Making<&JNINativeInterface_::GetObjectArrayElement>::call;
    table.NewBooleanArray = Making<&JNINativeInterface_::NewBooleanArray>::call;
    table.NewByteArray = Making<&JNINativeInterface_::NewByteArray>::call;
    table.NewCharArray = Making<&JNINativeInterface_::NewCharArray>::call;
    table.NewShortArray = Making<&JNINativeInterface_::NewShortArray>::call;
    table.NewIntArray = Making<&JNINativeInterface_::NewIntArray>::call;
    table.NewLongArray = Making<&JNINativeInterface_::NewLongArray>::call;
    table.NewFloatArray = Making<&JNINativeInterface_::NewFloatArray>::call;
    table.NewDoubleArray = Making<&JNINativeInterface_::NewDoubleArray>::call;
    table.NewDirectByteBuffer = Making<&JNINativeInterface_::NewDirectByteBuffer>::call;
    table.GetModule = Making<&JNINativeInterface_::GetModule>::call;
    table.DeleteLocalRef = deleteLocalRef;
    table.PushLocalFrame = pushLocalFrame;
    table.PopLocalFrame = popLocalFrame;
}

// ---- The native methods -----------------------------------------------------

// UtilityCollection's native methods (all static), each bound to a wrapper
// that counts its call; Index is its place in kNames and boundTo.
constexpr std::array<const char *, 5> kNames{
    "catalogTCPIPNode", "unCatalogNode", "catalogDatabase", "unCatalogDatabase", "getCatalog"};
// The library's functions, as the virtual machine bound them.
std::array<void *, 5> boundTo{};

template <std::size_t Index, typename R, typename... A>
R counted(JNIEnv *env, jclass clazz, A... args) {
    CountedCall count(Index, kNames[Index]);
    using Function = R (*)(JNIEnv *, jclass, A...);
    return reinterpret_cast<Function>(boundTo[Index])(env, clazz, args...);
}

struct CountedMethod {
    std::size_t index;
    const char *signature;
    void *wrapper;
};

template <std::size_t Index, typename R, typename... A>
CountedMethod countedMethod(const char *signature) {
    return {Index, signature, reinterpret_cast<void *>(&counted<Index, R, A...>)};
}

const std::array<CountedMethod, 5> kMethods{
    countedMethod<0, void, jstring, jstring, jstring, jstring>(
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
    countedMethod<1, void, jstring>("(Ljava/lang/String;)V"),
    countedMethod<2, void, jstring, jstring, jstring, jstring, jstring>(
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
        "Ljava/lang/String;)V"),
    countedMethod<3, void, jstring>("(Ljava/lang/String;)V"),
    countedMethod<4, jobject>("()Ljava/util/List;"),
};

// ---- The agent's events -------------------------------------------------------

// A text the agent was given by JVMTI, freed when it goes.
class JvmtiText {
public:
    JvmtiText() = default;
    ~JvmtiText() {
        if (text_ != nullptr) {
            jvmti->Deallocate(reinterpret_cast<unsigned char *>(text_));
        }
    }
    JvmtiText(const JvmtiText &) = delete;
    JvmtiText &operator=(const JvmtiText &) = delete;
    char **out() { return &text_; }
    std::string str() const { return text_ ? text_ : ""; }

private:
    char *text_ = nullptr;
};

// False also before the virtual machine has started, when JVMTI cannot tell.
bool declaredByUtilityCollection(JNIEnv *env, jmethodID method) {
    jclass declaring = nullptr;
    if (jvmti->GetMethodDeclaringClass(method, &declaring) != JVMTI_ERROR_NONE) {
        return false;
    }
    JvmtiText signature;
    const bool ours =
        jvmti->GetClassSignature(declaring, signature.out(), nullptr) == JVMTI_ERROR_NONE &&
        signature.str() == kClassSignature;
    env->DeleteLocalRef(declaring);
    return ours;
}

void JNICALL onNativeMethodBind(jvmtiEnv *, JNIEnv *env, jthread, jmethodID method,
                                void *address, void **newAddress) {
    if (!declaredByUtilityCollection(env, method)) {
        return;
    }
    JvmtiText name;
    JvmtiText signature;
    if (jvmti->GetMethodName(method, name.out(), signature.out(), nullptr) != JVMTI_ERROR_NONE) {
        return;
    }
    for (const CountedMethod &counted : kMethods) {
        if (name.str() == kNames[counted.index] && signature.str() == counted.signature) {
            if (address != counted.wrapper) {
                boundTo[counted.index] = address;
            }
            *newAddress = counted.wrapper;
            return;
        }
    }
    // A native method the agent does not know would go uncounted.
    runFails = true;
    std::fprintf(stderr, "WARNING: %s: UtilityCollection.%s%s is not counted by the agent\n",
                 kPrefix, name.str().c_str(), signature.str().c_str());
}

void JNICALL onVmInit(jvmtiEnv *, JNIEnv *, jthread) {
    jniNativeInterface *table = nullptr;
    if (jvmti->GetJNIFunctionTable(&table) != JVMTI_ERROR_NONE) {
        std::fprintf(stderr, "WARNING: %s: the JNI function table could not be read\n", kPrefix);
        std::_Exit(kFailureStatus);
    }
    original = *table;
    JNINativeInterface_ wrapped = *table;
    jvmti->Deallocate(reinterpret_cast<unsigned char *>(table));
    wrapJniFunctions(wrapped);
    if (jvmti->SetJNIFunctionTable(&wrapped) != JVMTI_ERROR_NONE) {
        std::fprintf(stderr, "WARNING: %s: the JNI function table could not be set\n", kPrefix);
        std::_Exit(kFailureStatus);
    }
}

void printHighestPeaks() {
    std::string line = std::string(kPrefix) + ": the most live at once in a call:";
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        line += std::string(i ? ", " : " ") + kNames[i] + " " + std::to_string(highestPeaks[i]);
    }
    std::fprintf(stderr, "%s (bound %zu)\n", line.c_str(), kBound);
}

// The tests may all have passed; the run still fails.
void JNICALL onVmDeath(jvmtiEnv *, JNIEnv *) {
    printHighestPeaks();
    if (runFails) {
        std::fprintf(stderr, "WARNING: %s: the run fails (calls over the bound: %zu); exit status %d\n",
                     kPrefix, callsOver.load(), kFailureStatus);
        std::fflush(nullptr);
        std::_Exit(kFailureStatus);
    }
}

bool readOptions(const char *options) {
    std::string rest = options ? options : "";
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string option = rest.substr(0, comma);
        rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
        if (option == "deletes-ignored") {
            deletesIgnored = true;
        } else if (!option.empty()) {
            std::fprintf(stderr, "%s: unknown agent option \"%s\"\n", kPrefix, option.c_str());
            return false;
        }
    }
    return true;
}

bool check(jvmtiError error, const char *what) {
    if (error != JVMTI_ERROR_NONE) {
        std::fprintf(stderr, "%s: %s failed (JVMTI error %d)\n", kPrefix, what, error);
        return false;
    }
    return true;
}

}  // namespace

JNIEXPORT jint JNICALL Agent_OnLoad(JavaVM *vm, char *options, void *) {
    if (!readOptions(options) ||
        vm->GetEnv(reinterpret_cast<void **>(&jvmti), JVMTI_VERSION_1_2) != JNI_OK) {
        return JNI_ERR;
    }
    jvmtiCapabilities capabilities{};
    capabilities.can_generate_native_method_bind_events = 1;
    jvmtiEventCallbacks callbacks{};
    callbacks.VMInit = onVmInit;
    callbacks.VMDeath = onVmDeath;
    callbacks.NativeMethodBind = onNativeMethodBind;
    const bool ready =
        check(jvmti->AddCapabilities(&capabilities), "AddCapabilities") &&
        check(jvmti->SetEventCallbacks(&callbacks, sizeof callbacks), "SetEventCallbacks") &&
        check(jvmti->SetEventNotificationMode(JVMTI_ENABLE, JVMTI_EVENT_VM_INIT, nullptr),
              "enabling VMInit") &&
        check(jvmti->SetEventNotificationMode(JVMTI_ENABLE, JVMTI_EVENT_VM_DEATH, nullptr),
              "enabling VMDeath") &&
        check(jvmti->SetEventNotificationMode(JVMTI_ENABLE, JVMTI_EVENT_NATIVE_METHOD_BIND,
                                              nullptr),
              "enabling NativeMethodBind");
    return ready ? JNI_OK : JNI_ERR;
}
