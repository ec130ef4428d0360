// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import static tarvocat.catalog.internal.CatalogKeys.COMMENT;
import static tarvocat.catalog.internal.CatalogKeys.DATABASES;
import static tarvocat.catalog.internal.CatalogKeys.DATABASE_ALIAS;
import static tarvocat.catalog.internal.CatalogKeys.DATABASE_NAME;
import static tarvocat.catalog.internal.CatalogKeys.HOST_NAME;
import static tarvocat.catalog.internal.CatalogKeys.NODE_NAME;
import static tarvocat.catalog.internal.CatalogKeys.PATH;
import static tarvocat.catalog.internal.CatalogKeys.SERVICE;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;

/** The typed catalog from the collections that UtilityCollection.getCatalog returns. */
final class CatalogReading {
    private CatalogReading() {
    }

    /** The first map is the local system, the others the nodes. */
    static Catalog of(List<Map<String, Object>> nodeMaps) {
        if (nodeMaps == null || nodeMaps.isEmpty()) {
            throw new IllegalStateException("UtilityCollection.getCatalog returned no local system");
        }
        Map<String, Object> local = nodeMaps.get(0);
        LocalSystem localSystem = LocalSystem.read(text(local, NODE_NAME), text(local, HOST_NAME),
                text(local, SERVICE), text(local, COMMENT));
        List<Database> databases = new ArrayList<>();
        addDatabases(databases, local, "");
        List<Node> nodes = new ArrayList<>();
        for (Map<String, Object> node : nodeMaps.subList(1, nodeMaps.size())) {
            String name = text(node, NODE_NAME);
            nodes.add(Node.read(name, text(node, HOST_NAME), text(node, SERVICE), text(node, COMMENT)));
            addDatabases(databases, node, name);
        }
        return Catalog.read(localSystem, nodes, databases);
    }

    private static void addDatabases(List<Database> databases, Map<String, Object> node, String nodeName) {
        Object list = node.get(DATABASES);
        if (list == null) {
            return;
        }
        if (!(list instanceof List<?> maps)) {
            throw unexpected(DATABASES, list);
        }
        for (Object map : maps) {
            if (!(map instanceof Map<?, ?> database)) {
                throw unexpected(DATABASES, map);
            }
            databases.add(Database.read(text(database, DATABASE_NAME), text(database, DATABASE_ALIAS), nodeName,
                    text(database, PATH), text(database, COMMENT)));
        }
    }

    private static String text(Map<?, ?> map, String key) {
        Object value = map.get(key);
        if (value == null) {
            return "";
        }
        if (!(value instanceof String text)) {
            throw unexpected(key, value);
        }
        return text;
    }

    private static IllegalStateException unexpected(String key, Object value) {
        return new IllegalStateException("UtilityCollection.getCatalog returned a " + value.getClass().getName()
                + " for \"" + key + "\"");
    }
}
