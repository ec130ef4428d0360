package tarvocat.tool.command;

import picocli.CommandLine.Option;

/** --path and --comment, the texts of a database that add-database and change-database take. */
public final class DatabaseTexts {
    @Option(names = OptionNames.PATH, paramLabel = "PATH", parameterConsumer = NextWord.class,
            description = "the database's path")
    public String path;

    @Option(names = OptionNames.COMMENT, paramLabel = "TEXT", parameterConsumer = NextWord.class,
            description = "the database's comment")
    public String comment;
}
