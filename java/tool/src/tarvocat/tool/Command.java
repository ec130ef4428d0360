package tarvocat.tool;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.util.List;

/**
 * The tool's commands: what each one takes, its help, and what it does with
 * the catalog. A command gives the text it prints on success; it prints
 * nothing itself, so a failure leaves standard output empty.
 */
enum Command {
    LIST("list", List.of(),
            List.of(Option.flag("--json", "print the tree getCatalog returned, as JSON")),
            "show the catalog as a table, or as JSON",
            """
            Shows the catalog: the local system first, then every cataloged node with its
            host, service and comment, and under each the databases cataloged on it.
            With --json it prints the very list of maps that getCatalog returned, with
            its keys as they are ("NODE NAME", "DATABASES", "DATABASE ALIAS", ...).
            """) {
        @Override
        String run(CommandArguments arguments, Catalog catalog) throws HostConnectionException {
            List<?> tree = catalog.read();
            return arguments.flag("--json")
                    ? JsonWriter.write(tree, Catalog.KEY_ORDER)
                    : CatalogTable.render(tree);
        }
    },

    ADD_NODE("add-node", List.of("NAME", "HOST", "SERVICE"),
            List.of(Option.valued("--comment", "TEXT", "the node's comment, at most 30 bytes"),
                    IfMissing.NODE),
            "catalog a TCP/IP node",
            """
            Catalogs the TCP/IP node NAME (at most 8 bytes), a database server that
            the client reaches on HOST (at most 255 bytes) at SERVICE, a port number
            or service name (at most 14 bytes). Only the text before a blank counts
            towards a limit.
            """) {
        @Override
        String run(CommandArguments arguments, Catalog catalog) throws HostConnectionException {
            String name = arguments.positional(0);
            if (arguments.flag(IfMissing.NODE.name()) && catalog.hasNode(name)) {
                return alreadyThere("Node " + name);
            }
            String host = arguments.positional(1);
            String service = arguments.positional(2);
            catalog.catalogNode(name, host, service, arguments.value("--comment"));
            return done("Cataloged node " + name + " on host " + host + ", service " + service);
        }
    },

    REMOVE_NODE("remove-node", List.of("NAME"), List.of(),
            "uncatalog a node",
            """
            Removes the node NAME (at most 8 bytes) from the node directory. The
            databases cataloged on it stay in the database directory, but the list
            shows them again only once a node of that name is cataloged.
            """) {
        @Override
        String run(CommandArguments arguments, Catalog catalog) throws HostConnectionException {
            String name = arguments.positional(0);
            catalog.uncatalogNode(name);
            return done("Uncataloged node " + name);
        }
    },

    ADD_DATABASE("add-database", List.of("NAME", "ALIAS"),
            List.of(Option.valued("--node", "NODE", "the node the database is on (default: local)"),
                    Option.valued("--path", "PATH", "the database's path"),
                    Option.valued("--comment", "TEXT", "the database's comment"),
                    IfMissing.DATABASE),
            "catalog a database, local or on a node",
            """
            Catalogs the database NAME under ALIAS: on the cataloged node NODE, or on
            the local system without --node. The client library judges the names,
            the path and the comment.
            """) {
        @Override
        String run(CommandArguments arguments, Catalog catalog) throws HostConnectionException {
            String name = arguments.positional(0);
            String alias = arguments.positional(1);
            if (arguments.flag(IfMissing.DATABASE.name()) && catalog.hasDatabaseAlias(alias)) {
                return alreadyThere("Database alias " + alias);
            }
            String node = arguments.value("--node");
            catalog.catalogDatabase(name, alias, node, arguments.value("--path"),
                    arguments.value("--comment"));
            return done("Cataloged database " + name + " as " + alias
                    + (node == null ? " on the local system" : " on node " + node));
        }
    },

    REMOVE_DATABASE("remove-database", List.of("ALIAS"), List.of(),
            "uncatalog a database",
            """
            Removes the database cataloged under ALIAS from the database directory.
            """) {
        @Override
        String run(CommandArguments arguments, Catalog catalog) throws HostConnectionException {
            String alias = arguments.positional(0);
            catalog.uncatalogDatabase(alias);
            return done("Uncataloged database alias " + alias);
        }
    };

    private final String commandName;
    private final List<String> positionals;
    private final List<Option> options;
    private final String summary;
    private final String description;

    Command(String commandName, List<String> positionals, List<Option> options, String summary,
            String description) {
        this.commandName = commandName;
        this.positionals = positionals;
        this.options = options;
        this.summary = summary;
        this.description = description;
    }

    /** Does the command's work and gives what it prints on success. */
    abstract String run(CommandArguments arguments, Catalog catalog) throws HostConnectionException;

    String commandName() {
        return commandName;
    }

    List<String> positionals() {
        return positionals;
    }

    List<Option> options() {
        return options;
    }

    String summary() {
        return summary;
    }

    String description() {
        return description;
    }

    static Command named(String name) throws UsageException {
        for (Command command : values()) {
            if (command.commandName.equals(name)) {
                return command;
            }
        }
        throw new UsageException("unknown command '" + Printable.of(name) + "'");
    }

    /** The two --if-missing flags, in a class of their own so that the constants can use them. */
    private static final class IfMissing {
        static final Option NODE = Option.flag("--if-missing",
                "succeed without a change when a node NAME is already cataloged");
        static final Option DATABASE = Option.flag("--if-missing",
                "succeed without a change when a database is already cataloged as ALIAS");
    }

    private static String done(String what) {
        return Printable.of(what) + ".\n";
    }

    private static String alreadyThere(String what) {
        return Printable.of(what) + " is already cataloged; nothing changed.\n";
    }
}
