package tarvocat.tool.core;

/** Numbers of things in words, for the tool's messages. */
public final class Words {
    private Words() {
    }

    /** "1 node", "2 nodes". */
    public static String count(int number, String thing) {
        return number + " " + thing + (number == 1 ? "" : "s");
    }
}
