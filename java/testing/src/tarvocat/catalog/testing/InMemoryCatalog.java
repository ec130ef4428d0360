// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog.testing;

import java.util.ArrayList;
import java.util.EnumMap;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Objects;
import java.util.Optional;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.CatalogClient;
import tarvocat.catalog.CatalogException;
import tarvocat.catalog.Database;
import tarvocat.catalog.DatabaseEntry;
import tarvocat.catalog.LocalSystem;
import tarvocat.catalog.Node;
import tarvocat.catalog.NodeEntry;
import tarvocat.catalog.ReasonCode;
import tarvocat.catalog.TextLimit;

/**
 * A catalog in memory, for tests: a {@link CatalogClient} with the rules of
 * tarvocat's library and of the stand-in client, and failures that a test
 * scripts. It needs neither the native library nor the host classes.
 *
 * <p>It keeps the two directories as the client does and reads them as the
 * library does: nodes in the order they were cataloged, each database under
 * the first node of the name it gives, the databases that give none under
 * the local system, and those whose node is not cataloged in no list until it
 * is. Names, host names and services come back up to their first blank,
 * comments and paths without the blanks that pad them, a node's comment cut
 * to 30 bytes.
 *
 * <p>It applies the library's argument rules with the same exceptions and
 * messages ({@link TextLimit}, and the null arguments of
 * {@link #removeNode(String)} and {@link #removeDatabase(String)}), and
 * refuses what the stand-in client refuses, with the same reason codes and
 * client messages: a name it does not accept, a node name or alias already
 * there, an entry that is not there, a text too long for its field.
 *
 * <pre>{@code
 * InMemoryCatalog catalog = InMemoryCatalog.empty();
 * catalog.onCall(Operation.ADD_NODE, 2).refuse();       // the second add of a node fails
 * catalog.onEveryCall(Operation.READ).refuse();         // every read fails
 * catalog.onCall(Operation.REMOVE_NODE, 1).landThenRefuse();
 * catalog.onCall(Operation.ADD_DATABASE, 1).raise(new IllegalStateException("boom"));
 * }</pre>
 *
 * <p>Calls are counted per operation from the catalog's making; a call
 * number is counted from the moment the call is scripted (1: the next call).
 * Every method may be called from any thread.
 */
public final class InMemoryCatalog implements CatalogClient {
    private LocalSystem localSystem;
    private final List<Node> nodes = new ArrayList<>();
    private final List<Database> databases = new ArrayList<>();
    private final Map<Operation, Long> calls = new EnumMap<>(Operation.class);
    private final Map<Operation, List<ScriptedCall.Script>> scripts = new EnumMap<>(Operation.class);

    private InMemoryCatalog(LocalSystem localSystem) {
        this.localSystem = localSystem;
    }

    /**
     * An empty catalog, whose local system has the texts the library reports for it.
     *
     * @return the catalog
     */
    public static InMemoryCatalog empty() {
        return new InMemoryCatalog(LocalSystem.standard());
    }

    /**
     * A catalog that holds what a catalog holds: its local system's texts and
     * databases, and its nodes and their databases, cataloged in their order
     * under the client's rules. Build it with {@link Catalog#builder()}.
     *
     * @param contents what the catalog is to hold
     * @return the catalog; no call of it is counted yet
     * @throws IllegalArgumentException when the client would refuse an entry of it
     */
    public static InMemoryCatalog of(Catalog contents) {
        InMemoryCatalog catalog = new InMemoryCatalog(contents.localSystem());
        try {
            for (Node node : contents.nodes()) {
                catalog.add(node.toEntry());
            }
            for (Database database : contents.databases()) {
                catalog.add(database.toEntry());
            }
        } catch (CatalogException e) {
            throw new IllegalArgumentException("The catalog cannot hold these contents: " + e.getMessage(), e);
        }
        catalog.calls.clear();
        return catalog;
    }

    /**
     * Scripts one call of an operation.
     *
     * @param operation the operation
     * @param callNumber which of its calls from now: 1 for the next
     * @return the call, whose method says what it does
     * @throws IllegalArgumentException when the number is below 1
     */
    public ScriptedCall onCall(Operation operation, long callNumber) {
        if (callNumber < 1) {
            throw new IllegalArgumentException("Calls are numbered from 1 (the next), not " + callNumber);
        }
        return new ScriptedCall(this, Objects.requireNonNull(operation, "operation"), callNumber, false);
    }

    /**
     * Scripts every call of an operation from the next on, until
     * {@link #clearScripts()}.
     *
     * @param operation the operation
     * @return the calls, whose method says what they do
     */
    public ScriptedCall onEveryCall(Operation operation) {
        return new ScriptedCall(this, Objects.requireNonNull(operation, "operation"), 1, true);
    }

