package tarvocat.catalog;

import java.util.Optional;

/**
 * The Vemo client's catalog on this machine, read and changed through the host
 * class {@code UtilityCollection} and tarvocat's native library.
 *
 * <p>Every method may be called from any thread, also from many at once; the
 * library keeps nothing between calls, so each read is a fresh copy of the
 * catalog and each change is one call of the client. A change that the
 * library refuses as an argument (a text over its limit, see
 * {@link NodeEntry}) raises {@link IllegalArgumentException} and changes
 * nothing; one that the client refuses or fails raises
 * {@link CatalogException}. When the catalog cannot be used at all, every
 * method raises {@link CatalogUnavailableException}, which
 * {@link #unavailabilityCause()} gives beforehand.
 */
public final class VemoCatalog {
    // Each method probes before it touches HostCalls: that class needs the host classes to load.
    private VemoCatalog() {
    }

    /**
     * Whether the catalog can be used: tarvocat's library loads, with the
     * client's modules it needs, and the host classes are there. A failed
     * probe is not kept: after the fix (a package installed, a module put
     * where the loader looks) the next probe tries again and may succeed, as
     * long as the host classes share this library's class loader (the class
     * path or the module path; see {@link #unavailabilityCause()}). Native
     * methods are bound at their first call, so a library of another version
     * is found only then, as a {@link CatalogUnavailableException}.
     *
     * @return true when the catalog can be used
     */
    public static boolean isAvailable() {
        return NativeLibrary.probe().isEmpty();
    }

    /**
     * Why the catalog cannot be used: what is missing and how to set it right.
     * Where the host classes have another class loader than this library (a
     * host application's own), their initializer loads the library, and its
     * failure stays for the life of the virtual machine.
     *
     * @return the cause, or empty when the catalog can be used
     */
    public static Optional<CatalogUnavailableException> unavailabilityCause() {
        return NativeLibrary.probe();
    }

    /**
     * Raises the cause when the catalog cannot be used.
     *
     * @throws CatalogUnavailableException when the catalog cannot be used
     */
    public static void ensureAvailable() {
        NativeLibrary.ensureAvailable();
    }

    /**
     * Reads the whole catalog.
     *
     * @return a copy of the catalog as it is now
     * @throws CatalogException with {@link ReasonCode#CATALOG_UNREADABLE} when the node directory
     *     could not be read, or {@link ReasonCode#THREAD_CONTEXT}
     */
    public static Catalog read() throws CatalogException {
        NativeLibrary.ensureAvailable();
        return HostCalls.read();
    }

    /**
     * Catalogs a node.
     *
     * @param node the node; its limits are those {@link NodeEntry} lists
     * @throws CatalogException with {@link ReasonCode#NODE_NOT_CATALOGED} when the client refused or
     *     failed (a node of that name is already there, a name it does not accept), or
     *     {@link ReasonCode#THREAD_CONTEXT}
     * @throws IllegalArgumentException when a field is over its limit; nothing is changed
     */
    public static void add(NodeEntry node) throws CatalogException {
        NativeLibrary.ensureAvailable();
        HostCalls.add(node);
    }

    /**
     * Catalogs a database under its alias.
     *
     * @param database the database; the client judges its fields
     * @throws CatalogException with {@link ReasonCode#DATABASE_NOT_CATALOGED} when the client refused
     *     or failed (the alias is already there, a name or path it does not accept), or
     *     {@link ReasonCode#THREAD_CONTEXT}
     */
    public static void add(DatabaseEntry database) throws CatalogException {
        NativeLibrary.ensureAvailable();
        HostCalls.add(database);
    }

    /**
     * Uncatalogs a node. Its databases stay in the database directory, but a
     * read does not show them until a node of that name is cataloged again.
     *
     * @param name the node's name: at most 8 bytes of modified UTF-8 up to its
     *     first blank, handed to the client whole
     * @throws CatalogException with {@link ReasonCode#NODE_NOT_UNCATALOGED} when the client refused or
     *     failed (no node of that name), or {@link ReasonCode#THREAD_CONTEXT}
     * @throws IllegalArgumentException when the name is null or over its limit; nothing is changed
     */
    public static void removeNode(String name) throws CatalogException {
        NativeLibrary.ensureAvailable();
        HostCalls.removeNode(name);
    }

    /**
     * Uncatalogs the database of an alias.
     *
     * @param alias the alias
     * @throws CatalogException with {@link ReasonCode#DATABASE_NOT_UNCATALOGED} when the client refused
     *     or failed (no database of that alias), or {@link ReasonCode#THREAD_CONTEXT}
     * @throws IllegalArgumentException when the alias is null; nothing is changed
     */
    public static void removeDatabase(String alias) throws CatalogException {
        NativeLibrary.ensureAvailable();
        HostCalls.removeDatabase(alias);
    }
}
