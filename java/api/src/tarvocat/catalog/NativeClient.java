// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.util.Objects;

/**
 * The client of this machine's catalog: each method one call of
 * UtilityCollection, its failures turned into the API's, a
 * HostConnectionException into a CatalogException that says what was tried,
 * an UnsatisfiedLinkError into a CatalogUnavailableException. Every method
 * probes first; the instance is made only after a probe, so that the probe
 * works where the host classes are missing: a class that catches
 * HostConnectionException needs it to be verified.
 */
final class NativeClient implements CatalogClient {
    static final NativeClient INSTANCE = new NativeClient();

    private NativeClient() {
    }

    @FunctionalInterface
    private interface Call<T> {
        T run() throws HostConnectionException;
    }

    @Override
    public Catalog read() throws CatalogException {
        return CatalogReading.of(call(Attempts.read(), UtilityCollection::getCatalog));
    }

    @Override
    public void add(Node node) throws CatalogException {
        Objects.requireNonNull(node, "node");
        // A node read may hold texts over the limits, which the library refuses as these do.
        TextLimit.checkNode(node.name(), node.comment(), node.host(), node.service());
        call(Attempts.add(node), () -> {
            UtilityCollection.catalogTCPIPNode(node.name(), orNull(node.comment()), node.host(), node.service());
            return null;
        });
    }

    @Override
    public void add(Database database) throws CatalogException {
        Objects.requireNonNull(database, "database");
        call(Attempts.add(database), () -> {
            UtilityCollection.catalogDatabase(database.name(), database.alias(), orNull(database.node()),
                    orNull(database.path()), orNull(database.comment()));
            return null;
        });
    }

    @Override
    public void removeNode(String name) throws CatalogException {
        TextLimit.NODE_NAME_TO_UNCATALOG.check(Objects.requireNonNull(name, "name"));
        call(Attempts.removeNode(name), () -> {
            UtilityCollection.unCatalogNode(name);
            return null;
        });
    }

    @Override
    public void removeDatabase(String alias) throws CatalogException {
        Objects.requireNonNull(alias, "alias");
        call(Attempts.removeDatabase(alias), () -> {
            UtilityCollection.unCatalogDatabase(alias);
            return null;
        });
    }

    @Override
    public String toString() {
        return "the Vemo client's catalog on this machine";
    }

    // An empty text is handed over as none, as the library takes an absent optional argument.
    private static String orNull(String text) {
        return text.isEmpty() ? null : text;
    }

    private static <T> T call(String attempt, Call<T> call) throws CatalogException {
        NativeLibrary.ensureAvailable();
        try {
            return call.run();
        } catch (HostConnectionException e) {
            throw CatalogException.fromLibrary(attempt, e, e.getReasonCode(), e.getMessage());
        } catch (UnsatisfiedLinkError e) {
            throw CatalogUnavailableException.unboundMethod(e);
        } catch (IllegalCallerException e) {
            throw CatalogUnavailableException.nativeAccess(e, NativeLibrary.modulesNeedingNativeAccess());
        }
    }
}
