// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.util.LinkedHashSet;
import java.util.Optional;
import java.util.Set;

/**
 * Loads tarvocat's library for UtilityCollection before the class is first
 * initialised, so that a failure leaves no failed initializer behind and the
 * next probe tries again.
 *
 * <p>A virtual machine binds a class's native methods to the libraries that
 * its class loader loaded. Where UtilityCollection has this class's loader,
 * this class loads the library itself: UtilityCollection's own
 * System.loadLibrary then finds it loaded, and a failed load can be tried
 * again once the fix is in. Where it has another loader, loading here would
 * tie the library to the wrong one, so UtilityCollection is initialised as it
 * is, and a failure in it stays for the life of the virtual machine: that
 * one is kept, and each probe after it gives a new exception with the kept
 * one as its cause, so that callers on many threads never share one. Success
 * is kept too; nothing else is.
 */
final class NativeLibrary {
    private static final Object LOCK = new Object();
    private static volatile boolean loaded;
    private static CatalogUnavailableException lasting;

    private NativeLibrary() {
    }

    static Optional<CatalogUnavailableException> probe() {
        if (loaded) {
            return Optional.empty();
        }
        synchronized (LOCK) {
            if (loaded) {
                return Optional.empty();
            }
            if (lasting != null) {
                return Optional.of(lasting.again());
            }
            try {
                load();
                loaded = true;
                return Optional.empty();
            } catch (CatalogUnavailableException e) {
                return Optional.of(e);
            }
        }
    }

    static void ensureAvailable() throws CatalogUnavailableException {
        Optional<CatalogUnavailableException> cause = probe();
        if (cause.isPresent()) {
            throw cause.get();
        }
    }

    private static void load() throws CatalogUnavailableException {
        ClassLoader hostLoader;
        try {
            hostLoader = UtilityCollection.class.getClassLoader();
        } catch (NoClassDefFoundError e) {
            throw CatalogUnavailableException.hostClassesMissing(e);
        }
        if (hostLoader == NativeLibrary.class.getClassLoader()) {
            loadLibrary();
        }
        initialiseHostClass(hostLoader);
    }

    private static void loadLibrary() throws CatalogUnavailableException {
        try {
            System.loadLibrary(CatalogUnavailableException.LIBRARY_NAME);
        } catch (UnsatisfiedLinkError e) {
            throw CatalogUnavailableException.fromLoader(e);
        } catch (IllegalCallerException e) {
            throw CatalogUnavailableException.nativeAccess(e, modulesNeedingNativeAccess());
        }
    }

    private static void initialiseHostClass(ClassLoader hostLoader) throws CatalogUnavailableException {
        try {
            Class.forName(UtilityCollection.class.getName(), true, hostLoader);
        } catch (ClassNotFoundException | LinkageError e) {
            // ExceptionInInitializerError (a refused native access), UnsatisfiedLinkError, or the
            // NoClassDefFoundError of an initializer that failed before.
            lasting = CatalogUnavailableException.hostClassBroken(e);
            throw lasting.again();
        }
    }

    /**
     * The names that --enable-native-access takes for the modules that load
     * the library and declare its native methods: ALL-UNNAMED on the class path.
     */
    static String modulesNeedingNativeAccess() {
        Set<String> names = new LinkedHashSet<>();
        for (Module module : new Module[] {NativeLibrary.class.getModule(), UtilityCollection.class.getModule()}) {
            names.add(module.isNamed() ? module.getName() : "ALL-UNNAMED");
        }
        return String.join(",", names);
    }
}
