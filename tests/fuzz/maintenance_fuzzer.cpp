// A libFuzzer target for the four maintenance methods, through their
// exported entry points and the calling frame.
//
// Each input becomes one call of catalogTCPIPNode, unCatalogNode,
// catalogDatabase or unCatalogDatabase: its arguments (any texts, any of them
// null), whether the thread already has a client context, which client calls
// fail and how, the client's message text, and a failing JNI call. The call
// runs against the fake JNIEnv and the scripted client, and the run stops
// with a message and an abort when what happened differs from what a small
// model of the frame works out from the input:
//   - the client calls in their order, and what the directory change
//     received: the node records byte for byte, the texts, the entry type;
//   - the exception left pending (its class, codes and message) or none;
//   - a JNI rule broken: a function other than the allowed ones called with
//     an exception pending, a text not released, a stale reference, more
//     than 16 live references, or any left live when nothing is pending
//     (with an exception pending, at most the class, message and exception
//     object that raising it made, which the virtual machine frees as the
//     method returns);
//   - a context the call began left unended, or one the thread had ended.
//
// The input, byte by byte:
//   0  the method, modulo 4: 0 catalogTCPIPNode, 1 unCatalogNode,
//      2 catalogDatabase, 3 unCatalogDatabase
//   1  flags: 1 the thread has a client context before the call
//   2  the client calls that fail: bit k for the (k+1)-th call
//   3, 4  how each of them fails, two bits a call, call 1 in the low bits of
//      byte 3: 0 result -1 and error code -1; 1 result 0 and error code 7 (a
//      warning); 2 result 1 and error code 1040; 3 result -1 and error code 0
//   5  the failable JNI call that fails (0: none)
//   6  the client's message text (any bytes): 0xFE, a 2-byte little-endian
//      length and that many bytes; any other byte, that many bytes
//   then one argument for each parameter of the method, in Java order: 0xFF
//   for null, otherwise a text as the message is. An argument's bytes are the modified UTF-8
//   text of the Java string when they are valid as such, and otherwise each
//   byte is taken as an ISO-8859-1 character, so that the library sees what
//   a virtual machine gives.
#include <jni.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "entry_points.h"
#include "fake_jni.h"
#include "fresh_jni.h"
#include "fuzz_support.h"
#include "scripted_client.h"

namespace {

using fuzz::fault;
using fuzz::require;
using scripted::Op;
using Text = std::optional<std::string>;
using Bytes = std::vector<unsigned char>;

// ---- The methods, as the model knows them --------------------------------------

// How a parameter's length is judged: not at all, by its first word (the
// bytes before its first blank), or by its whole text less trailing blanks.
enum class Measure { None, FirstWord, WholeText };

struct ParameterRule {
    const char *name;
    bool nullable;
    Measure measure;
    unsigned limit;
};

constexpr std::size_t kMostParameters = 5;
using Arguments = std::array<Text, kMostParameters>;

struct MethodModel {
    std::vector<ParameterRule> parameters;
    const char *nullMessage;
    Op clientOp;
    int reasonCode;
    const char *reportPrefix;
    void (*call)(JNIEnv *env, const jstring *arguments);
};

// catalogTCPIPNode's node name, host name and service count whole, trailing
// blanks aside, as each goes into a record area of its width; its comment,
// which is cut to its area, and unCatalogNode's name, which goes to the
// client as it is, count their first word. The database methods judge no
// length: the client does.
const std::array<MethodModel, 4> kMethods{{
    {{{"nodeName", false, Measure::WholeText, 8},
      {"comment", true, Measure::FirstWord, 30},
      {"hostName", false, Measure::WholeText, 255},
      {"service", false, Measure::WholeText, 14}},
     "The nodeName, hostName and service parameters can't be null",
     Op::CatalogNode,
     129,
     "Error cataloging node: ",
     [](JNIEnv *env, const jstring *a) {
         Java_com_orlix_tavrik_hostconnection_UtilityCollection_catalogTCPIPNode(env, nullptr, a[0],
                                                                               a[1], a[2], a[3]);
     }},
    {{{"nodeName", false, Measure::FirstWord, 8}},
     "The nodeName can't be null",
     Op::UncatalogNode,
     130,
     "Error uncataloging node: ",
     [](JNIEnv *env, const jstring *a) {
         Java_com_orlix_tavrik_hostconnection_UtilityCollection_unCatalogNode(env, nullptr, a[0]);
     }},
    {{{"dbName", false, Measure::None, 0},
      {"dbAlias", false, Measure::None, 0},
      {"nodeName", true, Measure::None, 0},
      {"path", true, Measure::None, 0},
      {"comment", true, Measure::None, 0}},
     "The dbName and dbAlias parameters can't be null",
     Op::CatalogDatabase,
     131,
     "Error cataloging database: ",
     [](JNIEnv *env, const jstring *a) {
         Java_com_orlix_tavrik_hostconnection_UtilityCollection_catalogDatabase(
             env, nullptr, a[0], a[1], a[2], a[3], a[4]);
     }},
    {{{"dbAlias", false, Measure::None, 0}},
     "The database alias can't be null",
     Op::UncatalogDatabase,
     132,
     "Error uncataloging database: ",
     [](JNIEnv *env, const jstring *a) {
         Java_com_orlix_tavrik_hostconnection_UtilityCollection_unCatalogDatabase(env, nullptr,
                                                                                 a[0]);
     }},
}};

// ---- The input ------------------------------------------------------------------

constexpr std::size_t kHeaderSize = 7;
constexpr std::uint8_t kNullArgument = 0xFF;
constexpr std::uint8_t kLongText = 0xFE;
constexpr std::size_t kScriptedCalls = 8;

constexpr std::array<scripted::Outcome, 4> kFailures{{{-1, -1}, {0, 7}, {1, 1040}, {-1, 0}}};

struct Plan {
    const MethodModel *method = nullptr;
    bool threadHasContext = false;
    std::uint8_t failingCalls = 0;
    std::uint16_t howCallsFail = 0;
    std::uint8_t failingJniCall = 0;
    std::string message;
    Arguments arguments;

