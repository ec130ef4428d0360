// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The fake JNIEnv's table and object model.
#include "fake_jni.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

namespace fakejni {
namespace {

using Kind = Object::Kind;

// The constructor and reset() give the base frame this capacity, and noteLive() measures overflow
// against it. With 16, a seventeenth live local reference in that frame sets peakOverCapacity_ to
// 1, unless ensureCapacity() raised the limit before.
constexpr std::size_t kDefaultLocalCapacity = 16;

// The methods the library may look up, and nothing else.
constexpr std::array<FakeJni::MethodSpec, 6> kMethods{{
    {kArrayList, "<init>", "()V"},
    {kArrayList, "add", "(Ljava/lang/Object;)Z"},
    {kHashMap, "<init>", "()V"},
    {kHashMap, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;"},
    {kHostConnection, "<init>", "(Ljava/lang/Throwable;IILjava/lang/String;)V"},
    {kHostConnection, "<init>", "(Ljava/lang/Throwable;II)V"},
}};

// knownClass() hands out a pointer to an entry's text, so an entry must be a literal with a NUL
// after it. A class may stand here without a method in kMethods, as kString does: FindClass gives
// it, but GetMethodID on it raises kNoSuchMethod.
constexpr std::array<std::string_view, 8> kKnownClasses{
    kArrayList, kHashMap, kString, kIllegalArgument, kHostConnection,
    kOutOfMemory, kNoClassDefFound, kNoSuchMethod};

// A method ID is the address of its entry in kMethods. The table has static lifetime, so an ID
// stays good across reset() and between fakes, unlike an object handle. The cast drops const for
// the type's sake; nothing writes through it.
jmethodID toMethodId(const FakeJni::MethodSpec *method) {
    return reinterpret_cast<jmethodID>(const_cast<FakeJni::MethodSpec *>(method));
}

// This is a bare cast of whatever pointer the caller passed. Ask isMethod() about the result
// before reading through it.
const FakeJni::MethodSpec *toMethod(jmethodID id) {
    return reinterpret_cast<const FakeJni::MethodSpec *>(id);
}

// Quotes inside the text are not escaped, so the result is for reading and comparing, not for
// parsing back.
std::string quoted(const std::string &text) { return "\"" + text + "\""; }

// Whether two texts are equal. Written out, as the fake compares texts at
// every call: a standard comparison that a coverage-instrumented file also
// instantiates may be that file's copy, several times slower.
bool sameText(std::string_view a, std::string_view b) {
    // The size test keeps memcmp from reading past the shorter text, and the empty test keeps it
    // from being given the null pointer of a default string_view.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

// The same against one of the fake's C strings: the first byte rules out
// most of them before their length is taken.
bool sameText(std::string_view a, const char *b) {
    // "add" against "put" ends at 'a' and 'p' without a strlen. An empty text has no first byte to
    // read, so it matches when b starts with its NUL. b must not be null.
    return (a.empty() ? *b == '\0' : a[0] == *b) && sameText(a, std::string_view(b));
}

// ---- The table's functions ----------------------------------------------

jclass fakeFindClass(JNIEnv *env, const char *name) {
    FakeJni &fake = FakeJni::of(env);
    // A null name is taken as empty here so that the call can be recorded before it is reported as
    // a violation.
    const std::string_view className = name ? name : "";
    const char *known = fake.knownClass(className);
    // enter() comes before the checks because it records and counts the call and may inject a
    // failure. When it gives false the exception is already pending, so nothing is left but to
    // return the function's failure value. The other functions of the table keep the same order.
    if (!fake.enter("FindClass", known ? FakeJni::Detail::ofConstants(known) : FakeJni::Detail(className),
                    true)) {
        return nullptr;
    }
    if (name == nullptr) {
        fake.violation("FindClass with a null name");
        return nullptr;
    }
    if (known == nullptr) {
        fake.raise(kNoClassDefFound, std::string(className));
        return nullptr;
    }
    // Two lookups of one class give two Class objects, so the fake compares classes by className
    // and not by address.
    Object *cls = fake.newObject(Kind::Class, known);
    return static_cast<jclass>(fake.newLocal(cls));
}

// A null name or signature is taken as empty. No entry of kMethods has an empty one, so on a valid
// class such a call ends in kNoSuchMethod and not in a crash.
jmethodID fakeGetMethodID(JNIEnv *env, jclass clazz, const char *name, const char *signature) {
    FakeJni &fake = FakeJni::of(env);
    const std::string_view methodName = name ? name : "";
    const std::string_view methodSignature = signature ? signature : "";
    // The detail in the fake's own spelling when it has one: the same text.
    const FakeJni::MethodSpec *spelled = FakeJni::findMethod({}, methodName, methodSignature);
    // The pieces of a kMethods entry can be kept as pointers, since the table outlives the record.
    // The caller's own texts may be gone after the call, so they are joined into a string that
    // enter() copies.
    const FakeJni::Detail detail =
        spelled ? FakeJni::Detail::ofConstants(spelled->name, " ", spelled->signature)
                : FakeJni::Detail(std::string(methodName).append(" ").append(methodSignature));
    if (!fake.enter("GetMethodID", detail, true)) {
        return nullptr;
    }
    Object *cls = fake.deref(clazz, "GetMethodID");
    if (cls == nullptr || cls->kind != Kind::Class) {
        fake.violation("GetMethodID on something that is not a class");
        return nullptr;
    }
    // The first lookup ignored the class and served the detail alone. For "<init>" with "()V" on a
    // kHashMap class it found the kArrayList entry, which comes first; this one finds the entry of
    // kHashMap, whose address becomes the ID.
    const FakeJni::MethodSpec *method =
        FakeJni::findMethod(cls->className, methodName, methodSignature);
    if (method == nullptr) {
        fake.raise(kNoSuchMethod, cls->className + "." + std::string(methodName) +
                                      std::string(methodSignature));
        return nullptr;
    }
    return toMethodId(method);
}

// The type says which member counts: for 'L' it is ref and value is 0, for a primitive it is value
// and ref is null.
struct Argument {
    char type;
    jobject ref;
    jint value;
};

// The arguments of a call, in place: the methods the fake knows take at most
// four.
class Arguments {
public:
    static constexpr std::size_t kMost = 4;
    // There is no bounds check here, so ask full() first, as the loop in readArguments() does.
    void add(Argument argument) { items_[count_++] = argument; }
    bool full() const { return count_ == kMost; }
    std::size_t size() const { return count_; }
    const Argument &operator[](std::size_t i) const { return items_[i]; }

private:
    std::array<Argument, kMost> items_{};
    std::size_t count_ = 0;
};

// One argument per parameter of the method's signature: 'L' for a
// reference, else the primitive's letter.
Arguments readArguments(const FakeJni::MethodSpec *method, va_list args) {
    Arguments result;
    for (const char *p = method->signature + 1; *p && *p != ')' && !result.full(); ++p) {
        if (*p == 'L') {
            result.add({*p, va_arg(args, jobject), 0});
            // This moves to the ';' that ends the class name, and the loop's ++p then steps past
            // it. Without it the letters of the name would be read as further parameters, and
            // va_arg would take arguments that were not passed.
            p = std::strchr(p, ';');
        } else {
            // The one primitive among the parameters in kMethods is I, so jint is the right type
            // to read. A method with a wider primitive, such as J, would need a va_arg of its own
            // type.
            result.add({*p, nullptr, va_arg(args, jint)});
        }
    }
    return result;
}

// Checks the method belongs to the receiver's class; gives the method or null.
const FakeJni::MethodSpec *methodOf(FakeJni &fake, jmethodID id, const std::string &className,
                                    const char *function) {
    const FakeJni::MethodSpec *method = toMethod(id);
    // The ID can be any pointer, so its address is checked before the entry's className is read.
    // The class must then match exactly: the fake has no notion of a superclass.
    if (!FakeJni::isMethod(method)) {
        fake.violation(std::string(function) + " with a method ID the fake did not give");
        return nullptr;
    }
    if (!sameText(className, method->className)) {
        fake.violation(std::string(function) + ": " + method->className + "." + method->name +
                       " used on " + className);
        return nullptr;
    }
    return method;
}

// The method has passed methodOf() and is a constructor, so a class that is neither the list nor
// the map is kHostConnection. Both of its constructors take at least three arguments, which is why
// args[0] to args[2] can be read without asking the size.
Object *makeInstance(FakeJni &fake, const Object &cls, const FakeJni::MethodSpec &method,
                     const Arguments &args) {
    if (sameText(cls.className, kArrayList)) {
        return fake.newObject(Kind::List, cls.className);
    }
    if (sameText(cls.className, kHashMap)) {
        return fake.newObject(Kind::Map, cls.className);
    }
    Object *throwable = fake.newObject(Kind::Throwable, cls.className);
    // The signature tells a test which of the two constructors ran. The message cannot, as it is
    // unset both for the short form and for the long form given a null string.
    throwable->madeBy = method.signature;
    Object *cause = fake.deref(args[0].ref, "NewObject");
    if (cause != nullptr && cause->kind != Kind::Throwable) {
        // The violation is recorded and the object is still built, so that the run goes on and
        // later calls are checked as well.
        fake.violation("NewObject: the cause is not a Throwable");
    }
    throwable->cause = cause;
    throwable->firstCode = args[1].value;
    throwable->reasonCode = args[2].value;
    // "(Ljava/lang/Throwable;II)V" yields three arguments, so there is no args[3] to read and the
    // message stays unset.
    if (args.size() > 3) {
        Object *message = fake.deref(args[3].ref, "NewObject");
        if (message != nullptr && message->kind != Kind::String) {
            fake.violation("NewObject: the message is not a String");
        }
        if (message != nullptr) {
            throwable->message = message->text;
        }
    }
    return throwable;
}

// The variadic functions and their va_list forms (which the C++ wrappers of
// jni.h call) share one body and record the same name.
jobject fakeNewObjectV(JNIEnv *env, jclass clazz, jmethodID methodID, va_list args) {
    FakeJni &fake = FakeJni::of(env);
    const FakeJni::MethodSpec *named = toMethod(methodID);
    // The detail reads the entry's class and signature, which is allowed only for an address
    // inside kMethods. An unknown ID is recorded as "?" and reported further down by methodOf().
    const bool known = FakeJni::isMethod(named);
    if (!fake.enter("NewObject", known ? std::string(named->className) + " " + named->signature
                                       : std::string("?"),
                    true)) {
        return nullptr;
    }
    Object *cls = fake.deref(clazz, "NewObject");
    if (cls == nullptr || cls->kind != Kind::Class) {
        fake.violation("NewObject on something that is not a class");
        return nullptr;
    }
    const FakeJni::MethodSpec *method = methodOf(fake, methodID, cls->className, "NewObject");
    // The null test must come first, as strcmp reads the name. A rejected ID leaves two
    // violations, the one from methodOf() and this one.
    if (method == nullptr || std::strcmp(method->name, "<init>") != 0) {
        fake.violation("NewObject with a method that is not a constructor");
        return nullptr;
    }
    const Arguments arguments = readArguments(method, args);
    return fake.newLocal(makeInstance(fake, *cls, *method, arguments));
}

jobject fakeNewObject(JNIEnv *env, jclass clazz, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    jobject result = fakeNewObjectV(env, clazz, methodID, args);
    va_end(args);
    return result;
}

// This follows the equality a Java map uses for strings: equal text is enough. Two null keys are
// the same key, and objects of other kinds match by identity alone.
bool sameKey(const Object *a, const Object *b) {
    if (a == b) {
        return true;
    }
    return a && b && a->kind == Kind::String && b->kind == Kind::String && a->text == b->text;
}

// A Java method called on an object: checks receiver and method, and applies
// an injected failure by throwing. Gives the receiver, or null when the call
// is not to go on.
Object *javaCall(FakeJni &fake, const char *function, jobject obj, jmethodID methodID,
                 const FakeJni::MethodSpec **method) {
    const FakeJni::MethodSpec *named = toMethod(methodID);
    const bool known = FakeJni::isMethod(named);
    // enter() knows a Java method by the "Call" at the start of the function's name and words the
    // injected exception to match. Pass the JNI function's real name here.
    const bool proceed = fake.enter(
        function,
        known ? FakeJni::Detail::ofConstants(named->className, ".", named->name) : FakeJni::Detail("?"),
        true);
    if (!proceed) {
        return nullptr;
    }
    Object *receiver = fake.deref(obj, function);
    if (receiver == nullptr) {
        fake.violation(std::string(function) + " on a null object");
        return nullptr;
    }
    *method = methodOf(fake, methodID, receiver->className, function);
    // The method is written before the result is known, and may be null. Callers may read it only
    // when a receiver came back.
    return *method ? receiver : nullptr;
}

jobject fakeCallObjectMethodV(JNIEnv *env, jobject obj, jmethodID methodID, va_list args) {
    FakeJni &fake = FakeJni::of(env);
    const FakeJni::MethodSpec *method = nullptr;
    Object *map = javaCall(fake, "CallObjectMethod", obj, methodID, &method);
    if (map == nullptr) {
        return nullptr;
    }
    // javaCall() proved that the method belongs to the receiver's class, not that it fits this
    // function: "add" on a list or a constructor gets this far too.
    if (std::strcmp(method->name, "put") != 0) {
        fake.violation(std::string("CallObjectMethod with ") + method->name);
        return nullptr;
    }
    const Arguments arguments = readArguments(method, args);
    const Object *key = fake.deref(arguments[0].ref, "CallObjectMethod");
    const Object *value = fake.deref(arguments[1].ref, "CallObjectMethod");
    // A key already there keeps its place and takes the new value, so entries stay in the order of
    // first insertion and a dump is predictable. Putting a=1, b=2 and a=3 leaves a=3, b=2, and the
    // last call returns the 1.
    for (auto &entry : map->entries) {
        if (sameKey(entry.first, key)) {
            const Object *previous = entry.second;
            entry.second = value;
            // The replaced value comes back as a new local reference. It counts against the frame
            // like any other, so a library that ignores the result of put still uses up a slot
            // when a key repeats.
            return previous ? fake.newLocal(const_cast<Object *>(previous)) : nullptr;
        }
    }
    map->entries.emplace_back(key, value);
    return nullptr;
}

jobject fakeCallObjectMethod(JNIEnv *env, jobject obj, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    jobject result = fakeCallObjectMethodV(env, obj, methodID, args);
    va_end(args);
    return result;
}

jboolean fakeCallBooleanMethodV(JNIEnv *env, jobject obj, jmethodID methodID, va_list args) {
    FakeJni &fake = FakeJni::of(env);
    const FakeJni::MethodSpec *method = nullptr;
    Object *list = javaCall(fake, "CallBooleanMethod", obj, methodID, &method);
    if (list == nullptr) {
        return JNI_FALSE;
    }
    if (std::strcmp(method->name, "add") != 0) {
        fake.violation(std::string("CallBooleanMethod with ") + method->name);
        return JNI_FALSE;
    }
    const Arguments arguments = readArguments(method, args);
    // A null reference passes deref() without a violation and is stored as a null element, as an
    // ArrayList allows.
    list->elements.push_back(fake.deref(arguments[0].ref, "CallBooleanMethod"));
    return JNI_TRUE;
}

jboolean fakeCallBooleanMethod(JNIEnv *env, jobject obj, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    jboolean result = fakeCallBooleanMethodV(env, obj, methodID, args);
    va_end(args);
    return result;
}

jstring fakeNewStringUTF(JNIEnv *env, const char *bytes) {
    FakeJni &fake = FakeJni::of(env);
    if (!fake.enter("NewStringUTF", bytes ? bytes : "(null)", true)) {
        return nullptr;
    }
    if (bytes == nullptr) {
        fake.violation("NewStringUTF with null");
        return nullptr;
    }
    // A malformed text is reported, but the string is still made from it, so a test can look at
    // what would have reached Java.
    fake.checkText("NewStringUTF", bytes);
    Object *string = fake.newObject(Kind::String, kString);
    string->text = bytes;
    return static_cast<jstring>(fake.newLocal(string));
}

const char *fakeGetStringUTFChars(JNIEnv *env, jstring str, jboolean *isCopy) {
    FakeJni &fake = FakeJni::of(env);
    // textOf() gives "?" for a null or unknown handle, so the call can be recorded before
    // acquire() checks the reference.
    if (!fake.enter("GetStringUTFChars", fake.textOf(str), true)) {
        return nullptr;
    }
    if (isCopy) {
        *isCopy = JNI_TRUE;
    }
    return fake.acquire(str);
}

void fakeReleaseStringUTFChars(JNIEnv *env, jstring str, const char *chars) {
    FakeJni &fake = FakeJni::of(env);
    // This call cannot be made to fail and is legal while an exception is pending. enter() then
    // gives true, so its result is not looked at.
    fake.enter("ReleaseStringUTFChars", fake.textOf(str), false, true);
    fake.release(str, chars);
}

jint fakeThrow(JNIEnv *env, jthrowable obj) {
    FakeJni &fake = FakeJni::of(env);
    // When this fails by injection, the pending exception is the injected one and not the caller's
    // throwable.
    if (!fake.enter("Throw", "", true)) {
        return -1;
    }
    Object *throwable = fake.deref(obj, "Throw");
    if (throwable == nullptr || throwable->kind != Kind::Throwable) {
        fake.violation("Throw of something that is not a Throwable");
        return -1;
    }
    fake.setPending(throwable);
    return 0;
}

jint fakeThrowNew(JNIEnv *env, jclass clazz, const char *message) {
    FakeJni &fake = FakeJni::of(env);
    if (!fake.enter("ThrowNew", message ? message : "(null)", true)) {
        return -1;
    }
    Object *cls = fake.deref(clazz, "ThrowNew");
    if (cls == nullptr || cls->kind != Kind::Class) {
        fake.violation("ThrowNew on something that is not a class");
        return -1;
    }
    if (message != nullptr) {
        fake.checkText("ThrowNew", message);
    }
    // The throwable gets no local reference, as the library is not handed one, so ThrowNew leaves
    // the counts of locals alone.
    Object *throwable = fake.newObject(Kind::Throwable, cls->className);
    // madeBy sets this apart from a throwable built through NewObject, which carries its
    // constructor's signature, and from one made by raise(), marked "the virtual machine".
    throwable->madeBy = "ThrowNew";
    if (message != nullptr) {
        throwable->message = message;
    }
    fake.setPending(throwable);
    return 0;
}

jboolean fakeExceptionCheck(JNIEnv *env) {
    FakeJni &fake = FakeJni::of(env);
    fake.enter("ExceptionCheck", "", false, true);
    return fake.hasPending() ? JNI_TRUE : JNI_FALSE;
}

void fakeDeleteLocalRef(JNIEnv *env, jobject ref) {
    FakeJni &fake = FakeJni::of(env);
    fake.enter("DeleteLocalRef", "", false, true);
    fake.deleteLocal(ref);
}

jint fakePushLocalFrame(JNIEnv *env, jint capacity) {
    FakeJni &fake = FakeJni::of(env);
    // This call can fail and is also allowed while an exception is pending. A failure pushes no
    // frame, so the caller must not pop one for it.
    if (!fake.enter("PushLocalFrame", std::to_string(capacity), true, true)) {
        return -1;
    }
    return fake.pushFrame(capacity);
}

jobject fakePopLocalFrame(JNIEnv *env, jobject result) {
    FakeJni &fake = FakeJni::of(env);
    fake.enter("PopLocalFrame", "", false, true);
    return fake.popFrame(result);
}

jint fakeEnsureLocalCapacity(JNIEnv *env, jint capacity) {
    FakeJni &fake = FakeJni::of(env);
    if (!fake.enter("EnsureLocalCapacity", std::to_string(capacity), true)) {
        return -1;
    }
    fake.ensureCapacity(capacity);
    return 0;
}

// ---- Traps for every other slot -----------------------------------------

constexpr std::size_t kSlots = sizeof(JNINativeInterface_) / sizeof(void *);
using Slot = void (*)();

// Every JNI function takes the JNIEnv first, so a trap finds its fake. The
// trap is called through a pointer of another type; it reads only the first
// argument and gives 0, which is what a caller then sees.
template <std::size_t Index>
void *trap(JNIEnv *env) {
    // The line goes to stderr at once, as the caller may crash on the null it gets before a test
    // can read the violations. The index counts pointers from the start of the table, reserved
    // ones included, so FindClass would be slot 6.
    std::fprintf(stderr, "fake JNIEnv: the library called JNI function slot %zu\n", Index);
    FakeJni::of(env).violation("called the JNI function in slot " + std::to_string(Index) +
                               ", which the library must not use");
    return nullptr;
}

template <std::size_t... Index>
std::array<Slot, kSlots> makeTraps(std::index_sequence<Index...>) {
    // Each slot gets its own instance of trap, which is how the message can name the slot that was
    // called.
    return {reinterpret_cast<Slot>(&trap<Index>)...};
}

std::unique_ptr<JNINativeInterface_> makeTable() {
    auto table = std::make_unique<JNINativeInterface_>();
    const std::array<Slot, kSlots> traps = makeTraps(std::make_index_sequence<kSlots>());
    // The traps must go in before the assignments below, or they would overwrite the real
    // functions. The bytes are copied because the members have different function pointer types;
    // the sizes agree, as kSlots is the table's size divided by that of a pointer.
    std::memcpy(table.get(), traps.data(), sizeof(JNINativeInterface_));
    table->FindClass = fakeFindClass;
    table->GetMethodID = fakeGetMethodID;
    table->NewObject = fakeNewObject;
    table->NewObjectV = fakeNewObjectV;
    table->CallObjectMethod = fakeCallObjectMethod;
    table->CallObjectMethodV = fakeCallObjectMethodV;
    table->CallBooleanMethod = fakeCallBooleanMethod;
    table->CallBooleanMethodV = fakeCallBooleanMethodV;
    table->NewStringUTF = fakeNewStringUTF;
    table->GetStringUTFChars = fakeGetStringUTFChars;
    table->ReleaseStringUTFChars = fakeReleaseStringUTFChars;
    table->Throw = fakeThrow;
    table->ThrowNew = fakeThrowNew;
    table->ExceptionCheck = fakeExceptionCheck;
    table->DeleteLocalRef = fakeDeleteLocalRef;
    table->PushLocalFrame = fakePushLocalFrame;
    table->PopLocalFrame = fakePopLocalFrame;
    table->EnsureLocalCapacity = fakeEnsureLocalCapacity;
    return table;
}

// The text is appended to out, so that nested lists and maps share one string. A list holding one
// map from a to the string x reads [{a="x"}]: keys are bare, string values are quoted.
void dumpTo(std::string &out, const Object *object) {
    if (object == nullptr) {
        out += "null";
        return;
    }
    switch (object->kind) {
    case Kind::Class:
        out += "class " + object->className;
        return;
    case Kind::String:
        out += quoted(object->text);
        return;
    case Kind::List:
        out += "[";
        for (std::size_t i = 0; i < object->elements.size(); ++i) {
            out += i ? ", " : "";
            dumpTo(out, object->elements[i]);
        }
        out += "]";
        return;
    case Kind::Map:
        out += "{";
        for (std::size_t i = 0; i < object->entries.size(); ++i) {
            out += i ? ", " : "";
            const Object *key = object->entries[i].first;
            out += key && key->kind == Kind::String ? key->text : "?";
            out += "=";
            dumpTo(out, object->entries[i].second);
        }
        out += "}";
        return;
    case Kind::Throwable:
        out += object->className + "(";
        // makeInstance() sets both codes together, so testing one is enough to read both. A
        // throwable with codes 1 and 2 and the message m ends in (1, 2, "m"), and one from
        // ThrowNew in ("m").
        if (object->reasonCode) {
            out += std::to_string(*object->firstCode) + ", " + std::to_string(*object->reasonCode);
            out += object->message ? ", " : "";
        }
        out += object->message ? quoted(*object->message) : "";
        out += ")";
        return;
    }
}

// The value of a sequence of n continuation bytes after a lead's payload, or
// nothing when a byte is not a continuation byte.
std::optional<unsigned> continued(std::string_view text, std::size_t at, std::size_t n,
                                  unsigned payload) {
    // Each step moves the payload up six bits and adds the low six of the next byte. For C3 A9 the
    // payload starts as 3 and becomes 3 * 64 + 41 = 233, which is U+00E9. A sequence cut off by
    // the end of the text gives nothing.
    for (std::size_t k = 0; k < n; ++k) {
        if (at + k >= text.size()) {
            return std::nullopt;
        }
        const auto byte = static_cast<unsigned char>(text[at + k]);
        if ((byte >> 6) != 0b10) {
            return std::nullopt;
        }
        payload = (payload << 6) | (byte & 0x3Fu);
    }
    return payload;
}

// Whether two texts hold the same 7-bit ASCII bytes in the same order.
// Making a text valid modified UTF-8 keeps each of them and makes none of its
// other bytes one.
bool sameAsciiBytes(std::string_view a, std::string_view b) {
    // The cast matters where char is signed: a byte such as 0xE9 would be negative there and pass
    // for ASCII.
    const auto isAscii = [](char c) { return static_cast<unsigned char>(c) <= 0x7F; };
    auto i = a.begin();
    auto j = b.begin();
    while (true) {
        i = std::find_if(i, a.end(), isAscii);
        j = std::find_if(j, b.end(), isAscii);
        // Both texts have to run out in the same round; otherwise one has an ASCII byte more. If
        // "a", FF, "b" became "a?b", the second round would compare 'b' with '?' and give false,
        // so a '?' put in for a bad byte is noticed.
        if (i == a.end() || j == b.end()) {
            return i == a.end() && j == b.end();
        }
        if (*i++ != *j++) {
            return false;
        }
    }
}

}  // namespace

// ---- Object -----------------------------------------------------------------

const Object *Object::get(std::string_view key) const {
    // Null comes back both for a missing key and for a key whose value is null; keys() tells the
    // two apart.
    for (const auto &entry : entries) {
        if (entry.first && entry.first->kind == Kind::String && sameText(entry.first->text, key)) {
            return entry.second;
        }
    }
    return nullptr;
}

std::vector<std::string> Object::keys() const {
    std::vector<std::string> result;
    for (const auto &entry : entries) {
        // A null key is listed as "null", the same as a string with that text. A key that is not a
        // string is listed by its text, which newObject() left empty.
        result.push_back(entry.first ? entry.first->text : "null");
    }
    return result;
}

std::string dump(const Object *object) {
    std::string out;
    dumpTo(out, object);
    return out;
}

// Modified UTF-8: no 00 byte; 1 byte for U+0001..U+007F; 2 bytes for U+0000
// and U+0080..U+07FF; 3 bytes for U+0800..U+FFFF, surrogates among them; no
// 4-byte forms, and no longer form of a value than its shortest (but U+0000).
bool isValidModifiedUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead == 0) {
            return false;
        }
        if (lead < 0x80) {
            i += 1;
            continue;
        }
        std::optional<unsigned> value;
        if ((lead >> 5) == 0b110) {
            value = continued(text, i + 1, 1, lead & 0x1Fu);
            // C0 80 decodes to 0 and passes as the form of U+0000. C1 81 decodes to 65, which fits
            // in one byte, so it is refused.
            if (!value || (*value != 0 && *value < 0x80)) {
                return false;
            }
            i += 2;
        } else if ((lead >> 4) == 0b1110) {
            value = continued(text, i + 1, 2, lead & 0x0Fu);
            // E0 80 80 decodes to 0 and is refused, while E0 A0 80 decodes to 0x800, the lowest
            // value that needs three bytes.
            if (!value || *value < 0x800) {
                return false;
            }
            // continued() has shown that the bytes after the lead are there, so i cannot pass the
            // end of the text.
            i += 3;
        } else {
            // A continuation byte without a lead lands here, and so does any lead from F0 up. A
            // character beyond U+FFFF has to arrive as two surrogates of three bytes each.
            return false;
        }
    }
    return true;
}

