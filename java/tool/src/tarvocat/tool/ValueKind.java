package tarvocat.tool;

/**
 * What an argument or an option's value stands for. The help does not need it;
 * the bash completion does, to offer the right words for it.
 */
enum ValueKind {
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
    COMMAND
}
