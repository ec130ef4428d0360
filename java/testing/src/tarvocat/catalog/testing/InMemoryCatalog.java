// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog.testing;

import java.util.ArrayList;
import java.util.List;
import java.util.Objects;
import java.util.Optional;
import java.util.function.Predicate;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.CatalogClient;
import tarvocat.catalog.CatalogException;
import tarvocat.catalog.Database;
import tarvocat.catalog.LocalSystem;
import tarvocat.catalog.Node;
import tarvocat.catalog.ReasonCode;
import tarvocat.catalog.TextLimit;

/**
 * A catalog in memory, for tests: a {@link CatalogClient} with the rules of
 * tarvocat's library and of the stand-in client, that records every call made
 * to it and fails the calls that a test scripts. It needs neither the native
 * library nor the host classes.
 *
 * <p>It keeps the two directories as the client does and reads them as the
 * library does: nodes in the order they were cataloged, each database under
 * the node of the name it gives, the databases that give none under the local
 * system, and those whose node is not cataloged in no list until it is. Names,
 * host names and services come back up to their first blank, comments and
 * paths without the blanks that pad them, a node's comment cut to 30 bytes.
 *
 * <p>It applies the library's argument rules with the same exceptions and
 * messages ({@link TextLimit}), and refuses what the stand-in client refuses,
 * with the same reason codes and client messages: a name it does not accept,
 * a node name or alias already there, an entry that is not there, a text too
 * long for its field.
 *
 * <p>Laid down, it holds what the test gives it, what a read does not show
 * included: a database on a node that is not cataloged.
 *
 * <pre>{@code
 * InMemoryCatalog catalog = InMemoryCatalog.builder()
 *         .node(Node.builder().name("DEMO").host("db.example.com").service("41000").build())
 *         .database(Database.builder().name("OLD").alias("OLD").onNode("GONE").build())   // no read shows it
 *         .build();
 * }</pre>
 *
 * <p>It records every call that reached the client, in order, failed or not
 * ({@link #calls()}), and scripts the failure of a call by its operation and
 * number, or by a predicate on the call ({@link #onCall(Predicate, long)}),
 * with the reason code and the client's message that the test chooses:
 *
 * <pre>{@code
 * catalog.onCall(Operation.ADD_NODE, 2).refuse();                          // the second add of a node
 * catalog.onCall(call -> call.key().equals("DEMO"), 1)                     // the next call about DEMO
 *         .refuse(ReasonCode.NODE_NOT_UNCATALOGED, "[X-0042] The node is held by another program.");
 * catalog.onEveryCall(Operation.READ).refuse();                             // every read
 * new MyInstaller(catalog).install();
 * assertEquals(List.of(ClientCall.read(), ClientCall.removeNode("DEMO")), catalog.calls());
 * }</pre>
 *
 * <p>A call number is counted from the moment the call is scripted (1: the
 * next call that the predicate takes). Every method may be called from any
 * thread.
 */
public final class InMemoryCatalog implements CatalogClient {
    private LocalSystem localSystem;
    private final List<Node> nodes = new ArrayList<>();
    private final List<Database> databases = new ArrayList<>();
    private final List<ClientCall> calls = new ArrayList<>();
    private final List<ScriptedCall.Script> scripts = new ArrayList<>();

    private InMemoryCatalog(LocalSystem localSystem) {
        this.localSystem = localSystem;
    }

    /**
     * An empty catalog, whose local system has the texts the library reports for it.
     *
     * @return the catalog
     */
    public static InMemoryCatalog empty() {
        return builder().build();
    }

    /**
     * A catalog that holds what a catalog holds: its local system's texts and
     * its nodes and databases, cataloged in their order under the client's rules.
     *
     * @param contents what the catalog is to hold
     * @return the catalog; no call of it is recorded
     * @throws IllegalArgumentException when the client would refuse an entry of it
     */
    public static InMemoryCatalog of(Catalog contents) {
        Builder builder = builder().localSystemHost(contents.localSystem().host())
                .localSystemComment(contents.localSystem().comment());
        contents.nodes().forEach(builder::node);
        contents.databases().forEach(builder::database);
        return builder.build();
    }