    // The scripted outcome of the n-th (1-based) client call, if it fails.
    std::optional<scripted::Outcome> failureOfCall(std::size_t n) const {
        if (n == 0 || n > kScriptedCalls || ((failingCalls >> (n - 1)) & 1) == 0) {
            return std::nullopt;
        }
        return kFailures[(howCallsFail >> (2 * (n - 1))) & 3];
    }
};

// The bytes as the modified UTF-8 of a Java string: themselves when valid,
// otherwise each byte as an ISO-8859-1 character (00 as C0 80).
std::string asJavaText(std::string_view bytes) {
    if (fakejni::isValidModifiedUtf8(bytes)) {
        return std::string(bytes);
    }
    std::string text;
    text.reserve(2 * bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x01 && byte <= 0x7F) {
            text.push_back(c);
        } else {
            text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return text;
}

// The bytes of a text whose length byte, tag, has been read: tag bytes, or
// after kLongText the number the next two bytes give.
std::string_view readText(fuzz::Reader &in, std::uint8_t tag) {
    std::size_t length = tag;
    if (tag == kLongText) {
        length = in.byte();
        length |= static_cast<std::size_t>(in.byte()) << 8;
    }
    return in.bytes(length);
}

Text readArgument(fuzz::Reader &in) {
    const std::uint8_t tag = in.byte();
    if (tag == kNullArgument) {
        return std::nullopt;
    }
    return asJavaText(readText(in, tag));
}

Plan readPlan(const std::uint8_t *data, std::size_t size) {
    fuzz::Reader in(data, size);
    Plan plan;
    plan.method = &kMethods[in.byte() % kMethods.size()];
    plan.threadHasContext = (in.byte() & 1) != 0;
    plan.failingCalls = in.byte();
    plan.howCallsFail = in.byte();
    plan.howCallsFail |= static_cast<std::uint16_t>(in.byte() << 8);
    plan.failingJniCall = in.byte();
    plan.message = std::string(readText(in, in.byte()));
    for (std::size_t i = 0; i < plan.method->parameters.size(); ++i) {
        plan.arguments[i] = readArgument(in);
    }
    return plan;
}

void scriptClient(const Plan &plan) {
    scripted::reset();
    if (plan.threadHasContext) {
        scripted::setCurrentContext(scripted::foreignContext());
    }
    scripted::setMessageText(plan.message);
    for (std::size_t n = 1; n <= kScriptedCalls; ++n) {
        if (const auto failure = plan.failureOfCall(n)) {
            scripted::failCallNumber(n, *failure);
        }
    }
}

// ---- The model ------------------------------------------------------------------

std::size_t firstWordLength(std::string_view text) { return std::min(text.find(' '), text.size()); }

std::size_t lengthLessTrailingBlanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? 0 : last + 1;
}

std::size_t measured(Measure measure, std::string_view text) {
    switch (measure) {
    case Measure::FirstWord: return firstWordLength(text);
    case Measure::WholeText: return lengthLessTrailingBlanks(text);
    case Measure::None: break;
    }
    return 0;
}

// The bytes of one character of valid modified UTF-8 at text[at]; a
// supplementary character (a high surrogate followed by a low one, 3 bytes
// each) counts as one.
std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto byteAt = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    const unsigned lead = byteAt(at);
    if (lead < 0x80) {
        return 1;
    }
    if (lead < 0xE0) {
        return 2;
    }
    const bool highSurrogate = lead == 0xED && byteAt(at + 1) >= 0xA0 && byteAt(at + 1) <= 0xAF;
    const bool lowSurrogateNext =
        byteAt(at + 3) == 0xED && byteAt(at + 4) >= 0xB0 && byteAt(at + 4) <= 0xBF;
    return highSurrogate && lowSurrogateNext ? 6 : 3;
}