// Null means no fault was found. The tests run from the general to the strict, and the first that
// fails names the fault.
const char *conversionFault(std::string_view converted, std::string_view original) {
    if (!isValidModifiedUtf8(converted)) {
        return "a text that is not modified UTF-8 reached Java";
    }
    if (!sameAsciiBytes(converted, original)) {
        return "a text lost or gained ASCII bytes on its way to Java";
    }
    // A byte may turn into two at most, so 10 bytes may become 20 but not 21. Replacing a lone FF
    // by the three bytes EF BF BD would be caught here.
    if (converted.size() > 2 * original.size()) {
        return "a text grew more than a conversion can";
    }
    if (isValidModifiedUtf8(original) && !sameText(converted, original)) {
        return "a valid text was changed on its way to Java";
    }
    return nullptr;
}

// ---- FakeJni ----------------------------------------------------------------

constexpr std::size_t kObjectTextRoom = 64;

// Room for the calls of a typical test from the start, so that a long run
// does not keep moving its records as they grow.
constexpr std::size_t kExpectedCalls = 512;

// A handle is kHandleMark in its top byte, then the fake's serial number (16
// bits), then the Ref's index shifted past three zero bits. No address a
// process of a 64-bit architecture has carries that top byte, and another
// fake's handles carry another serial.
constexpr unsigned kPointerBits = 8 * sizeof(std::uintptr_t);
// With 64-bit pointers the mark fills bits 56 to 63, the serial bits 40 to 55 and the index the
// bits from 3 up. The third reference of the fake with serial 1 has index 2 and the handle
// 0x7A00010000000010.
constexpr std::uintptr_t kHandleMark = std::uintptr_t{0x7A} << (kPointerBits - 8);
constexpr unsigned kSerialShift = kPointerBits - 24;
constexpr std::uintptr_t kTagMask = ~((std::uintptr_t{1} << kSerialShift) - 1);
constexpr unsigned kIndexShift = 3;

