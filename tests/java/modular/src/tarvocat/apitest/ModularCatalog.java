// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.apitest;

import java.util.Optional;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.CatalogClient;
import tarvocat.catalog.CatalogException;
import tarvocat.catalog.CatalogUnavailableException;
import tarvocat.catalog.Database;
import tarvocat.catalog.Node;
import tarvocat.catalog.VemoCatalog;

/**
 * The catalog API used from a named module, with the modules tarvocat.catalog
 * and tarvocat.host on the module path.
 *   ModularCatalog use              probes, catalogs, reads and uncatalogs
 *   ModularCatalog no-native-access the probe must name native access and the flag
 * Prints one line per check; exits 1 on the first that fails.
 */
public final class ModularCatalog {
    private ModularCatalog() {
    }

    public static void main(String[] args) throws CatalogException {
        check(ModularCatalog.class.getModule().isNamed(), "the program runs in a named module");
        Module api = VemoCatalog.class.getModule();
        check("tarvocat.catalog".equals(api.getName()) && !api.getDescriptor().isAutomatic(),
                "the API is the explicit module tarvocat.catalog: " + api.getDescriptor());
        check(!api.isExported("tarvocat.catalog.internal"), "the tool's part of the API is not exported");
        if (args.length == 1 && args[0].equals("no-native-access")) {
            Optional<CatalogUnavailableException> cause = VemoCatalog.unavailabilityCause();
            check(cause.isPresent(), "the probe fails without native access");
            String message = cause.get().getMessage();
            check(cause.get().missing() == CatalogUnavailableException.Missing.NATIVE_ACCESS
                    && message.contains("--enable-native-access=tarvocat.catalog,tarvocat.host"),
                    "the probe names native access and the flag: " + message);
            return;
        }
        CatalogClient client = VemoCatalog.client();
        client.add(Node.builder().name("MODNODE").host("db.example.com").service("41000").build());
        client.add(Database.builder().name("MODDB").alias("MODDB").onNode("MODNODE").build());
        Catalog catalog = client.read();
        check(catalog.database("MODDB").map(Database::node).equals(Optional.of("MODNODE")),
                "the database reads back on its node: " + catalog);
        client.removeDatabase("MODDB");
        client.removeNode("MODNODE");
        check(client.read().nodes().isEmpty(), "the catalog is empty again");
    }

    private static void check(boolean passed, String what) {
        System.out.println((passed ? "ok: " : "FAILED: ") + what);
        if (!passed) {
            System.exit(1);
        }
    }
}