    /** Takes back every scripted call that has not come yet. */
    public synchronized void clearScripts() {
        scripts.clear();
    }

    /**
     * The calls of an operation that reached the client: those the library's
     * argument checks let through, failed or not.
     *
     * @param operation the operation
     * @return how many, since the catalog was made
     */
    public synchronized long callCount(Operation operation) {
        return calls.getOrDefault(operation, 0L);
    }

    @Override
    public synchronized Catalog read() throws CatalogException {
        Optional<ScriptedCall.Fault> fault = reach(Operation.READ);
        refuseBefore(fault, Operation.READ, "read the catalog");
        Map<String, List<Database>> onNodes = new LinkedHashMap<>();
        nodes.forEach(node -> onNodes.putIfAbsent(node.name(), new ArrayList<>()));
        List<Database> local = new ArrayList<>();
        for (Database database : databases) {
            List<Database> place = database.isLocal() ? local : onNodes.get(database.node());
            if (place != null) {
                place.add(database);
            }
        }
        List<Node> read = new ArrayList<>();
        List<String> named = new ArrayList<>();
        for (Node node : nodes) {
            boolean first = !named.contains(node.name());
            named.add(node.name());
            read.add(new Node(node.name(), node.host(), node.service(), node.comment(),
                    first ? onNodes.get(node.name()) : List.of()));
        }
        return new Catalog(new LocalSystem(localSystem.name(), localSystem.host(), localSystem.service(),
                localSystem.comment(), local), read);
    }

    @Override
    public synchronized void add(NodeEntry node) throws CatalogException {
        String attempt = "catalog node " + node.name();
        Optional<ScriptedCall.Fault> fault = reach(Operation.ADD_NODE);
        refuseBefore(fault, Operation.ADD_NODE, attempt);
        // The library copies each text into a field of the client's record:
        // the name, host and service whole, the comment cut to its field.
        String name = ClientRules.field(node.name(), ClientRules.NAME_WIDTH);
        String host = ClientRules.field(node.host(), ClientRules.HOST_WIDTH);
        String service = ClientRules.field(node.service(), ClientRules.SERVICE_WIDTH);
        String comment = ClientRules.cut(node.comment(), ClientRules.COMMENT_WIDTH);
        ReasonCode reason = Operation.ADD_NODE.reason();
        if (!ClientRules.isName(name)) {
            throw refusal(attempt, reason, Message.BAD_NODE_NAME, name);
        }
        if (!ClientRules.isHostName(host)) {
            throw refusal(attempt, reason, Message.BAD_HOST_NAME, host);
        }
        if (!ClientRules.isServiceName(service)) {
            throw refusal(attempt, reason, Message.BAD_SERVICE_NAME, service);
        }
        if (!ClientRules.isComment(comment)) {
            throw refusal(attempt, reason, Message.BAD_COMMENT, comment);
        }
        if (nodes.stream().anyMatch(existing -> existing.name().equals(name))) {
            throw refusal(attempt, reason, Message.DUPLICATE_NODE, name);
        }
        nodes.add(new Node(name, ClientRules.firstWord(host), ClientRules.firstWord(service),
                ClientRules.padless(comment), List.of()));
        refuseAfter(fault, attempt);
    }

    @Override
    public synchronized void add(DatabaseEntry database) throws CatalogException {
        String attempt = "catalog database " + database.alias()
                + (database.isLocal() ? " on the local system" : " on node " + database.node());
        Optional<ScriptedCall.Fault> fault = reach(Operation.ADD_DATABASE);
        refuseBefore(fault, Operation.ADD_DATABASE, attempt);
        ReasonCode reason = Operation.ADD_DATABASE.reason();
        if (!ClientRules.isName(database.name())) {
            throw refusal(attempt, reason, Message.BAD_DATABASE_NAME, database.name());
        }
        if (!ClientRules.isName(database.alias())) {
            throw refusal(attempt, reason, Message.BAD_ALIAS, database.alias());
        }
        if (!database.isLocal() && !ClientRules.isName(database.node())) {
            throw refusal(attempt, reason, Message.BAD_NODE_NAME, database.node());
        }
        if (!ClientRules.isPath(database.path())) {
            throw refusal(attempt, reason, Message.BAD_PATH, database.path());
        }
        if (!ClientRules.isComment(database.comment())) {
            throw refusal(attempt, reason, Message.BAD_COMMENT, database.comment());
        }
        if (databases.stream().anyMatch(existing -> existing.alias().equals(database.alias()))) {
            throw refusal(attempt, reason, Message.DUPLICATE_ALIAS, database.alias());
        }
        databases.add(new Database(database.name(), database.alias(), database.node(),
                ClientRules.padless(database.path()), ClientRules.padless(database.comment())));
        refuseAfter(fault, attempt);
    }