// The counter is shared by all fakes and has no lock, so make and reset them on one thread at a
// time. Serials wrap at 16 bits: a tag comes round again after 65536 steps.
std::uintptr_t nextHandleTag() {
    static std::uintptr_t serial = 0;
    serial = (serial + 1) & 0xFFFF;
    return kHandleMark | (serial << kSerialShift);
}

FakeJni::FakeJni() : table_(makeTable()), handleTag_(nextHandleTag()) {
    handle_.env.functions = table_.get();
    // The handle points back at this object, so a fake has to stay at the address it was made at
    // while its JNIEnv is in use.
    handle_.self = this;
    // This base frame stays for the fake's whole life, as popFrame() refuses to remove the last
    // one. Code that reads frames_.back() relies on that.
    frames_.push_back({kDefaultLocalCapacity, 0});
    records_.reserve(kExpectedCalls);
}

FakeJni::~FakeJni() {
    // Texts the library did not release are freed here, so they do not show up as leaks of the
    // process. The difference between conversions_ and releases_ is what reveals them.
    for (auto &entry : acquired_) {
        delete[] entry.first;
    }
}

void FakeJni::reset() {
    for (auto &entry : acquired_) {
        delete[] entry.first;
    }
    acquired_.clear();
    // With a new tag, a handle kept from the previous run is reported as foreign. Under the old
    // tag it could resolve to whichever new reference has the same index.
    handleTag_ = nextHandleTag();
    // The objects stay allocated and are filled again by newObject(). A pointer to an Object from
    // before the reset may therefore show another object's content afterwards.
    objectsUsed_ = 0;
    refs_.clear();
    frames_.assign(1, {kDefaultLocalCapacity, 0});
    // Records hold offsets into details_, and calls() resumes at calls_.size(), so these three
    // have to be emptied together.
    records_.clear();
    details_.clear();
    calls_.clear();
    violations_.clear();
    removed_.clear();
    failAt_.clear();
    failable_ = conversions_ = releases_ = 0;
    localsCreated_ = localsDeleted_ = peakLocals_ = peakOverCapacity_ = 0;
    pending_ = nullptr;
}

