// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

#include "vemocat_help.h"

#include <algorithm>
#include <vector>

namespace vemocat_help {
namespace {

constexpr size_t kTextWidth = 79;

constexpr const char *kProgram = "vemocat";
// The man page's NAME line.
constexpr const char *kPurpose = "list and change the catalog of the stand-in Vemo client";
constexpr const char *kUsage = "[--catalog-dir DIR] COMMAND [ARGUMENTS]";
constexpr const char *kDescription =
    "Lists and changes the catalog of the Vemo client (node directory and system database "
    "directory) through the client library.";
constexpr const char *kListings =
    "Texts in listings show bytes outside printable ASCII (and the backslash) as \\xNN.";

// A command, an option or an exit code, and what it means: one paragraph,
// and lines shown as they stand below it.
struct Item {
    const char *term;
    const char *text;
    std::vector<const char *> literal = {};
};

const std::vector<Item> &commands() {
    static const std::vector<Item> items{
        {"list [--tsv]",
         "Lists both directories; --tsv prints one tab-separated line per entry:",
         {"node<TAB>NAME<TAB>HOST<TAB>SERVICE<TAB>COMMENT",
          "database<TAB>ALIAS<TAB>NAME<TAB>NODE<TAB>TYPE<TAB>PATH<TAB>COMMENT"}},
        {"catalog-node NODE HOST SERVICE [--comment TEXT]", "Catalogs a TCP/IP node."},
        {"uncatalog-node NODE", "Removes a node."},
        {"catalog-database DATABASE ALIAS [--node NODE] [--path PATH] [--comment TEXT]",
         "Catalogs a database under ALIAS: on NODE, or local without --node."},
        {"uncatalog-database ALIAS", "Removes a database."},
    };
    return items;
}

const std::vector<Item> &options() {
    static const std::vector<Item> items{
        {"--catalog-dir DIR", "the catalog folder (default: $VEMO_CATALOG_DIR, else ~/.vemo/catalog)"},
        {"-h, --help", "this text"},
    };
    return items;
}

const std::vector<Item> &exitCodes() {
    static const std::vector<Item> items{
        {"0", "done"},
        {"1", "the client reported an error (its code and message are on standard error)"},
        {"2", "wrong usage"},
    };
    return items;
}

// --- Text -----------------------------------------------------------------------

// A paragraph broken at blanks into lines of at most kTextWidth columns: the
// first begins with lead, the others with indent blanks.
std::string wrap(const std::string &paragraph, const std::string &lead, size_t indent) {
    std::string out = lead;
    size_t column = lead.size();
    bool lineEmpty = true;
    size_t at = 0;
    while (at < paragraph.size()) {
        size_t end = paragraph.find(' ', at);
        if (end == std::string::npos) end = paragraph.size();
        const std::string word = paragraph.substr(at, end - at);
        at = end + 1;
        if (!lineEmpty && column + 1 + word.size() > kTextWidth) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineEmpty = false;
    }
    return out + "\n";
}

std::string padded(const std::string &text, size_t width) {
    return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

// Items with their texts in a column beside them, as options are shown.
std::string columns(const std::vector<Item> &items) {
    size_t width = 0;
    for (const Item &item : items) width = std::max(width, std::string(item.term).size());
    std::string out;
    for (const Item &item : items) {
        out += wrap(item.text, "  " + padded(item.term, width + 2), width + 4);
    }
    return out;
}

}  // namespace

std::string text() {
    std::string out = std::string("Usage: ") + kProgram + " " + kUsage + "\n\n";
    out += wrap(kDescription, "", 0) + "\nCommands:\n";
    for (const Item &command : commands()) {
        out += std::string("  ") + command.term + "\n";
        out += wrap(command.text, std::string(6, ' '), 6);
        for (const char *line : command.literal) out += std::string(8, ' ') + line + "\n";
    }
    out += "\nOptions:\n" + columns(options());
    out += "\n" + wrap(kListings, "", 0);
    out += "\nExit status:\n" + columns(exitCodes());
    return out;
}

// --- Man page -------------------------------------------------------------------

namespace {

// A line of text as roff shows it: no request, no escape, minus signs as such.
std::string escape(const std::string &text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    return out.rfind('.', 0) == 0 || out.rfind('\'', 0) == 0 ? "\\&" + out : out;
}

std::string terms(const std::vector<Item> &items) {
    std::string out;
    for (const Item &item : items) {
        out += ".TP\n.B " + escape(item.term) + "\n" + escape(item.text) + "\n";
        if (item.literal.empty()) continue;
        out += ".RS\n.nf\n";
        for (const char *line : item.literal) out += escape(line) + "\n";
        out += ".fi\n.RE\n";
    }
    return out;
}

}  // namespace

std::string manPage(const std::string &version) {
    std::string program = kProgram;
    std::string title;
    for (char c : program) title += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    std::string out = ".\\\" Made by the build from vemocat's own help; do not edit.\n";
    out += ".TH " + title + " 1 \"\" \"tarvocat " + version + "\" \"User Commands\"\n";
    // Left-aligned and unhyphenated: option names and field names stay whole.
    out += ".ad l\n.nh\n";
    out += ".SH NAME\n" + escape(program) + " \\- " + escape(kPurpose) + "\n";
    out += ".SH SYNOPSIS\n.B " + escape(program) + "\n" + escape(kUsage) + "\n";
    out += ".SH DESCRIPTION\n" + escape(kDescription) + "\n.PP\n" + escape(kListings) + "\n";
    out += ".SH COMMANDS\n" + terms(commands());
    out += ".SH OPTIONS\n" + terms(options());
    out += ".SH \"EXIT STATUS\"\n" + terms(exitCodes());
    return out;
}

}  // namespace vemocat_help