    /**
     * A builder that lays down the directories entry by entry, what a read
     * does not show included.
     *
     * @return a new builder
     */
    public static Builder builder() {
        return new Builder();
    }

    /**
     * Every call that reached the client, in the order they came: those that
     * the library's argument checks let through, failed or not.
     *
     * @return a copy of the calls, since the catalog was made
     */
    public synchronized List<ClientCall> calls() {
        return List.copyOf(calls);
    }

    /**
     * Scripts one call of an operation.
     *
     * @param operation the operation
     * @param number which of its calls from now: 1 for the next
     * @return the call, whose method says what it does
     * @throws IllegalArgumentException when the number is below 1
     */
    public ScriptedCall onCall(Operation operation, long number) {
        return onCall(of(operation), number);
    }

    /**
     * Scripts one of the calls that a predicate takes.
     *
     * @param which the calls it counts
     * @param number which of them from now: 1 for the next
     * @return the call, whose method says what it does
     * @throws IllegalArgumentException when the number is below 1
     */
    public ScriptedCall onCall(Predicate<? super ClientCall> which, long number) {
        if (number < 1) {
            throw new IllegalArgumentException("Calls are numbered from 1 (the next), not " + number);
        }
        return new ScriptedCall(this, Objects.requireNonNull(which, "which"), number, false);
    }

    /**
     * Scripts every call of an operation from the next on, until
     * {@link #clearScripts()}.
     *
     * @param operation the operation
     * @return the calls, whose method says what they do
     */
    public ScriptedCall onEveryCall(Operation operation) {
        return onEveryCall(of(operation));
    }

    /**
     * Scripts every call that a predicate takes, from the next on, until
     * {@link #clearScripts()}.
     *
     * @param which the calls
     * @return the calls, whose method says what they do
     */
    public ScriptedCall onEveryCall(Predicate<? super ClientCall> which) {
        return new ScriptedCall(this, Objects.requireNonNull(which, "which"), 1, true);
    }

    private static Predicate<ClientCall> of(Operation operation) {
        Objects.requireNonNull(operation, "operation");
        return call -> call.operation() == operation;
    }

    /** Takes back every scripted call that has not come yet. */
    public synchronized void clearScripts() {
        scripts.clear();
    }

    @Override
    public synchronized Catalog read() throws CatalogException {
        ClientCall call = ClientCall.read();
        Optional<ScriptedCall.Fault> fault = reach(call);
        refuseBefore(fault, call, "read the catalog");
        Catalog.Builder read = Catalog.builder().localSystemHost(localSystem.host())
                .localSystemComment(localSystem.comment());
        nodes.forEach(read::node);
        databases.stream().filter(database -> database.isLocal() || isCataloged(database.node()))
                .forEach(read::database);
        return read.build();
    }

    @Override
    public synchronized void add(Node node) throws CatalogException {
        Objects.requireNonNull(node, "node");
        TextLimit.NODE_NAME.check(node.name());
        TextLimit.COMMENT.check(node.comment());
        TextLimit.HOST.check(node.host());
        TextLimit.SERVICE.check(node.service());
        ClientCall call = ClientCall.add(node);
        String attempt = "catalog node " + node.name();
        Optional<ScriptedCall.Fault> fault = reach(call);
        refuseBefore(fault, call, attempt);
        catalogNode(node, attempt);
        refuseAfter(fault, call, attempt);
    }

    @Override
    public synchronized void add(Database database) throws CatalogException {
        Objects.requireNonNull(database, "database");
        ClientCall call = ClientCall.add(database);
        String attempt = "catalog database " + database.alias()
                + (database.isLocal() ? " on the local system" : " on node " + database.node());
        Optional<ScriptedCall.Fault> fault = reach(call);
        refuseBefore(fault, call, attempt);
        catalogDatabase(database, attempt);
        refuseAfter(fault, call, attempt);
    }