JNIEnv *FakeJni::env() { return &handle_.env; }

// The cast undoes env(), which gives the address of the env member. It holds as long as env stands
// at the very start of Handle.
FakeJni &FakeJni::of(JNIEnv *env) { return *reinterpret_cast<Handle *>(env)->self; }

jstring FakeJni::string(std::string_view bytes) {
    Object *string = newObject(Kind::String, kString);
    string->text = bytes;
    // The reference is marked as a parameter: it does not count among the locals, deleting it is a
    // violation, and popFrame() leaves it live.
    return static_cast<jstring>(addRef(string, true));
}

// k counts from 1 and covers the failable calls alone, because enter() increments its counter
// before it looks k up.
void FakeJni::failAt(std::size_t k) { failAt_.insert(k); }
void FakeJni::removeClass(const std::string &name) { removed_.insert(name); }

const std::vector<JniCall> &FakeJni::calls() const {
    // The readable list is built on demand and extended from where the last call stopped. A record
    // does not change once enter() has returned, so entries built earlier stay right.
    for (std::size_t i = calls_.size(); i < records_.size(); ++i) {
        const CallRecord &record = records_[i];
        calls_.push_back(
            {record.function, detailOf(record), record.exceptionPending, record.failedByInjection});
    }
    return calls_;
}

