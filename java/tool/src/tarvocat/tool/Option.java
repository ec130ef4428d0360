package tarvocat.tool;

/**
 * An option of a command: a flag when {@code value} is null, otherwise an
 * option that takes the word after it (or the text after "=") as its value.
 */
record Option(String name, String value, String description) {
    static Option flag(String name, String description) {
        return new Option(name, null, description);
    }

    static Option valued(String name, String value, String description) {
        return new Option(name, value, description);
    }

    boolean takesValue() {
        return value != null;
    }

    String synopsis() {
        return takesValue() ? name + " " + value : name;
    }
}