    @Override
    public synchronized void removeNode(String name) throws CatalogException {
        TextLimit.NODE_NAME_TO_UNCATALOG.check(Objects.requireNonNull(name, "name"));
        ClientCall call = ClientCall.removeNode(name);
        String attempt = "uncatalog node " + name;
        Optional<ScriptedCall.Fault> fault = reach(call);
        refuseBefore(fault, call, attempt);
        ReasonCode reason = Operation.REMOVE_NODE.reason();
        if (!ClientRules.isName(name)) {
            throw refusal(attempt, reason, Message.BAD_NODE_NAME, name);
        }
        if (!nodes.removeIf(node -> node.name().equals(name))) {
            throw refusal(attempt, reason, Message.NODE_NOT_FOUND, name);
        }
        refuseAfter(fault, call, attempt);
    }

    @Override
    public synchronized void removeDatabase(String alias) throws CatalogException {
        Objects.requireNonNull(alias, "alias");
        ClientCall call = ClientCall.removeDatabase(alias);
        String attempt = "uncatalog database " + alias;
        Optional<ScriptedCall.Fault> fault = reach(call);
        refuseBefore(fault, call, attempt);
        ReasonCode reason = Operation.REMOVE_DATABASE.reason();
        if (!ClientRules.isName(alias)) {
            throw refusal(attempt, reason, Message.BAD_ALIAS, alias);
        }
        if (!databases.removeIf(database -> database.alias().equals(alias))) {
            throw refusal(attempt, reason, Message.ALIAS_NOT_FOUND, alias);
        }
        refuseAfter(fault, call, attempt);
    }

    @Override
    public synchronized String toString() {
        return "an in-memory catalog of " + nodes.size() + " node(s) and " + databases.size() + " database(s)";
    }

    synchronized void script(ScriptedCall.Script script) {
        scripts.add(script);
    }

    private boolean isCataloged(String name) {
        return nodes.stream().anyMatch(node -> node.name().equals(name));
    }

    /**
     * Catalogs a node as the client does. The library copies each text into a
     * field of the client's record: the name, host and service whole, the
     * comment cut to its field.
     */
    private void catalogNode(Node node, String attempt) throws CatalogException {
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
        if (isCataloged(name)) {
            throw refusal(attempt, reason, Message.DUPLICATE_NODE, name);
        }
        nodes.add(Node.builder().name(name).host(ClientRules.firstWord(host))
                .service(ClientRules.firstWord(service)).comment(ClientRules.padless(comment)).build());
    }

    /** Catalogs a database as the client does, on a node that the catalog may not hold. */
    private void catalogDatabase(Database database, String attempt) throws CatalogException {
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
        databases.add(database.toBuilder().path(ClientRules.padless(database.path()))
                .comment(ClientRules.padless(database.comment())).build());
    }

    /** Records a call that reached the client, and gives the fault scripted for it, if any. */
    private Optional<ScriptedCall.Fault> reach(ClientCall call) {
        calls.add(call);
        Optional<ScriptedCall.Fault> fault = Optional.empty();
        List<ScriptedCall.Script> fired = new ArrayList<>();
        for (ScriptedCall.Script script : scripts) {
            if (script.firesAt(call) && fault.isEmpty()) {
                fault = Optional.of(script.fault());
                if (!script.onward()) {
                    fired.add(script);
                }
            }
        }
        scripts.removeAll(fired);
        return fault;
    }

