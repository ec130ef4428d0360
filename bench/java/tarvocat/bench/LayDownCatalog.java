// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.bench;

import vemo.standin.StandinControl;

/**
 * Lays down a catalog of NODES nodes and DATABASES databases spread over
 * them in a folder, through the stand-in's control that writes the
 * directories whole, for a benchmark that runs the tool on it.
 *
 * <p>Usage: LayDownCatalog FOLDER NODES DATABASES
 */
public final class LayDownCatalog {
    private LayDownCatalog() {
    }

    public static void main(String[] args) {
        int nodes = Integer.parseInt(args[1]);
        int databases = Integer.parseInt(args[2]);
        StandinControl.reset();
        StandinControl.setCatalogFolder(args[0]);
        byte[][] nodeEntries = new byte[nodes][];
        for (int n = 0; n < nodes; n++) {
            nodeEntries[n] = StandinControl.nodeEntry(String.format("N%05d", n), "node number " + n,
                    "host" + n + ".example.org", "5" + (n % 10000));
        }
        byte[][] databaseEntries = new byte[databases][];
        for (int d = 0; d < databases; d++) {
            databaseEntries[d] = StandinControl.databaseEntry(String.format("A%06d", d),
                    String.format("DB%05d", d % 100_000), "/db/" + d, String.format("N%05d", d % nodes),
                    "database " + d);
        }
        StandinControl.layDownNodeEntries(nodeEntries);
        StandinControl.layDownDatabaseEntries(databaseEntries);
        StandinControl.reset();
    }
}
