// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

import com.orlix.tavrik.hostconnection.HostConnectionException;
import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.util.List;
import java.util.Map;

/**
 * An application as a user writes one against the installed packages: started
 * with the host classes' jar on its class path and nothing else, it relies on
 * the virtual machine's own java.library.path to find libtarvocat.so. It
 * catalogs a node and a database on it, lists the catalog, uncatalogs both
 * and lists it again, one line per node.
 */
public final class PackagedCatalog {
    private PackagedCatalog() {}

    public static void main(String[] args) throws HostConnectionException {
        UtilityCollection.catalogTCPIPNode("PKGNODE", "Package test", "db.example.com", "41000");
        UtilityCollection.catalogDatabase("PKGDB", "PKGALIAS", "PKGNODE", null, "Package test");
        print("cataloged", UtilityCollection.getCatalog());
        UtilityCollection.unCatalogDatabase("PKGALIAS");
        UtilityCollection.unCatalogNode("PKGNODE");
        print("uncataloged", UtilityCollection.getCatalog());
    }

    private static void print(String stage, List<Map<String, Object>> catalog) {
        for (Map<String, Object> node : catalog) {
            StringBuilder line = new StringBuilder(stage).append(':');
            for (String key : List.of("NODE NAME", "HOST NAME", "SERVICE", "COMMENT")) {
                line.append(" [").append(node.get(key)).append(']');
            }
            Object databases = node.get("DATABASES");
            if (databases instanceof List<?> list) {
                for (Object database : list) {
                    Map<?, ?> fields = (Map<?, ?>) database;
                    line.append(' ').append(fields.get("DATABASE ALIAS"))
                            .append('=').append(fields.get("DATABASE NAME"));
                }
            }
            System.out.println(line);
        }
    }
}
