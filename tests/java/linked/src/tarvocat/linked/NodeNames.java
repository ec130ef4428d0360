// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.linked;

import tarvocat.catalog.CatalogClient;
import tarvocat.catalog.CatalogException;
import tarvocat.catalog.Node;
import tarvocat.catalog.VemoCatalog;

/**
 * Catalogs the node of each name it is given, then prints the name of every
 * node of the catalog, one a line, and uncatalogs those it cataloged.
 */
public final class NodeNames {
    private NodeNames() {
    }

    public static void main(String[] args) throws CatalogException {
        CatalogClient client = VemoCatalog.client();
        for (String name : args) {
            client.add(Node.builder().name(name).host("h1.example.org").service("41000").build());
        }
        for (Node node : client.read().nodes()) {
            System.out.println(node.name());
        }
        for (String name : args) {
            client.removeNode(name);
        }
    }
}