std::vector<std::string> FakeJni::functions() const {
    std::vector<std::string> names;
    for (const CallRecord &record : records_) {
        names.emplace_back(record.function);
    }
    return names;
}

const Object *FakeJni::object(jobject ref) const {
    // Whether the reference is still live is not asked, so a test can look at an object after the
    // library deleted its reference, without causing a violation.
    const Ref *asRef = given(ref);
    return asRef ? asRef->object : nullptr;
}

std::string FakeJni::textOf(jobject ref) const {
    const Ref *asRef = given(ref);
    return asRef ? asRef->object->text : "?";
}

FakeJni::Ref *FakeJni::given(jobject ref) const {
    const auto handle = reinterpret_cast<std::uintptr_t>(ref);
    const std::uintptr_t index = (handle & ~kTagMask) >> kIndexShift;
    // The tag must be this fake's and the low three bits zero, which shifting the index back and
    // comparing shows. A handle ending in 0x11 gives index 2, and 2 shifted back is 0x10, so it is
    // refused. Null fails on the tag.
    const bool ours = (handle & kTagMask) == handleTag_ && (index << kIndexShift) == (handle & ~kTagMask);
    return ours && index < refs_.size() ? const_cast<Ref *>(&refs_[index]) : nullptr;
}

jobject FakeJni::handleOf(const Ref &ref) const {
    return reinterpret_cast<jobject>(handleTag_ | (ref.index << kIndexShift));
}

