// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// vemocat: lists the stand-in client's catalog and catalogs or uncatalogs its
// entries, calling the client operations the way any program would: begin a
// context, make the calls, end the context.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/vemo_client.h"
#include "entries.h"
#include "errors.h"
#include "vemocat_help.h"

namespace {

// Commands return 0 when they succeed; main turns the two exception types below into these codes,
// so no command picks an error code itself.
constexpr int kExitClientError = 1;
constexpr int kExitUsage = 2;

// Thrown for wrong words on the command line, from parsing as well as from inside a command. In
// the second case a context is already open, and runInContext ends it on the way out.
struct UsageError {
    std::string message;
};

// Holds its own copy of the status area, because main asks for the message text only after the
// failing call's frame, and the context around it, are gone.
struct ClientError {
    std::string operation;
    ClientStatusArea status;
};

// The status is taken by non-const reference because the client call wants a writable pointer to
// it. That is also why main catches ClientError without const.
std::string messageOf(ClientStatusArea &status) {
    char text[vemo::kMessageBufferSize];
    clientGetMessageText(text, sizeof text, vemo::kMessageLineWidth, vemo::kMessageFile, &status);
    return text;
}

// Runs one client call and turns a reported failure into a ClientError.
void check(const char *operation, ClientStatusArea &status, int result) {
    // Either sign of failure is enough: a nonzero result, or an error code in the status area
    // beside a zero result. The status comes by reference, so it is read here after the call in
    // the argument list has filled it.
    if (result != 0 || vemo::statusErrorCode(status) != 0) throw ClientError{operation, status};
}

// --- Arguments ----------------------------------------------------------------

struct Arguments {
    std::vector<std::string> positional;
    // Only options that were given have a key, dashes included; an option given twice keeps its
    // last text.
    std::map<std::string, std::string> options;  // "--comment" -> text
    bool tsv = false;
};

// Splits the words after the command name. The valued list names the options this command accepts
// with a value; --tsv is accepted here for every command, and run rejects it for all but list. A
// word with a single dash counts as positional.
Arguments parse(const std::vector<std::string> &words, const std::vector<std::string> &valued) {
    Arguments arguments;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string &word = words[i];
        if (word == "--tsv") {
            arguments.tsv = true;
        } else if (word.rfind("--", 0) == 0) {
            bool known = false;
            for (const std::string &name : valued) known = known || name == word;
            if (!known) throw UsageError{"unknown option " + word};
            if (i + 1 >= words.size()) throw UsageError{word + " needs a value"};
            // The next word is taken as the value whatever it looks like, so "--comment --tsv"
            // stores the text "--tsv" and leaves tsv false. The increment keeps the loop from
            // reading the value again as a word of its own.
            arguments.options[word] = words[++i];
        } else {
            arguments.positional.push_back(word);
        }
    }
    return arguments;
}

// Wants the exact count, so that commands can index positional without further checks. The message
// reads "uncatalog-node takes 1 argument" or "list takes 0 arguments".
void expectPositional(const Arguments &arguments, size_t count, const char *command) {
    if (arguments.positional.size() != count) {
        throw UsageError{std::string(command) + " takes " + std::to_string(count) + " argument" +
                         (count == 1 ? "" : "s")};
    }
}

// Null means the option was not given, which differs from an empty value. The pointer leads into
// the map's own string, so it holds only while arguments lives unchanged.
const char *optional(const Arguments &arguments, const char *name) {
    auto found = arguments.options.find(name);
    return found == arguments.options.end() ? nullptr : found->second.c_str();
}

// --- Listing --------------------------------------------------------------------

// A field's text: its bytes up to a NUL, trailing blanks dropped, shown safely.
std::string fieldText(const unsigned char *entry, vemo::Field field) {
    // The field need not end in a NUL: its width bounds the first loop. With a width of 8, "AB",
    // two blanks and a NUL give length 4 after the first loop and 2 after the second.
    size_t length = 0;
    while (length < field.width && entry[field.offset + length] != 0) ++length;
    while (length > 0 && entry[field.offset + length - 1] == ' ') --length;
    std::string shown;
    for (size_t i = 0; i < length; ++i) {
        unsigned char byte = entry[field.offset + i];
        // The backslash is escaped too, as \x5C, so that a literal backslash in a field cannot be
        // mistaken for the start of an escape. Tabs and line ends become \x09 and \x0A, which
        // keeps each listed entry on one line.
        if (byte < 0x20 || byte > 0x7e || byte == '\\') {
            // Room for the backslash, the x, two hex digits and the NUL.
            char escaped[5];
            snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += static_cast<char>(byte);
        }
    }
    return shown;
}

