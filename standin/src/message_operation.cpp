// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// clientGetMessageText: the text for a status area, as the caller's buffer
// and line width allow.
#include <cstring>
#include <string>

#include "controls.h"
#include "errors.h"
#include "export.h"

using namespace standin;

namespace {

// Breaks the text into lines of at most width bytes, at blanks where it can.
std::string wrap(const std::string &text, int width) {
    if (width <= 0 || text.size() <= static_cast<size_t>(width)) return text;
    size_t limit = static_cast<size_t>(width);
    std::string wrapped;
    size_t lineStart = 0;
    while (text.size() - lineStart > limit) {
        size_t blank = text.rfind(' ', lineStart + limit);
        if (blank == std::string::npos || blank < lineStart) {
            wrapped.append(text, lineStart, limit).push_back('\n');
            lineStart += limit;
        } else {
            wrapped.append(text, lineStart, blank - lineStart).push_back('\n');
            lineStart = blank + 1;
        }
    }
    return wrapped.append(text, lineStart, std::string::npos);
}

// Cuts or pads the text to the length the test controls asked for.
std::string sized(std::string text) {
    int length = controls::messageLength();
    if (length < 0) return text;
    size_t wanted = static_cast<size_t>(length);
    if (text.size() > wanted) text.resize(wanted);
    for (size_t position = text.size(); position < wanted; ++position) {
        text.push_back(static_cast<char>('0' + position % 10));
    }
    return text;
}

void deliver(const std::string &text, char *buffer, int bufferSize, int lineWidth) {
    std::string shown = sized(wrap(text, lineWidth));
    size_t room = static_cast<size_t>(bufferSize) - 1;
    size_t copied = shown.size() < room ? shown.size() : room;
    memcpy(buffer, shown.data(), copied);
    buffer[copied] = '\0';
}

std::string textFor(const ClientStatusArea &status) {
    std::optional<std::string> chosen = controls::messageTextOverride();
    return chosen ? *chosen : messageFor(status);
}

}  // namespace

extern "C" VEMO_EXPORT int clientGetMessageText(char *buffer, int bufferSize, int lineWidth,
                                                const char *messageFile, ClientStatusArea *status) {
    std::optional<controls::Injected> injected = controls::countCall(VEMO_OP_GET_MESSAGE_TEXT);
    if (buffer == nullptr || bufferSize <= 0) return code(Error::kBadBuffer);
    buffer[0] = '\0';
    // A failure planned by the test controls leaves an empty text; the status
    // area, which this operation reads, stays as it was.
    if (injected) return injected->errorCode;
    try {
        if (status == nullptr) {
            deliver(messageText(Error::kBadArgument, "status"), buffer, bufferSize, lineWidth);
            return code(Error::kBadArgument);
        }
        if (messageFile == nullptr || strcmp(messageFile, vemo::kMessageFile) != 0) {
            std::string file = messageFile ? printable(messageFile) : "(NULL)";
            deliver(messageText(Error::kUnknownMessageFile, file), buffer, bufferSize, lineWidth);
            return code(Error::kUnknownMessageFile);
        }
        deliver(textFor(*status), buffer, bufferSize, lineWidth);
        return 0;
    } catch (...) {
        buffer[0] = '\0';
        return code(Error::kOutOfMemory);
    }
}