// As many whole characters of text as fit in room bytes.
std::string_view wholeCharactersWithin(std::string_view text, std::size_t room) {
    std::size_t kept = 0;
    while (kept < text.size()) {
        const std::size_t next = kept + characterLength(text, kept);
        if (next > room) {
            break;
        }
        kept = next;
    }
    return text.substr(0, kept);
}

// A text area of a record: the text cut to whole characters within width - 1
// bytes, the rest 0.
void putArea(Bytes &record, std::size_t offset, std::size_t width, const Text &text) {
    if (text) {
        const std::string_view kept = wholeCharactersWithin(*text, width - 1);
        std::copy(kept.begin(), kept.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
    }
}

// The two records of clientCatalogNode, laid out here byte by byte.
Bytes nodeRecordOf(const Arguments &a) {
    Bytes record(46, 0);
    record[1] = 0x02;  // identifier 512, little-endian
    putArea(record, 4, 31, a[1]);
    putArea(record, 35, 9, a[0]);
    record[44] = 3;  // TCP/IP
    return record;
}

Bytes protocolRecordOf(const Arguments &a) {
    Bytes record(271, 0);
    putArea(record, 0, 256, a[2]);
    putArea(record, 256, 15, a[3]);
    return record;
}

// The client's message as the frame receives it: up to its first NUL, at
// most 511 bytes.
std::string clientMessageOf(const Plan &plan) {
    const std::string_view text(plan.message);
    return std::string(text.substr(0, std::min({text.find('\0'), text.size(), std::size_t{511}})));
}

struct Exception {
    enum class Kind { None, IllegalArgument, HostConnection, OutOfMemory };
    Kind kind = Kind::None;
    int reasonCode = 0;
    std::string message;
};

Exception illegalArgument(std::string message) {
    return {Exception::Kind::IllegalArgument, 0, std::move(message)};
}
Exception hostConnection(int reasonCode, std::string message) {
    return {Exception::Kind::HostConnection, reasonCode, std::move(message)};
}

struct Outcome {
    std::vector<Op> ops;
    Exception exception;
    bool threadHadContext = false;  // as the call saw it
    bool contextBegun = false;
    bool contextLeftLive = false;   // begun, and its end failed
};

bool anyRequiredNull(const Plan &plan) {
    for (std::size_t i = 0; i < plan.method->parameters.size(); ++i) {
        if (!plan.method->parameters[i].nullable && !plan.arguments[i]) {
            return true;
        }
    }
    return false;
}

// The message of the first parameter over its limit, in Java order.
std::optional<std::string> lengthRefusal(const Plan &plan) {
    for (std::size_t i = 0; i < plan.method->parameters.size(); ++i) {
        const ParameterRule &rule = plan.method->parameters[i];
        if (rule.measure != Measure::None && plan.arguments[i] &&
            measured(rule.measure, *plan.arguments[i]) > rule.limit) {
            return "The length of parameter " + std::string(rule.name) + " can't exceed " +
                   std::to_string(rule.limit) + " characters";
        }
    }
    return std::nullopt;
}

// What the call does: null check; attach (a context call fails by its
// result; a failure scripted with result 0 still writes no context); the
// length checks; the one directory change, which fails by its error code,
// and then the report; the end of a context the call began. conversionFailed:
// a text could not be converted, so neither checks nor change run.
Outcome modelCall(const Plan &plan, bool conversionFailed) {
    Outcome outcome;
    std::size_t calls = 0;
    const auto call = [&](Op op) {
        outcome.ops.push_back(op);
        return plan.failureOfCall(++calls);
    };
    if (anyRequiredNull(plan)) {
        outcome.exception = illegalArgument(plan.method->nullMessage);
        return outcome;
    }
    const auto query = call(Op::GetCurrentContext);
    if (query && query->result != 0) {
        outcome.exception = hostConnection(133, "Wasn't able to query thread context");
        return outcome;
    }
    outcome.threadHadContext = plan.threadHasContext && !query;
    if (!outcome.threadHadContext) {
        const auto begin = call(Op::BeginContext);
        if (begin && begin->result != 0) {
            outcome.exception = hostConnection(133, "Wasn't able to create thread context");
            return outcome;
        }
        outcome.contextBegun = !begin;
    }
    if (!conversionFailed) {
        if (auto refusal = lengthRefusal(plan)) {
            outcome.exception = illegalArgument(std::move(*refusal));
        } else if (const auto change = call(plan.method->clientOp); change && change->errorCode != 0) {
            call(Op::GetMessageText);
            outcome.exception =
                hostConnection(plan.method->reasonCode, plan.method->reportPrefix + clientMessageOf(plan));
        }
    }
    if (outcome.contextBegun) {
        const auto end = call(Op::EndContext);
        outcome.contextLeftLive = end.has_value();
        if (end && end->result != 0 && outcome.exception.kind == Exception::Kind::None) {
            outcome.exception = hostConnection(133, "Wasn't able to release thread context");
        }
    }
    return outcome;
}

// ---- The checks -----------------------------------------------------------------

// Which JNI call, if any, failed by injection: a conversion of an argument,
// or a step of raising an exception.
enum class Injected { None, Conversion, Raising };

Injected injectedFailure(const Plan &plan, const fakejni::FakeJni &jni) {
    if (plan.failingJniCall == 0 || plan.failingJniCall > jni.failableCalls()) {
        return Injected::None;
    }
    for (const fakejni::JniCall &call : jni.calls()) {
        if (call.failedByInjection) {
            return call.function == "GetStringUTFChars" ? Injected::Conversion : Injected::Raising;
        }
    }
    fault("a JNI call was to fail, and none did");
}

void checkJniRules(const fakejni::FakeJni &jni) {
    for (const std::string &violation : jni.violations()) {
        fault("the call broke a JNI rule: " + violation);
    }
    require(jni.unreleased() == 0 && jni.conversions() == jni.releases(), "a text left unreleased");
    require(jni.peakOverCapacity() == 0, "more live local references than the 16 granted");
    if (jni.pending() == nullptr) {
        require(jni.localsLive() == 0, "local references left live without an exception");
    } else {
        require(jni.localsLive() <= 3, "more references left live than raising an exception makes");
    }
}

void checkDirectoryChange(const Plan &plan, const scripted::Call &change) {
    const Arguments &a = plan.arguments;
    switch (plan.method->clientOp) {
    case Op::CatalogNode:
        require(change.nodeRecord == nodeRecordOf(a), "the node record is not the model's");
        require(change.protocolRecord == protocolRecordOf(a), "the protocol record is not the model's");
        return;
    case Op::UncatalogNode:
    case Op::UncatalogDatabase:
        require(change.texts == std::vector<Text>{a[0]}, "the name handed over is not the argument");
        return;
    case Op::CatalogDatabase:
        require(change.texts == std::vector<Text>(a.begin(), a.end()),
                "the database texts handed over are not the arguments");
        require(change.entryType == (a[2] && firstWordLength(*a[2]) > 0 ? '1' : '0'),
                "the entry type is not the model's");
        require(change.authentication == 255 && change.principalNull,
                "an authentication or a principal was handed over");
        return;
    default:
        fault("no directory change for the method");
    }
}

// The calls the client saw, one by one against the model's.
void checkClientCalls(const Plan &plan, const Outcome &expected) {
    const std::vector<scripted::Call> &calls = scripted::calls();
    require(calls.size() == expected.ops.size(), "the client calls are not the model's");
    const scripted::Call *change = nullptr;
    const scripted::Call *end = nullptr;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const scripted::Call &call = calls[i];
        require(call.op == expected.ops[i], "the client calls are not the model's");
        switch (call.op) {
        case Op::GetCurrentContext:
            require(call.reservedNull, "a reserved argument given to clientGetCurrentContext");
            break;
        case Op::BeginContext:
        case Op::EndContext:
            require(call.options == 0 && call.reservedNull, "a context call's options");
            end = call.op == Op::EndContext ? &call : end;
            break;
        case Op::GetMessageText:
            require(change != nullptr && call.status == change->status &&
                        call.errorCodeOnEntry == change->errorCode,
                    "the message asked for another status area than the change filled");
            require(call.bufferSize == 512 && call.lineWidth == 512 &&
                        call.texts == std::vector<Text>{"vemosql.mo"},
                    "the message asked for with other arguments");
            break;
        default:
            change = &call;
            checkDirectoryChange(plan, call);
        }
    }
    if (change != nullptr && expected.threadHadContext) {
        require(change->currentContext == scripted::foreignContext(),
                "the change ran outside the thread's context");
    }
    if (change != nullptr && expected.contextBegun) {
        require(end != nullptr && change->currentContext == end->contextOnEntry &&
                    change->currentContext != nullptr,
                "the change ran outside the context the call began");
    }
}

