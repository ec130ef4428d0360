#include "maintenance/node_records.h"

#include <cstring>

namespace tarvocat {

void fillTextArea(unsigned char *record, vemo::Field area, const char *text) noexcept {
    if (text == nullptr) {
        return;
    }
    const std::size_t length = strnlen(text, area.width - 1);
    std::memcpy(record + area.offset, text, length);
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