// The type byte is compared as unsigned char on both sides, so the signedness of char plays no
// part. A byte that is neither known type is shown as field text.
std::string entryTypeText(const unsigned char *entry) {
    unsigned char type = entry[standin::entries::kDatabaseEntryType.offset];
    if (type == static_cast<unsigned char>(vemo::kEntryTypeLocal)) return "local";
    if (type == static_cast<unsigned char>(vemo::kEntryTypeRemote)) return "remote";
    return fieldText(entry, standin::entries::kDatabaseEntryType);
}

using Row = std::vector<std::string>;

// A scan's three operations and the names its errors are reported under.
template <typename Entry>
struct ScanOperations {
    const char *openName;
    // A std::function, unlike the plain pointers below, so that an open call with a different
    // parameter list can be wrapped to fit; list does this for the database scan.
    std::function<int(unsigned *, unsigned *, ClientStatusArea *)> open;
    const char *nextName;
    int (*next)(unsigned, const Entry **, ClientStatusArea *);
    const char *closeName;
    int (*close)(unsigned, ClientStatusArea *);
};

// Collects a whole scan: open, get-next until the client ends it, close. An
// error other than the end of the scan is reported after the close.
template <typename Entry>
std::vector<Row> scan(const ScanOperations<Entry> &operations,
                      const std::function<Row(const unsigned char *)> &row) {
    ClientStatusArea status{};
    unsigned handle = 0, count = 0;
    check(operations.openName, status, operations.open(&handle, &count, &status));
    std::vector<Row> rows;
    const Entry *entry = nullptr;
    // The row function copies the entry's bytes into strings at once, so no row depends on the
    // entry pointer after the next get-next or the close.
    while (operations.next(handle, &entry, &status) == 0 && vemo::statusErrorCode(status) == 0) {
        rows.push_back(row(entry->bytes));
    }
    // The close gets a status of its own; sharing one would overwrite the get-next status that is
    // examined below.
    ClientStatusArea closeStatus{};
    check(operations.closeName, closeStatus, operations.close(handle, &closeStatus));
    // The normal end also arrives as an error code, so it has to be told apart from real failures.
    // The result passed on is 1 so that check throws even if get-next failed with a nonzero result
    // and left the error code at 0.
    if (vemo::statusErrorCode(status) != standin::code(standin::Error::kEndOfScan)) {
        check(operations.nextName, status, 1);
    }
    return rows;
}

// Widths are sized from heads, so a row must not have more cells than there are heads. An empty
// list prints its title line alone.
void printTable(const char *title, const Row &heads, const std::vector<Row> &rows) {
    printf("%s (%zu %s)\n", title, rows.size(), rows.size() == 1 ? "entry" : "entries");
    if (rows.empty()) return;
    std::vector<size_t> widths;
    for (const std::string &head : heads) widths.push_back(head.size());
    for (const Row &row : rows) {
        for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    }
    // Each cell but the last is padded to its column's width and followed by one blank. In a
    // column 4 wide, "N1" gets two blanks of padding and then the separator.
    auto print = [&](const Row &row) {
        std::string line = " ";
        for (size_t i = 0; i < row.size(); ++i) {
            line += " " + row[i];
            if (i + 1 < row.size()) line += std::string(widths[i] - row[i].size(), ' ');
        }
        // Empty cells at the end of a row would leave trailing blanks; they are cut here.
        line.erase(line.find_last_not_of(' ') + 1);
        puts(line.c_str());
    };
    print(heads);
    for (const Row &row : rows) print(row);
}

// Empty cells still get their tab, so a cell's position in the line is fixed for its kind. Tabs
// inside the texts were already escaped by fieldText.
void printTsv(const char *kind, const std::vector<Row> &rows) {
    for (const Row &row : rows) {
        std::string line = kind;
        for (const std::string &cell : row) line += "\t" + cell;
        puts(line.c_str());
    }
}