void checkContexts(const Plan &plan, const Outcome &expected) {
    require(scripted::strayEnds() == 0, "a context ended that the call did not begin");
    require(scripted::contextsLive() == (expected.contextLeftLive ? 1u : 0u),
            "a context the call began left unended");
    if (plan.threadHasContext && scripted::contextsBegun() == 0) {
        require(scripted::currentContext() == scripted::foreignContext(),
                "the thread lost the context it had");
    }
}

void checkException(const fakejni::FakeJni &jni, const Exception &expected) {
    const fakejni::Object *pending = jni.pending();
    switch (expected.kind) {
    case Exception::Kind::None:
        require(pending == nullptr, "an exception pending, and the model has none");
        return;
    case Exception::Kind::OutOfMemory:
        require(pending != nullptr && pending->className == fakejni::kOutOfMemory &&
                    pending->madeBy == "the virtual machine",
                "after a failed JNI call, another exception than its error is pending");
        return;
    case Exception::Kind::IllegalArgument:
        require(pending != nullptr && pending->className == fakejni::kIllegalArgument &&
                    pending->madeBy == "ThrowNew" && pending->message == expected.message,
                "not the model's IllegalArgumentException");
        return;
    case Exception::Kind::HostConnection:
        require(pending != nullptr && pending->className == fakejni::kHostConnection &&
                    pending->madeBy == "(Ljava/lang/Throwable;IILjava/lang/String;)V" &&
                    pending->cause == nullptr && pending->firstCode == 255 &&
                    pending->reasonCode == expected.reasonCode && pending->message,
                "not the model's HostConnectionException");
        if (const char *wrong = fakejni::conversionFault(*pending->message, expected.message)) {
            fault(std::string("the exception's message: ") + wrong);
        }
        return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < kHeaderSize) {
        return -1;  // not kept in the corpus
    }
    const Plan plan = readPlan(data, size);
    scriptClient(plan);
    fakejni::FakeJni &jni = fuzz::freshJni(plan.failingJniCall);
    std::array<jstring, kMostParameters> strings{};
    for (std::size_t i = 0; i < plan.method->parameters.size(); ++i) {
        strings[i] = plan.arguments[i] ? jni.string(*plan.arguments[i]) : nullptr;
    }
    plan.method->call(jni.env(), strings.data());

    // A failed JNI call leaves its own error pending, whatever the model
    // would have raised; a failed conversion also stops the call before its
    // checks and its change.
    const Injected injected = injectedFailure(plan, jni);
    const Outcome expected = modelCall(plan, injected == Injected::Conversion);
    checkJniRules(jni);
    checkClientCalls(plan, expected);
    checkContexts(plan, expected);
    checkException(jni, injected != Injected::None ? Exception{Exception::Kind::OutOfMemory, 0, {}}
                                                   : expected.exception);
    return 0;
}
