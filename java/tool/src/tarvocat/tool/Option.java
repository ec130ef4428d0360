package tarvocat.tool;

/**
 * An option of a command: a flag when {@code value} is null, otherwise an
 * option that takes the word after it (or the text after "=") as its value,
 * which stands for a {@link ValueKind}.
 */
record Option(String name, String value, ValueKind kind, String description) {
    static Option flag(String name, String description) {
        return new Option(name, null, null, description);
    }

    static Option valued(String name, String value, ValueKind kind, String description) {
        return new Option(name, value, kind, description);
    }

    boolean takesValue() {
        return value != null;
    }

    String synopsis() {
        return takesValue() ? name + " " + value : name;
    }
}