// Both scans finish before anything is printed, so a client error in either one leaves no partial
// listing on standard output. The cell order in each row function must match the heads passed to
// printTable.
int list(const Arguments &arguments) {
    expectPositional(arguments, 0, "list");
    namespace ne = vemo::node_entry;
    namespace de = vemo::database_entry;
    std::vector<Row> nodes = scan<NodeDirectoryEntry>(
        {"clientOpenNodeScan", clientOpenNodeScan, "clientGetNextNode", clientGetNextNode,
         "clientCloseNodeScan", clientCloseNodeScan},
        [](const unsigned char *e) {
            return Row{fieldText(e, ne::kNodeName), fieldText(e, ne::kHostName),
                       fieldText(e, ne::kServiceName), fieldText(e, ne::kComment)};
        });
    std::vector<Row> databases = scan<DatabaseDirectoryEntry>(
        {"clientOpenDatabaseScan",
         [](unsigned *handle, unsigned *count, ClientStatusArea *status) {
             return clientOpenDatabaseScan(nullptr, handle, count, status);
         },
         "clientGetNextDatabase", clientGetNextDatabase, "clientCloseDatabaseScan",
         clientCloseDatabaseScan},
        [](const unsigned char *e) {
            return Row{fieldText(e, de::kAlias),    fieldText(e, de::kDatabaseName),
                       fieldText(e, de::kNodeName), entryTypeText(e),
                       fieldText(e, de::kPath),     fieldText(e, de::kComment)};
        });
    if (arguments.tsv) {
        printTsv("node", nodes);
        printTsv("database", databases);
    } else {
        printTable("Node directory", {"NODE", "HOST NAME", "SERVICE", "COMMENT"}, nodes);
        printTable("System database directory",
                   {"ALIAS", "DATABASE", "NODE", "TYPE", "PATH", "COMMENT"}, databases);
    }
    return 0;
}

// --- Changes --------------------------------------------------------------------

// Copies a text into a record's text area, which keeps room for its NUL.
void putArea(unsigned char *record, vemo::Field field, const std::string &text, const char *what) {
    // One byte of the area is kept for the NUL: a field 9 wide takes at most 8 bytes.
    if (text.size() > field.width - 1) {
        throw UsageError{std::string(what) + " is longer than " + std::to_string(field.width - 1) +
                         " bytes"};
    }
    // No NUL is written here; the record must come in zeroed, so that the rest of the area ends
    // the text.
    memcpy(record + field.offset, text.data(), text.size());
}

int catalogNode(const Arguments &arguments) {
    expectPositional(arguments, 3, "catalog-node");
    namespace nr = vemo::node_record;
    namespace tr = vemo::tcpip_record;
    NodeCatalogRecord node{};
    TcpipProtocolRecord protocol{};
    // The identifier is stored low byte first whatever the host's byte order: 0x1234 would become
    // 34 12.
    node.bytes[nr::kIdentifier.offset] = nr::kIdentifierValue & 0xff;
    node.bytes[nr::kIdentifier.offset + 1] = nr::kIdentifierValue >> 8;
    node.bytes[nr::kProtocol.offset] = nr::kProtocolTcpip;
    const char *comment = optional(arguments, "--comment");
    putArea(node.bytes, nr::kNodeName, arguments.positional[0], "the node name");
    putArea(node.bytes, nr::kComment, comment ? comment : "", "the comment");
    putArea(protocol.bytes, tr::kHostName, arguments.positional[1], "the host name");
    putArea(protocol.bytes, tr::kServiceName, arguments.positional[2], "the service name");
    ClientStatusArea status{};
    check("clientCatalogNode", status, clientCatalogNode(&node, &protocol, &status));
    return 0;
}

// Both removals: one name, one client call.
int uncatalog(const Arguments &arguments, const char *command, const char *operation,
              int (*remove)(const char *, ClientStatusArea *)) {
    expectPositional(arguments, 1, command);
    ClientStatusArea status{};
    check(operation, status, remove(arguments.positional[0].c_str(), &status));
    return 0;
}

int uncatalogNode(const Arguments &arguments) {
    return uncatalog(arguments, "uncatalog-node", "clientUncatalogNode", clientUncatalogNode);
}

