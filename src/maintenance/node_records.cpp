// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

#include "maintenance/node_records.h"

#include <cstring>

#include "bridge/modified_utf8.h"

namespace tarvocat {
namespace {

bool isLead(unsigned char byte) { return (byte & 0xC0) == 0xC0; }

// The halves of a supplementary character: ED A0..AF xx, then ED B0..BF xx.
bool isHighSurrogateAt(const unsigned char *bytes) {
    return bytes[0] == 0xED && bytes[1] >= 0xA0 && bytes[1] <= 0xAF;
}
bool isLowSurrogateAt(const unsigned char *bytes) {
    return bytes[0] == 0xED && bytes[1] >= 0xB0 && bytes[1] <= 0xBF;
}

}  // namespace

std::size_t characterBoundaryCut(const char *text, std::size_t room) noexcept {
    const std::size_t length = strnlen(text, room + 1);
    if (length <= room) {
        return length;
    }
    // bytes[room], the first byte that does not fit, is not the NUL, so the
    // byte after it can be read too.
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    std::size_t cut = room;
    // A sequence is at most 3 bytes: its lead is at most 2 bytes back.
    while (cut > 0 && room - cut < 2 && isContinuation(bytes[cut])) {
        --cut;
    }
    if (!isLead(bytes[cut])) {
        cut = room;  // no character there to keep whole: bytes that are not modified UTF-8
    }
    if (cut >= 3 && isLowSurrogateAt(bytes + cut) && isHighSurrogateAt(bytes + cut - 3)) {
        cut -= 3;
    }
    return cut;
}

void fillTextArea(unsigned char *record, vemo::Field area, const char *text) noexcept {
    if (text == nullptr) {
        return;
    }
    std::memcpy(record + area.offset, text, characterBoundaryCut(text, area.width - 1));
}

NodeCatalogRecord makeNodeCatalogRecord(const char *nodeName, const char *comment) noexcept {
    namespace layout = vemo::node_record;
    NodeCatalogRecord record{};
    // 16-bit values are little-endian whatever the machine.
    record.bytes[layout::kIdentifier.offset] = layout::kIdentifierValue & 0xFF;
    record.bytes[layout::kIdentifier.offset + 1] = layout::kIdentifierValue >> 8;
    fillTextArea(record.bytes, layout::kComment, comment);
    fillTextArea(record.bytes, layout::kNodeName, nodeName);
    record.bytes[layout::kProtocol.offset] = layout::kProtocolTcpip;
    return record;
}

TcpipProtocolRecord makeTcpipProtocolRecord(const char *hostName, const char *service) noexcept {
    TcpipProtocolRecord record{};
    fillTextArea(record.bytes, vemo::tcpip_record::kHostName, hostName);
    fillTextArea(record.bytes, vemo::tcpip_record::kServiceName, service);
    return record;
}

}  // namespace tarvocat
