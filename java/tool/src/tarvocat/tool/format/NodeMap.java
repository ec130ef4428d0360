// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.format;

import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Database;
import tarvocat.catalog.LocalSystem;
import tarvocat.catalog.Node;

/**
 * A node's map of the list that getCatalog returns, as the tool shows and
 * reads it: a node's texts and the databases on it, or, of the empty name,
 * the local system's. Its texts are taken as they are, so that the tool shows
 * and reads whatever a catalog holds.
 *
 * @param name the node's name; empty for the local system
 * @param host the host name
 * @param service the service
 * @param comment the comment
 * @param databases the databases on it, in the order of the database directory
 */
public record NodeMap(String name, String host, String service, String comment, List<DatabaseMap> databases) {
    /**
     * A database's map in a node's "DATABASES".
     *
     * @param name the database's name
     * @param alias its alias
     * @param path its path
     * @param comment its comment
     */
    public record DatabaseMap(String name, String alias, String path, String comment) {
        static DatabaseMap of(Database database) {
            return new DatabaseMap(database.name(), database.alias(), database.path(), database.comment());
        }
    }

    /**
     * Keeps an unmodifiable copy of the databases.
     *
     * @param name as the record describes it
     * @param host as the record describes it
     * @param service as the record describes it
     * @param comment as the record describes it
     * @param databases as the record describes it
     */
    public NodeMap {
        databases = List.copyOf(databases);
    }

    /**
     * The catalog as getCatalog lists it: the local system first, then each
     * node, the databases of a name under its first node, as a read shows them.
     *
     * @param catalog the catalog
     * @return the maps
     */
    public static List<NodeMap> listOf(Catalog catalog) {
        List<NodeMap> maps = new ArrayList<>(catalog.nodes().size() + 1);
        maps.add(localSystem(catalog));
        Set<String> named = new HashSet<>();
        for (Node node : catalog.nodes()) {
            maps.add(of(node, named.add(node.name()) ? catalog.databasesOn(node.name()) : List.of()));
        }
        return maps;
    }

    /**
     * The local system's map.
     *
     * @param catalog the catalog
     * @return the map of the empty name, with the local system's databases
     */
    public static NodeMap localSystem(Catalog catalog) {
        LocalSystem local = catalog.localSystem();
        return new NodeMap(local.name(), local.host(), local.service(), local.comment(),
                maps(catalog.databasesOn("")));
    }

    /**
     * A node's map.
     *
     * @param catalog the catalog that holds the node
     * @param node the node
     * @return the map, with the databases on the node
     */
    public static NodeMap of(Catalog catalog, Node node) {
        return of(node, catalog.databasesOn(node.name()));
    }

    private static NodeMap of(Node node, List<Database> databases) {
        return new NodeMap(node.name(), node.host(), node.service(), node.comment(), maps(databases));
    }

    private static List<DatabaseMap> maps(List<Database> databases) {
        return databases.stream().map(DatabaseMap::of).toList();
    }

    /**
     * The same node holding one database alone.
     *
     * @param database the database
     * @return the map
     */
    public NodeMap holding(Database database) {
        return new NodeMap(name, host, service, comment, List.of(DatabaseMap.of(database)));
    }
}
