package tarvocat.tool;

/**
 * A positional argument of a command: its name in the help, what it stands
 * for, and whether it may be left out.
 */
record Positional(String name, ValueKind kind, boolean optional) {
    static Positional required(String name, ValueKind kind) {
        return new Positional(name, kind, false);
    }

    static Positional optional(String name, ValueKind kind) {
        return new Positional(name, kind, true);
    }

    String synopsis() {
        return optional ? "[" + name + "]" : name;
    }
}