jobject FakeJni::addRef(Object *object, bool parameter) {
    // References are not removed or reused before reset(), so an index keeps its meaning, and a
    // handle used after its deletion is recognised as deleted.
    const std::size_t index = refs_.size();
    Ref &ref = refs_.emplace_back();  // filled in place, as a call's record is
    ref.object = object;
    ref.live = true;
    ref.parameter = parameter;
    // This is the depth of the frame on top now; deleteLocal() and popFrame() use it to find the
    // frame the reference counts in.
    ref.frame = frames_.size() - 1;
    ref.index = index;
    return handleOf(ref);
}

std::size_t FakeJni::TextStore::add(std::string_view text) {
    if (size_ + text.size() > capacity_) {
        // Capacity at least doubles. The first text of 10 bytes makes room for 4096; with 4000 of
        // those used, 200 more bytes raise it to 8192.
        const std::size_t capacity = std::max({capacity_ * 2, size_ + text.size(), std::size_t{4096}});
        std::unique_ptr<char[]> bytes(new char[capacity]);
        if (size_ != 0) {
            std::memcpy(bytes.get(), bytes_.get(), size_);
        }
        bytes_ = std::move(bytes);
        capacity_ = capacity;
    }
    if (!text.empty()) {
        std::memcpy(bytes_.get() + size_, text.data(), text.size());
    }
    size_ += text.size();
    // The result is the offset where the text starts. A pointer would not do, since growing moves
    // the bytes.
    return size_ - text.size();
}