    /** Fails a call before its change, as a refusal or a raise scripted for it says. */
    private static void refuseBefore(Optional<ScriptedCall.Fault> fault, ClientCall call, String attempt)
            throws CatalogException {
        if (fault.isEmpty()) {
            return;
        }
        ScriptedCall.Fault scripted = fault.get();
        switch (scripted.kind()) {
            case RAISE -> throwUnchecked(scripted.raised());
            case REFUSE -> throw scripted(scripted, call, attempt);
            case LAND_THEN_REFUSE -> {
                if (call.operation() == Operation.READ) {
                    throw scripted(scripted, call, attempt);
                }
            }
        }
    }

    /** Fails a call after its change, as a land-then-refusal scripted for it says. */
    private static void refuseAfter(Optional<ScriptedCall.Fault> fault, ClientCall call, String attempt)
            throws CatalogException {
        if (fault.isPresent() && fault.get().kind() == ScriptedCall.Fault.Kind.LAND_THEN_REFUSE) {
            throw scripted(fault.get(), call, attempt);
        }
    }

    /** The failure a test scripted: its reason, or the operation's; its client's message, or one that says so. */
    private static CatalogException scripted(ScriptedCall.Fault fault, ClientCall call, String attempt) {
        ReasonCode reason = fault.reason() != null ? fault.reason() : call.operation().reason();
        String after = fault.kind() == ScriptedCall.Fault.Kind.LAND_THEN_REFUSE
                && call.operation() != Operation.READ ? "after its change" : call.operation().name();
        return new CatalogException(attempt, reason, switch (reason) {
            case CATALOG_UNREADABLE -> "";
            case THREAD_CONTEXT -> "Wasn't able to create thread context";
            default -> fault.clientMessage() != null ? fault.clientMessage() : Message.SCRIPTED.text(after);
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

    /**
     * Lays down the directories of an {@link InMemoryCatalog}: each entry is
     * cataloged in its turn under the client's rules, a database also on a
     * node that is not (or not yet) cataloged, and no call is recorded. Every
     * method refuses null with a {@link NullPointerException} that names the
     * parameter.
     */
    public static final class Builder {
        private final Catalog.Builder localSystem = Catalog.builder();
        private final List<Laying> entries = new ArrayList<>();

        /** How an entry is laid down: cataloged by the catalog's own call. */
        @FunctionalInterface
        private interface Laying {
            void on(InMemoryCatalog catalog) throws CatalogException;
        }

        private Builder() {
        }

        /**
         * Catalogs a node, after the entries set before it.
         *
         * @param node the node
         * @return this builder
         */
        public Builder node(Node node) {
            Objects.requireNonNull(node, "node");
            entries.add(catalog -> catalog.add(node));
            return this;
        }

        /**
         * Catalogs a database, after the entries set before it; its node need
         * not be cataloged, and a read does not show it until one is.
         *
         * @param database the database
         * @return this builder
         */
        public Builder database(Database database) {
            Objects.requireNonNull(database, "database");
            entries.add(catalog -> catalog.add(database));
            return this;
        }

        /**
         * Sets the host name that the local system reports.
         *
         * @param host the host name; {@link LocalSystem#HOST} unless set
         * @return this builder
         */
        public Builder localSystemHost(String host) {
            localSystem.localSystemHost(host);
            return this;
        }

        /**
         * Sets the comment that the local system reports.
         *
         * @param comment the comment; {@link LocalSystem#COMMENT} unless set
         * @return this builder
         */
        public Builder localSystemComment(String comment) {
            localSystem.localSystemComment(comment);
            return this;
        }

        /**
         * The catalog.
         *
         * @return a new catalog; no call of it is recorded
         * @throws IllegalArgumentException when the library or the client would refuse an
         *     entry: it names the entry and says why
         */
        public InMemoryCatalog build() {
            InMemoryCatalog catalog = new InMemoryCatalog(localSystem.build().localSystem());
            try {
                for (Laying entry : entries) {
                    entry.on(catalog);
                }
            } catch (CatalogException e) {
                throw new IllegalArgumentException("The catalog cannot hold these contents: " + e.getMessage(), e);
            }
            catalog.calls.clear();
            return catalog;
        }
    }
}
