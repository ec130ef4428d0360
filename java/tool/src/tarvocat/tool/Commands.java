package tarvocat.tool;

import static tarvocat.tool.Positional.optional;
import static tarvocat.tool.Positional.required;

import java.util.List;

/**
 * Every command of the tool, in the order the help lists them. The help, the
 * man page and the bash completion are all made from this one list.
 */
final class Commands {
    private static final Option NODE_COMMENT = Option.valued(OptionNames.COMMENT, "TEXT",
            ValueKind.TEXT, "the node's comment, at most 30 bytes");
    private static final Option DATABASE_COMMENT = Option.valued(OptionNames.COMMENT,
            "TEXT", ValueKind.TEXT, "the database's comment");
    private static final Option DRY_RUN_OF_CHANGE = Option.flag(OptionNames.DRY_RUN,
            "print the plan and its warnings and change nothing");
    private static final Option DATABASE_PATH = Option.valued(OptionNames.PATH, "PATH",
            ValueKind.TEXT, "the database's path");

    static final List<Command> ALL = List.of(
            Command.named("list")
                    .summary("show the catalog, or one node of it")
                    .options(OutputFormat.FORMAT_OPTION, OutputFormat.JSON_OPTION,
                            Option.valued(OptionNames.NODE, "NODE", ValueKind.NODE,
                                    "show only the node NODE and its databases"))
                    .description("""
                            Shows the catalog: the local system first, then every cataloged node
                            with its host, service and comment, and under each the databases
                            cataloged on it. As JSON it is the very list of maps that getCatalog
                            returned, with its keys as they are ("NODE NAME", "DATABASES",
                            "DATABASE ALIAS", ...); as TSV one line per node ("node", name, host,
                            service, comment) followed by one per database of it ("database",
                            node, name, alias, path, comment), tabs, line breaks and backslashes
                            written as \\t, \\n and \\\\.

                            A database cataloged on a node that the node directory does not hold
                            is shown nowhere: getCatalog leaves it out.
                            """)
                    .action(Listing::list),
            Command.named("show")
                    .summary("show one node, or one database, field by field")
                    .positionals(optional("NODE", ValueKind.NODE))
                    .options(Option.valued(OptionNames.DATABASE, "ALIAS", ValueKind.ALIAS,
                                    "show the database cataloged as ALIAS instead"),
                            OutputFormat.FORMAT_OPTION, OutputFormat.JSON_OPTION)
                    .usage("show NODE [--format FORMAT]")
                    .usage("show --database ALIAS [--format FORMAT]")
                    .description("""
                            Shows the node NODE, one field a line, and the databases cataloged on
                            it; or, with --database, the database cataloged as ALIAS and the node
                            it is on. The empty NODE ('') is the local system. As JSON it is the
                            node's map of the getCatalog list (with --database, holding that
                            database alone in "DATABASES"); as TSV the lines of list.
                            """)
                    .action(Listing::show),
            Command.named("add-node")
                    .summary("catalog a TCP/IP node")
                    .positionals(required("NAME", ValueKind.TEXT), required("HOST", ValueKind.TEXT),
                            required("SERVICE", ValueKind.TEXT))
                    .options(NODE_COMMENT, Option.flag(OptionNames.IF_MISSING,
                            "succeed without a change when a node NAME is already cataloged"))
                    .description("""
                            Catalogs the TCP/IP node NAME (at most 8 bytes), a database server
                            that the client reaches on HOST (at most 255 bytes) at SERVICE, a port
                            number or service name (at most 14 bytes). Each counts whole but for
                            trailing blanks, and a longer one is refused. A comment counts up to
                            its first blank; a longer one is stored cut to its first 30 bytes.
                            """)
                    .action(NodeCommands::add),
            Command.named("remove-node")
                    .summary("uncatalog a node")
                    .positionals(required("NAME", ValueKind.NODE))
                    .options(Option.flag(OptionNames.WITH_DATABASES,
                            "uncatalog the databases cataloged on NAME first"))
                    .description("""
                            Removes the node NAME from the node directory. The databases
                            cataloged on it stay in the database directory, where no listing shows
                            them until a node of that name is cataloged again; the tool warns how
                            many it leaves so. With --with-databases it uncatalogs them first (the
                            ones the catalog shows), then the node; if a step fails, what was done
                            is undone, and each entry put back has the client's defaults for what
                            the listing does not show of it (a node's protocol, a database's
                            authentication and principal), with a warning.
                            """)
                    .action(NodeCommands::remove),
            Command.named("change-node")
                    .summary("change a node's host, service or comment")
                    .positionals(required("NAME", ValueKind.NODE))
                    .options(Option.valued(OptionNames.HOST, "HOST", ValueKind.TEXT,
                                    "the new host"),
                            Option.valued(OptionNames.SERVICE, "SERVICE", ValueKind.TEXT,
                                    "the new service"),
                            Option.valued(OptionNames.COMMENT, "TEXT", ValueKind.TEXT,
                                    "the new comment ('' for none)"),
                            DRY_RUN_OF_CHANGE)
                    .description("""
                            Changes the node NAME: uncatalogs it and catalogs it again under the
                            same name with the new values and the old ones of what is not given,
                            so that its databases stay with it. If cataloging it again fails, the
                            old node is cataloged again and the tool says so, or, should that fail
                            too, that the node is missing.

                            What the listing does not show of the node, its protocol, is not
                            kept: the node is cataloged again with the client's default, TCP/IP,
                            and the tool warns so. With --dry-run it prints the plan and that
                            warning, and changes nothing.
                            """)
                    .action(NodeCommands::change),
            Command.named("add-database")
                    .summary("catalog a database, local or on a node")
                    .positionals(required("NAME", ValueKind.TEXT), required("ALIAS", ValueKind.TEXT))
                    .options(Option.valued(OptionNames.NODE, "NODE", ValueKind.NODE,
                                    "the node the database is on (default: local)"),
                            DATABASE_PATH, DATABASE_COMMENT,
                            Option.flag(OptionNames.IF_MISSING,
                                    "succeed without a change when a database is already"
                                            + " cataloged as ALIAS"))
                    .description("""
                            Catalogs the database NAME under ALIAS: on the node NODE, or on the
                            local system without --node (or with an empty one). The client library
                            judges the names, the path and the comment. When the catalog holds no
                            node NODE, the database is cataloged all the same, with a warning: it
                            is not listed until node NODE is cataloged.
                            """)
                    .action(DatabaseCommands::add),
            Command.named("remove-database")
                    .summary("uncatalog a database")
                    .positionals(required("ALIAS", ValueKind.ALIAS))
                    .description("""
                            Removes the database cataloged under ALIAS from the database
                            directory.
                            """)
                    .action(DatabaseCommands::remove),
            Command.named("change-database")
                    .summary("change a database's name, node, path or comment")
                    .positionals(required("ALIAS", ValueKind.ALIAS))
                    .options(Option.valued(OptionNames.NAME, "NAME", ValueKind.TEXT,
                                    "the new database name"),
                            Option.valued(OptionNames.NODE, "NODE", ValueKind.NODE,
                                    "the node it is on from now"),
                            Option.flag(OptionNames.LOCAL,
                                    "it is on the local system from now"),
                            DATABASE_PATH, DATABASE_COMMENT, DRY_RUN_OF_CHANGE)
                    .usage("change-database ALIAS [--name NAME] [--node NODE | --local]"
                            + " [--path PATH] [--comment TEXT] [--dry-run]")
                    .description("""
                            Changes the database cataloged as ALIAS: uncatalogs it and catalogs it
                            again under the same alias with the new values and the old ones of
                            what is not given. If cataloging it again fails, the old entry is
                            cataloged again and the tool says so.

                            What the listing does not show of the database, its authentication and
                            principal, is not kept: the database is cataloged again with the
                            client's defaults, and the tool warns so. With --dry-run it prints the
                            plan and that warning, and changes nothing.
                            """)
                    .action(DatabaseCommands::change),
            Command.named("export")
                    .summary("write the catalog to a file, as JSON")
                    .positionals(optional("FILE", ValueKind.FILE))
                    .description("""
                            Writes the catalog to FILE (or to standard output without FILE, or
                            for '-'): a JSON object with "format": "tarvocat-catalog", "version":
                            1 and "catalog", the list that list --json prints. The file is written
                            whole or not at all. The same catalog gives the same bytes.

                            A database cataloged on a node that the node directory does not hold
                            cannot be exported: getCatalog does not show it.
                            """)
                    .action(Transfer::export),
            Command.named("apply")
                    .summary("make the catalog match an exported file")
                    .positionals(required("FILE", ValueKind.FILE))
                    .options(Option.flag(OptionNames.DRY_RUN,
                                    "print the plan and change nothing"),
                            Option.flag(OptionNames.PRUNE,
                                    "also remove what FILE does not hold"))
                    .description("""
                            Makes the catalog match FILE, an export ('-' reads standard input).
                            Nodes are matched by name and databases by alias. It first prints the
                            plan, one line a step (add, change, and with --prune remove), then
                            carries it out. If a step fails, it undoes the steps already done,
                            the last first, tells what it undid on standard error, and fails.
                            Run again after it was cut short, it ends with the catalog matching
                            FILE.

                            The first entry of FILE stands for the local system, which is not a
                            node: only its databases are applied. Trailing blanks of comments and
                            paths are not kept by the catalog. Databases cataloged on a node that
                            the node directory does not hold do not show, so apply neither sees
                            nor removes them; one that holds an alias of FILE makes its step fail.
                            An entry that is changed is uncataloged and cataloged again, so it
                            moves to the end of its directory, and what the listing does not show
                            of it (a node's protocol, a database's authentication and principal)
                            has the client's defaults, with a warning for each; undoing does the
                            same. The database steps are planned again once the node steps are
                            done, against the catalog as it then shows: a node cataloged again
                            brings back the databases the directory holds on it.
                            """)
                    .action(Transfer::apply),
            Command.named("help")
                    .summary("show the help of the tool, or of a command")
                    .positionals(optional("COMMAND", ValueKind.COMMAND))
                    .description("""
                            Shows the help of COMMAND, as COMMAND --help does, or without COMMAND
                            that of the tool, as --help does.
                            """)
                    .action(Commands::help));

    private Commands() {
    }

    static Command named(String name) throws UsageException {
        for (Command command : ALL) {
            if (command.name().equals(name)) {
                return command;
            }
        }
        throw new UsageException("unknown command '" + Printable.of(name) + "'");
    }

    private static void help(CommandArguments arguments, Session session) throws UsageException {
        String name = arguments.positional(0);
        session.report(name == null ? Help.tool() : Help.command(named(name)));
    }
}
