// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.format;

import static tarvocat.catalog.internal.CatalogKeys.COMMENT;
import static tarvocat.catalog.internal.CatalogKeys.DATABASES;
import static tarvocat.catalog.internal.CatalogKeys.DATABASE_ALIAS;
import static tarvocat.catalog.internal.CatalogKeys.DATABASE_NAME;
import static tarvocat.catalog.internal.CatalogKeys.HOST_NAME;
import static tarvocat.catalog.internal.CatalogKeys.NODE_NAME;
import static tarvocat.catalog.internal.CatalogKeys.PATH;
import static tarvocat.catalog.internal.CatalogKeys.SERVICE;

import com.fasterxml.jackson.core.JsonGenerator;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.Set;
import tarvocat.catalog.Database;
import tarvocat.catalog.Node;
import tarvocat.tool.core.Printable;
import tarvocat.tool.core.ToolFailure;

/**
 * The catalog in the shape that getCatalog returns it, the tool's one codec
 * for it: each node an object with the texts "NODE NAME", "HOST NAME",
 * "SERVICE" and "COMMENT", and "DATABASES" only when it has databases, a list
 * of objects with "DATABASE NAME", "DATABASE ALIAS", "PATH" and "COMMENT",
 * the keys in the order in which getCatalog's hash maps iterate them. The
 * local system is the node of the empty name. In a plan, an entry's fields
 * stand alone: a node without its databases, a database with its node in
 * "NODE NAME", empty for the local system.
 *
 * <p>Reading is strict, since what it reads is about to change a catalog:
 * every key there and nothing else, texts only. Comments and paths are taken
 * without trailing blanks, as the client keeps them.
 */
final class CatalogJson {

    private static final List<String> NODE_KEYS = List.of(NODE_NAME, HOST_NAME, SERVICE, COMMENT, DATABASES);
    private static final List<String> DATABASE_KEYS = List.of(DATABASE_NAME, DATABASE_ALIAS, PATH, COMMENT);

    private CatalogJson() {
    }

    /** Nodes with their databases, as getCatalog lists them. */
    static void writeNodes(JsonGenerator generator, List<NodeMap> nodes) throws IOException {
        generator.writeStartArray();
        for (NodeMap node : nodes) {
            writeNode(generator, node);
        }
        generator.writeEndArray();
    }

    /** A node with its databases, as getCatalog gives it. */
    static void writeNode(JsonGenerator generator, NodeMap node) throws IOException {
        generator.writeStartObject();
        writeNodeTexts(generator, node.name(), node.host(), node.service(), node.comment());
        if (!node.databases().isEmpty()) {
            generator.writeFieldName(DATABASES);
            generator.writeStartArray();
            for (NodeMap.DatabaseMap database : node.databases()) {
                generator.writeStartObject();
                Json.field(generator, DATABASE_NAME, database.name());
                Json.field(generator, DATABASE_ALIAS, database.alias());
                Json.field(generator, PATH, database.path());
                Json.field(generator, COMMENT, database.comment());
                generator.writeEndObject();
            }
            generator.writeEndArray();
        }
        generator.writeEndObject();
    }

    /** A node's fields in a plan: its texts without its databases. */
    static void writeNodeFields(JsonGenerator generator, Node node) throws IOException {
        generator.writeStartObject();
        writeNodeTexts(generator, node.name(), node.host(), node.service(), node.comment());
        generator.writeEndObject();
    }

    /** A database's fields in a plan, the node it is on in "NODE NAME". */
    static void writeDatabaseFields(JsonGenerator generator, Database database) throws IOException {
        generator.writeStartObject();
        Json.field(generator, DATABASE_NAME, database.name());
        Json.field(generator, DATABASE_ALIAS, database.alias());
        Json.field(generator, NODE_NAME, database.node());
        Json.field(generator, PATH, database.path());
        Json.field(generator, COMMENT, database.comment());
        generator.writeEndObject();
    }

    private static void writeNodeTexts(JsonGenerator generator, String name, String host, String service,
            String comment) throws IOException {
        Json.field(generator, NODE_NAME, name);
        Json.field(generator, HOST_NAME, host);
        Json.field(generator, SERVICE, service);
        Json.field(generator, COMMENT, comment);
    }

    /**
     * A node object of the tree JsonTreeReader read, with its databases.
     *
     * @param where how messages name the object, for instance "file: catalog[1]"
     * @throws ToolFailure (exit code 6) saying where the object is wrong
     */
    static NodeMap readNode(Object value, String where) throws ToolFailure {
        Map<?, ?> map = object(value, where, NODE_KEYS);
        String name = text(map, NODE_NAME, where);
        List<NodeMap.DatabaseMap> databases = new ArrayList<>();
        if (map.containsKey(DATABASES)) {
            if (!(map.get(DATABASES) instanceof List<?> entries)) {
                throw ToolFailure.badFile(where + ": \"" + DATABASES + "\" must be a list");
            }
            for (int i = 0; i < entries.size(); i++) {
                databases.add(readDatabase(entries.get(i), where + "." + DATABASES + "[" + i + "]"));
            }
        }
        return new NodeMap(name, text(map, HOST_NAME, where), text(map, SERVICE, where),
                Printable.padless(text(map, COMMENT, where)), databases);
    }

    private static NodeMap.DatabaseMap readDatabase(Object value, String where) throws ToolFailure {
        Map<?, ?> map = object(value, where, DATABASE_KEYS);
        return new NodeMap.DatabaseMap(text(map, DATABASE_NAME, where), text(map, DATABASE_ALIAS, where),
                Printable.padless(text(map, PATH, where)), Printable.padless(text(map, COMMENT, where)));
    }

    private static Map<?, ?> object(Object value, String where, List<String> keys) throws ToolFailure {
        if (!(value instanceof Map<?, ?> map)) {
            throw ToolFailure.badFile(where + " must be an object");
        }
        Set<String> known = Set.copyOf(keys);
        for (Object key : map.keySet()) {
            if (!known.contains(key)) {
                throw ToolFailure.badFile(where + " has the key \"" + Printable.of(String.valueOf(key))
                        + "\", which is not one of \"" + String.join("\", \"", keys) + "\"");
            }
        }
        return map;
    }

    private static String text(Map<?, ?> map, String key, String where) throws ToolFailure {
        Object value = map.get(key);
        if (value instanceof String text) {
            return text;
        }
        throw ToolFailure.badFile(where + ": \"" + key + "\" "
                + (value == null && !map.containsKey(key) ? "is missing" : "must be a text"));
    }
}
