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

    public static ValueKind of(ArgSpec argument) {
        Iterable<String> candidates = argument.completionCandidates();
        if (candidates instanceof Nodes) {
            return NODE;
        }
        if (candidates instanceof Aliases) {
            return ALIAS;
        }
        if (candidates instanceof Files) {
            return FILE;
        }
        if (candidates instanceof Folders) {
            return FOLDER;
        }
        if (candidates instanceof Commands) {
            return COMMAND;
        }
        return candidates instanceof OutputFormat.Names ? FORMAT : TEXT;
    }

    /** A kind whose words are found when completing, not when the script is made. */
    public abstract static class Live implements Iterable<String> {
        @Override
        public Iterator<String> iterator() {
            return Collections.emptyIterator();
        }
    }

    public static final class Nodes extends Live {
    }

    public static final class Aliases extends Live {
    }

    public static final class Files extends Live {
    }

    public static final class Folders extends Live {
    }

    public static final class Commands extends Live {
    }
}