int catalogDatabase(const Arguments &arguments) {
    expectPositional(arguments, 2, "catalog-database");
    const char *node = optional(arguments, "--node");
    // The presence of --node decides the type, not its text, so an empty node name still catalogs
    // a remote entry.
    char type = node != nullptr ? vemo::kEntryTypeRemote : vemo::kEntryTypeLocal;
    ClientStatusArea status{};
    // Options that were not given go to the client as null. The other pointers lead into
    // arguments, which outlives the call.
    check("clientCatalogDatabase", status,
          clientCatalogDatabase(arguments.positional[0].c_str(), arguments.positional[1].c_str(),
                                type, node, optional(arguments, "--path"),
                                optional(arguments, "--comment"), vemo::kNoAuthentication, nullptr,
                                &status));
    return 0;
}

int uncatalogDatabase(const Arguments &arguments) {
    return uncatalog(arguments, "uncatalog-database", "clientUncatalogDatabase",
                     clientUncatalogDatabase);
}

struct Command {
    int (*run)(const Arguments &);
    // The options that take a value, as parse expects them; --tsv takes none and so is not listed
    // in the table.
    std::vector<std::string> options;
};

const std::map<std::string, Command> &commands() {
    static const std::map<std::string, Command> table{
        {"list", {list, {}}},
        {"catalog-node", {catalogNode, {"--comment"}}},
        {"uncatalog-node", {uncatalogNode, {}}},
        {"catalog-database", {catalogDatabase, {"--node", "--path", "--comment"}}},
        {"uncatalog-database", {uncatalogDatabase, {}}},
    };
    return table;
}

// Runs a command inside a context of its own.
int runInContext(const Command &command, const Arguments &arguments) {
    ClientStatusArea status{};
    ClientContext context = nullptr;
    // If this throws there is no context to end, so it stands before the try.
    check("clientBeginContext", status, clientBeginContext(&context, 0, nullptr, &status));
    int exitCode = 0;
    try {
        exitCode = command.run(arguments);
    } catch (...) {
        // The result and status of this end call are dropped on purpose: the command's own error
        // is the one to report.
        ClientStatusArea endStatus{};
        clientEndContext(&context, 0, nullptr, &endStatus);
        throw;
    }
    // A failure here is reported as a client error even though the command has already done its
    // work and list has printed.
    check("clientEndContext", status, clientEndContext(&context, 0, nullptr, &status));
    return exitCode;
}

int run(std::vector<std::string> words) {
    // Recognised only as the first word; after a command name, parse would reject it as unknown.
    if (!words.empty() && words[0] == "--catalog-dir") {
        if (words.size() < 2) throw UsageError{"--catalog-dir needs a folder"};
        // Set before any client call is made, replacing a value already in the environment.
        setenv("VEMO_CATALOG_DIR", words[1].c_str(), 1);
        words.erase(words.begin(), words.begin() + 2);
    }
    if (words.empty()) throw UsageError{"no command given"};
    if (words[0] == "-h" || words[0] == "--help") {
        fputs(vemocat_help::text().c_str(), stdout);
        return 0;
    }
    // The build makes the man page with this; the help does not list it.
    if (words[0] == "--man-page" && words.size() == 1) {
        fputs(vemocat_help::manPage(TARVOCAT_VERSION).c_str(), stdout);
        return 0;
    }
    auto found = commands().find(words[0]);
    if (found == commands().end()) throw UsageError{"unknown command " + words[0]};
    std::vector<std::string> rest(words.begin() + 1, words.end());
    std::vector<std::string> valued = found->second.options;
    Arguments arguments = parse(rest, valued);
    // Checked before the context begins, so this mistake never reaches the client.
    if (arguments.tsv && found->first != "list") throw UsageError{"--tsv belongs to list"};
    return runInContext(found->second, arguments);
}

}  // namespace

int main(int argc, char **argv) {
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError &error) {
        fprintf(stderr, "vemocat: %s\n%s", error.message.c_str(),
                "Run \"vemocat --help\" for the commands and options.\n");
        return kExitUsage;
    } catch (ClientError &error) {
        fprintf(stderr, "vemocat: %s failed with error code %d: %s\n", error.operation.c_str(),
                vemo::statusErrorCode(error.status), messageOf(error.status).c_str());
        return kExitClientError;
    }
}