    @Override
    public synchronized void removeNode(String name) throws CatalogException {
        if (name == null) {
            throw new IllegalArgumentException("The nodeName can't be null");
        }
        TextLimit.NODE_NAME_TO_UNCATALOG.check(name);
        String attempt = "uncatalog node " + name;
        Optional<ScriptedCall.Fault> fault = reach(Operation.REMOVE_NODE);
        refuseBefore(fault, Operation.REMOVE_NODE, attempt);
        ReasonCode reason = Operation.REMOVE_NODE.reason();
        if (!ClientRules.isName(name)) {
            throw refusal(attempt, reason, Message.BAD_NODE_NAME, name);
        }
        if (!nodes.removeIf(node -> node.name().equals(name))) {
            throw refusal(attempt, reason, Message.NODE_NOT_FOUND, name);
        }
        refuseAfter(fault, attempt);
    }

    @Override
    public synchronized void removeDatabase(String alias) throws CatalogException {
        if (alias == null) {
            throw new IllegalArgumentException("The database alias can't be null");
        }
        String attempt = "uncatalog database " + alias;
        Optional<ScriptedCall.Fault> fault = reach(Operation.REMOVE_DATABASE);
        refuseBefore(fault, Operation.REMOVE_DATABASE, attempt);
        ReasonCode reason = Operation.REMOVE_DATABASE.reason();
        if (!ClientRules.isName(alias)) {
            throw refusal(attempt, reason, Message.BAD_ALIAS, alias);
        }
        if (!databases.removeIf(database -> database.alias().equals(alias))) {
            throw refusal(attempt, reason, Message.ALIAS_NOT_FOUND, alias);
        }
        refuseAfter(fault, attempt);
    }

    @Override
    public synchronized String toString() {
        return "an in-memory catalog of " + nodes.size() + " node(s) and " + databases.size() + " database(s)";
    }

    synchronized void script(Operation operation, ScriptedCall.Script script) {
        ScriptedCall.Script counted = new ScriptedCall.Script(callCount(operation) + script.callNumber(),
                script.onward(), script.fault());
        scripts.computeIfAbsent(operation, key -> new ArrayList<>()).add(counted);
    }

    /** Counts a call that reached the client, and gives the fault scripted for it, if any. */
    private Optional<ScriptedCall.Fault> reach(Operation operation) {
        long call = calls.merge(operation, 1L, Long::sum);
        List<ScriptedCall.Script> planned = scripts.getOrDefault(operation, List.of());
        for (ScriptedCall.Script script : planned) {
            if (script.firesAt(call)) {
                if (!script.onward()) {
                    planned.remove(script);
                }
                return Optional.of(script.fault());
            }
        }
        return Optional.empty();
    }

    /** Fails a call before its change, as a refusal or a raise scripted for it says. */
    private static void refuseBefore(Optional<ScriptedCall.Fault> fault, Operation operation, String attempt)
            throws CatalogException {
        if (fault.isEmpty()) {
            return;
        }
        if (fault.get() instanceof ScriptedCall.Fault.Refusal refusal) {
            throw scripted(attempt, refusal.reason(), operation);
        }
        if (fault.get() instanceof ScriptedCall.Fault.Raising raising) {
            throwUnchecked(raising.raised());
        }
    }

    /** Fails a call after its change, as a land-then-refusal scripted for it says. */
    private static void refuseAfter(Optional<ScriptedCall.Fault> fault, String attempt) throws CatalogException {
        if (fault.isPresent() && fault.get() instanceof ScriptedCall.Fault.LandThenRefusal refusal) {
            throw new CatalogException(attempt, refusal.reason(), Message.SCRIPTED.text("after its change"));
        }
    }

    private static CatalogException scripted(String attempt, ReasonCode reason, Operation operation) {
        return new CatalogException(attempt, reason, switch (reason) {
            case CATALOG_UNREADABLE -> null;
            case THREAD_CONTEXT -> "Wasn't able to create thread context";
            default -> Message.SCRIPTED.text(operation.name());
        });
    }

    private static CatalogException refusal(String attempt, ReasonCode reason, Message message, String detail) {
        return new CatalogException(attempt, reason, message.text(ClientRules.printable(detail)));
    }

    private static void throwUnchecked(Throwable raised) {
        if (raised instanceof RuntimeException exception) {
            throw exception;
        }
        throw (Error) raised;
    }
}
