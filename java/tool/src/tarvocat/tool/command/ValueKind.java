// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.command;

import java.util.Collections;
import java.util.Iterator;
import picocli.CommandLine.Model.ArgSpec;
import tarvocat.tool.format.OutputFormat;

/**
 * What an argument or an option's value stands for, for the bash completion,
 * to offer the right words for it. picocli's model holds it as the argument's
 * completion candidates: the output formats are a fixed list; node names and
 * aliases are looked up in the live catalog when completing, so their
 * candidates are markers with no words of their own, as are files, folders and
 * commands, which bash offers itself.
 */
public enum ValueKind {
    /** Free text: nothing to offer. */
    TEXT,
    /** The name of a node in the catalog. */
    NODE,
    /** The alias of a database in the catalog. */
    ALIAS,
    /** A file. */
    FILE,
    /** A folder. */
    FOLDER,
    /** One of the output formats. */
    FORMAT,
    /** The name of one of the tool's commands. */
    COMMAND;

    /**
     * What an argument stands for.
     *
     * @param argument the argument or option of the model
     * @return its kind
     */
    public static ValueKind of(ArgSpec argument) {
        Iterable<String> candidates = argument.completionCandidates();
        if (candidates instanceof Live live) {
            return live.kind;
        }
        return candidates instanceof OutputFormat.Names ? FORMAT : TEXT;
    }

    /** Completion candidates that stand for this kind: words found when completing, not when the script is made. */
    Live words() {
        return new Live(this);
    }

    /** The candidates of a kind whose words are found when completing, not when the script is made. */
    static final class Live implements Iterable<String> {
        private final ValueKind kind;

        Live(ValueKind kind) {
            this.kind = kind;
        }

        @Override
        public Iterator<String> iterator() {
            return Collections.emptyIterator();
        }
    }
}