std::string FakeJni::detailOf(const CallRecord &record) const {
    // A size of 0 means the detail was made of constants or was empty. Pieces that were not used
    // are null and add nothing.
    if (record.detailSize != 0) {
        return std::string(details_.at(record.detailAt, record.detailSize));
    }
    std::string detail;
    for (const char *piece : record.constantPieces) {
        detail.append(piece ? piece : "");
    }
    return detail;
}

bool FakeJni::enter(const char *function, const Detail &detail, bool failable,
                    bool allowedWhilePending) {
    // Filled in place, member by member: a record copied whole is a call of
    // memcpy, which the sanitizers check, at every JNI call.
    CallRecord &record = records_.emplace_back();
    record.function = function;
    // This is read before a failure can be injected, so it tells the state in which the library
    // made the call, not the one the call left.
    record.exceptionPending = hasPending();
    if (detail.constant) {
        // Only the pointers are kept, so the pieces given to Detail::ofConstants() must outlive
        // the records.
        record.constantPieces = detail.constants;
    } else if (!detail.text.empty()) {
        record.detailAt = static_cast<std::uint32_t>(details_.add(detail.text));
        record.detailSize = static_cast<std::uint32_t>(detail.text.size());
    }
    if (hasPending() && !allowedWhilePending) {
        // The call is reported but not stopped, so one run can show more than the first misuse.
        violation(std::string(function) + " called with " + pending_->className + " pending");
    }
    if (!failable) {
        return true;
    }
    // Calls that cannot fail are not counted. With failAt(3) and the calls FindClass,
    // ExceptionCheck, GetMethodID, DeleteLocalRef and NewObject, it is NewObject that fails.
    if (failAt_.count(++failable_) == 0) {
        return true;
    }
    records_.back().failedByInjection = true;
    const bool javaMethod = std::strncmp(function, "Call", 4) == 0;
    raise(kOutOfMemory, javaMethod ? "thrown by the Java method" : "injected failure");
    return false;
}

void FakeJni::violation(std::string what) { violations_.push_back(std::move(what)); }

Object *FakeJni::deref(jobject ref, const char *function) {
    // Null is passed on without a violation, as it is a legal value for some arguments. A caller
    // that needs an object has to check for it.
    if (ref == nullptr) {
        return nullptr;
    }
    const Ref *asRef = given(ref);
    if (asRef == nullptr) {
        violation(std::string(function) + " with a reference the fake did not give");
        return nullptr;
    }
    if (!asRef->live) {
        // The object is still returned, so the caller carries on as if the reference were live and
        // the misuse shows up as a violation alone.
        violation(std::string(function) + " with a deleted local reference");
    }
    return asRef->object;
}

// An object made again in a place an earlier run used keeps the storage its
// texts and lists had grown, so that a long run stops allocating for them.
Object *FakeJni::newObject(Object::Kind kind, std::string_view className) {
    if (objectsUsed_ == objects_.size()) {
        // Room up front for the texts of a typical object: a run that reuses
        // the places then rarely grows them, and the fuzzer's leak check runs
        // again on an input only when more blocks were made than freed.
        Object &made = objects_.emplace_back();
        made.className.reserve(kObjectTextRoom);
        made.text.reserve(kObjectTextRoom);
    }
    // The place may hold an object from an earlier run, so every member a kind uses has to be
    // reset below. A member added to Object needs its line here too, or old content would leak
    // into a new run.
    Object &object = objects_[objectsUsed_++];
    object.kind = kind;
    object.className.assign(className);
    object.text.clear();
    object.elements.clear();
    object.entries.clear();
    object.madeBy.clear();
    object.cause = nullptr;
    object.firstCode.reset();
    object.reasonCode.reset();
    object.message.reset();
    return &object;
}

jobject FakeJni::newLocal(Object *object) {
    const jobject handle = addRef(object, false);
    ++frames_.back().live;
    ++localsCreated_;
    // This runs after the counters went up, so that the peaks include the new reference.
    noteLive();
    return handle;
}

