// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0
import tarvocat.catalog.Catalog;
import tarvocat.catalog.CatalogException;
import tarvocat.catalog.Node;
import tarvocat.catalog.VemoCatalog;

/**
 * An application against the installed catalog API, started with the API's
 * and the host classes' jars on its class path and nothing else: it reads
 * the catalog and prints the name of each node, one a line.
 */
public final class ReadCatalog {
    private ReadCatalog() {}

    public static void main(String[] args) throws CatalogException {
        Catalog catalog = VemoCatalog.client().read();
        for (Node node : catalog.nodes()) {
            System.out.println("node: " + node.name());
        }
    }
}
