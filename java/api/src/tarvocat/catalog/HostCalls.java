package tarvocat.catalog;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.util.List;
import java.util.Map;

/**
 * The calls of UtilityCollection, each turning the library's failures into
 * the API's: a HostConnectionException into a CatalogException that says what
 * was tried, an UnsatisfiedLinkError into a CatalogUnavailableException. Kept
 * apart from VemoCatalog, and used only after the probe, so that the probe
 * works where the host classes are missing: a class that catches
 * HostConnectionException needs it to be verified.
 */
final class HostCalls {
    private HostCalls() {
    }

    @FunctionalInterface
    private interface Call<T> {
        T run() throws HostConnectionException;
    }

    static Catalog read() throws CatalogException {
        return CatalogReading.of(call("read the catalog", UtilityCollection::getCatalog));
    }

    static void add(NodeEntry node) throws CatalogException {
        call("catalog node " + node.name(), () -> {
            UtilityCollection.catalogTCPIPNode(node.name(), node.comment().orElse(null), node.host(),
                    node.service());
            return null;
        });
    }

    static void add(DatabaseEntry database) throws CatalogException {
        String where = database.node().map(node -> " on node " + node).orElse(" on the local system");
        call("catalog database " + database.alias() + where, () -> {
            UtilityCollection.catalogDatabase(database.name(), database.alias(),
                    database.node().orElse(null), database.path().orElse(null),
                    database.comment().orElse(null));
            return null;
        });
    }

    static void removeNode(String name) throws CatalogException {
        call("uncatalog node " + name, () -> {
            UtilityCollection.unCatalogNode(name);
            return null;
        });
    }

    static void removeDatabase(String alias) throws CatalogException {
        call("uncatalog database " + alias, () -> {
            UtilityCollection.unCatalogDatabase(alias);
            return null;
        });
    }

    private static <T> T call(String attempt, Call<T> call) throws CatalogException {
        try {
            return call.run();
        } catch (HostConnectionException e) {
            throw new CatalogException(attempt, e);
        } catch (UnsatisfiedLinkError e) {
            throw CatalogUnavailableException.unboundMethod(e);
        } catch (IllegalCallerException e) {
            throw CatalogUnavailableException.nativeAccess(e, NativeLibrary.modulesNeedingNativeAccess());
        }
    }
}