void FakeJni::noteLive() {
    peakLocals_ = std::max(peakLocals_, localsLive());
    const Frame &top = frames_.back();
    // The test also guards the unsigned subtraction, which would wrap if live were below capacity.
    // With a capacity of 16 and 18 live, the excess is 2.
    if (top.live > top.capacity) {
        peakOverCapacity_ = std::max(peakOverCapacity_, top.live - top.capacity);
    }
}

void FakeJni::deleteLocal(jobject ref) {
    if (ref == nullptr) {
        return;
    }
    if (deref(ref, "DeleteLocalRef") == nullptr) {
        return;
    }
    Ref *asRef = given(ref);
    if (asRef->parameter) {
        violation("DeleteLocalRef of a parameter of the native method");
        return;
    }
    // A second deletion has been reported by deref() above. Skipping it here keeps the frame's
    // count and localsDeleted_ from moving twice for one reference.
    if (asRef->live) {
        // A live reference's frame is still there: popping a frame ends
        // every reference in it.
        asRef->live = false;
        --frames_[asRef->frame].live;
        ++localsDeleted_;
    }
}

void FakeJni::raise(const char *className, std::string message) {
    Object *throwable = newObject(Kind::Throwable, className);
    throwable->madeBy = "the virtual machine";
    throwable->message = std::move(message);
    // An exception that was already pending is replaced. Like ThrowNew, this makes no local
    // reference.
    pending_ = throwable;
}

const char *FakeJni::knownClass(std::string_view name) const {
    const auto known = std::find_if(kKnownClasses.begin(), kKnownClasses.end(),
                                    [name](std::string_view c) { return sameText(name, c); });
    // A class taken out by removeClass() looks just like an unknown one, so FindClass raises
    // kNoClassDefFound for it.
    if (known == kKnownClasses.end() || removed_.find(name) != removed_.end()) {
        return nullptr;
    }
    return known->data();  // a literal's, so followed by its NUL
}

const FakeJni::MethodSpec *FakeJni::findMethod(std::string_view className,
                                               std::string_view name,
                                               std::string_view signature) {
    // An empty className matches every class, and the first entry that fits is the one returned.
    for (const MethodSpec &method : kMethods) {
        if (sameText(name, method.name) && sameText(signature, method.signature) &&
            (className.empty() || sameText(className, method.className))) {
            return &method;
        }
    }
    return nullptr;
}

bool FakeJni::isMethod(const MethodSpec *method) {
    // The address is compared with the table's bounds and nothing is read through it, so any
    // pointer may be asked about.
    return method >= kMethods.data() && method < kMethods.data() + kMethods.size();
}

const char *FakeJni::acquire(jstring ref) {
    Object *string = deref(ref, "GetStringUTFChars");
    if (string == nullptr || string->kind != Kind::String) {
        violation("GetStringUTFChars of something that is not a String");
        return nullptr;
    }
    // Every call makes its own copy, so a string acquired twice must be released twice, each time
    // with the pointer that call returned.
    char *chars = new char[string->text.size() + 1];
    std::memcpy(chars, string->text.c_str(), string->text.size() + 1);
    // The index is stored so that release() can find which string the text came from, even if that
    // reference has been deleted since.
    acquired_[chars] = given(ref)->index;
    ++conversions_;
    return chars;
}

void FakeJni::release(jstring ref, const char *chars) {
    // Texts are looked up by address. An unknown or already released pointer is reported and not
    // freed.
    auto it = acquired_.find(chars);
    if (it == acquired_.end()) {
        violation("ReleaseStringUTFChars of a text not acquired (or released twice)");
        return;
    }
    // Objects are compared, not handles, so releasing through another reference to the same string
    // is accepted. After a mismatch the text is still freed and counted, which keeps that mistake
    // from also looking like a missing release.
    if (refs_[it->second].object != object(ref)) {
        violation("ReleaseStringUTFChars with another string than the text came from");
    }
    delete[] it->first;
    acquired_.erase(it);
    ++releases_;
}

jint FakeJni::pushFrame(jint capacity) {
    // The current number of references marks where the new frame's own begin, so popFrame() need
    // not look at older ones.
    frames_.push_back({static_cast<std::size_t>(capacity), refs_.size()});
    return 0;
}

jobject FakeJni::popFrame(jobject result) {
    if (frames_.size() == 1) {
        violation("PopLocalFrame without PushLocalFrame");
        return nullptr;
    }
    // The result is resolved before the loop ends the frame's references; afterwards a result from
    // this frame would be reported as deleted.
    Object *kept = deref(result, "PopLocalFrame");
    const std::size_t depth = frames_.size() - 1;
    for (std::size_t i = frames_.back().firstRef; i < refs_.size(); ++i) {
        Ref &ref = refs_[i];
        // References already deleted, or ended with an inner frame, are not live and so are not
        // counted again.
        if (ref.live && !ref.parameter && ref.frame == depth) {
            ref.live = false;
            ++localsDeleted_;
        }
    }
    // The frame goes first, so that newLocal() puts the kept object's new reference in the outer
    // frame and counts it there.
    frames_.pop_back();
    return kept ? newLocal(kept) : nullptr;
}

void FakeJni::ensureCapacity(jint capacity) {
    Frame &top = frames_.back();
    // The request is for room beyond what is live now, and capacity does not shrink. With 5 live,
    // asking for 20 gives 25, while asking for 4 would need 9 and leaves 16 as it is.
    top.capacity = std::max(top.capacity, top.live + static_cast<std::size_t>(capacity));
}

void FakeJni::checkText(const char *function, const char *text) {
    if (!isValidModifiedUtf8(text)) {
        violation(std::string(function) + " with text that is not modified UTF-8");
    }
}

}  // namespace fakejni
