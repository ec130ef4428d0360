// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.format;

import java.io.IOException;
import java.io.InputStream;
import java.math.BigDecimal;
import java.nio.ByteBuffer;
import java.nio.CharBuffer;
import java.nio.channels.FileChannel;
import java.nio.charset.CharsetDecoder;
import java.nio.charset.CoderResult;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.nio.file.AccessDeniedException;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.security.SecureRandom;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.HexFormat;
import java.util.List;
import java.util.Map;
import java.util.Set;
import tarvocat.catalog.internal.CatalogKeys;
import tarvocat.tool.core.Printable;
import tarvocat.tool.core.Program;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.ToolFailure;

/**
 * The file that export writes and apply reads: a JSON object naming its
 * format and version, holding the catalog list exactly as list --json prints
 * it.
 *
 * <pre>
 * {
 *   "format": "tarvocat-catalog",
 *   "version": 1,
 *   "catalog": [ ... ]
 * }
 * </pre>
 *
 * The same catalog always gives the same bytes, so two exports can be compared
 * as files. "-" stands for standard input or output.
 */
public final class ExportFile {
    private static final String FORMAT = "tarvocat-catalog";
    private static final int VERSION = 1;
    private static final String FORMAT_KEY = "format";
    private static final String VERSION_KEY = "version";
    private static final String CATALOG_KEY = "catalog";
    /** The name that stands for standard input or output. */
    public static final String STANDARD_STREAM = "-";
    /**
     * The most that apply reads: far above the export of any real catalog, so
     * that a wrong file (a disk image, a device) is not read whole.
     */
    public static final int LARGEST_FILE = 64 << 20;
    private static final SecureRandom RANDOM = new SecureRandom();

    private ExportFile() {
    }

    /**
     * The export of a catalog: its list as getCatalog returns it ({@link CatalogJson}).
     *
     * @param catalog the catalog's maps, the local system's first ({@link NodeMap#listOf})
     * @return the text of the file
     */
    public static String text(List<NodeMap> catalog) {
        return Json.text(export(catalog));
    }

    /**
     * The export of a catalog as a piece of a report, for standard output.
     *
     * @param catalog the catalog's maps, the local system's first
     * @return the output
     */
    public static Session.Output output(List<NodeMap> catalog) {
        return Json.output(export(catalog));
    }

    private static Json.Value export(List<NodeMap> catalog) {
        return generator -> {
            generator.writeStartObject();
            Json.field(generator, FORMAT_KEY, FORMAT);
            generator.writeNumberField(VERSION_KEY, VERSION);
            generator.writeFieldName(CATALOG_KEY);
            CatalogJson.writeNodes(generator, catalog);
            generator.writeEndObject();
        };
    }

    /**
     * Writes text to the file whole or not at all: into a new file beside it,
     * under a name nobody can guess and created only if nothing stands there
     * (so no link laid there is followed), forced to disk, renamed over the
     * file, and the folder flushed so that the rename lasts. A failure before
     * the rename leaves nothing behind.
     *
     * @param name the file's name
     * @param text what it is to hold
     * @throws ToolFailure when it cannot be written
     */
    public static void write(String name, String text) throws ToolFailure {
        Path file = path(name);
        Path temporary = null;
        try {
            Temporary created = createTemporary(file);
            temporary = created.path();
            try (FileChannel channel = created.channel()) {
                ByteBuffer bytes = ByteBuffer.wrap(text.getBytes(StandardCharsets.UTF_8));
                while (bytes.hasRemaining()) {
                    channel.write(bytes);
                }
                channel.force(true);
            }
            Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING,
                    StandardCopyOption.ATOMIC_MOVE);
        } catch (IOException e) {
            deleteLeftOver(temporary);
            throw ToolFailure.cannotRun("cannot write " + name + ": " + reason(e), e);
        }
        flushFolder(file.toAbsolutePath().getParent());
    }

    private record Temporary(Path path, FileChannel channel) {
    }

    /** A new, empty file beside the file, named FILE.tmp- and 16 random hexadecimal digits. */
    private static Temporary createTemporary(Path file) throws IOException {
        for (int attempt = 1; ; attempt++) {
            byte[] random = new byte[8];
            RANDOM.nextBytes(random);
            Path path = file.resolveSibling(file.getFileName() + ".tmp-"
                    + HexFormat.of().formatHex(random));
            try {
                return new Temporary(path, FileChannel.open(path, StandardOpenOption.CREATE_NEW,
                        StandardOpenOption.WRITE));
            } catch (FileAlreadyExistsException e) {
                if (attempt == 10) {
                    throw e;
                }
            }
        }
    }

    private static void deleteLeftOver(Path temporary) {
        if (temporary == null) {
            return;
        }
        try {
            Files.deleteIfExists(temporary);
        } catch (IOException ignored) {
            // The write has failed already; that failure is the one to tell.
        }
    }

    /**
     * Flushes the folder's entries to disk, so that the rename survives a
     * crash of the machine. The export is in place whatever comes of it: a
     * folder that cannot be opened (one its user may write but not read) or
     * flushed fails nothing.
     */
    private static void flushFolder(Path folder) {
        if (folder == null) {
            return;
        }
        try (FileChannel channel = FileChannel.open(folder, StandardOpenOption.READ)) {
            channel.force(true);
        } catch (IOException ignored) {
            // The export has been made; only its durability is less sure.
        }
    }

    /**
     * The catalog of an export file (or of standard input, for "-").
     *
     * @param name the file's name, or "-"
     * @param standardInput standard input
     * @return the catalog the file holds, strictly read, as getCatalog lists it: the local system first
     * @throws ToolFailure when it cannot be read (exit code 1) or is no export (exit code 6)
     */
    public static List<NodeMap> read(String name, InputStream standardInput) throws ToolFailure {
        String shown = shownName(name);
        byte[] bytes;
        try {
            bytes = name.equals(STANDARD_STREAM) ? atMostLargest(standardInput, shown)
                    : readFile(path(name), shown);
        } catch (IOException e) {
            throw ToolFailure.cannotRun("cannot read " + shown + ": " + reason(e), e);
        }
        return parse(utf8(bytes, shown), shown);
    }

    /** A file's bytes; one larger than an export can be is refused before it is read. */
    private static byte[] readFile(Path file, String shown) throws IOException, ToolFailure {
        if (Files.isRegularFile(file) && Files.size(file) > LARGEST_FILE) {
            throw tooLarge(shown);
        }
        try (InputStream in = Files.newInputStream(file)) {
            return atMostLargest(in, shown);
        }
    }

    /** The bytes of a stream, of which no more than the largest export and one byte are read. */
    private static byte[] atMostLargest(InputStream in, String shown)
            throws IOException, ToolFailure {
        byte[] bytes = in.readNBytes(LARGEST_FILE + 1);
        if (bytes.length > LARGEST_FILE) {
            throw tooLarge(shown);
        }
        return bytes;
    }

    private static ToolFailure tooLarge(String shown) {
        return ToolFailure.badFile(shown + " is larger than " + (LARGEST_FILE >> 20) + " MiB,"
                + " which no export of a catalog is: the tool does not read it");
    }

    /**
     * How messages name a file to read: "-" is standard input.
     *
     * @param name the file's name, or "-"
     * @return the name for a person
     */
    public static String shownName(String name) {
        return name.equals(STANDARD_STREAM) ? "standard input" : name;
    }

    private static List<NodeMap> parse(String text, String name) throws ToolFailure {
        Object value;
        try {
            value = JsonTreeReader.read(text.startsWith("\ufeff") ? text.substring(1) : text);
        } catch (JsonTreeReader.NumberOutOfRange e) {
            throw ToolFailure.badFile(name + " holds a number that the tool cannot read: "
                    + e.getMessage());
        } catch (JsonTreeReader.SyntaxError e) {
            throw ToolFailure.badFile(name + " is not JSON: " + e.getMessage());
        }
        if (value instanceof List) {
            throw ToolFailure.badFile(name + " holds a bare list, as list --json prints it;"
                    + " apply reads what export writes");
        }
        if (!(value instanceof Map<?, ?> export) || !FORMAT.equals(export.get(FORMAT_KEY))) {
            throw ToolFailure.badFile(name + " is not an export of " + Program.NAME
                    + ": it has no \"" + FORMAT_KEY + "\": \"" + FORMAT + "\"");
        }
        checkVersion(export, name);
        for (Object key : export.keySet()) {
            if (!Set.of(FORMAT_KEY, VERSION_KEY, CATALOG_KEY).contains(key)) {
                throw ToolFailure.badFile(name + " has the key \""
                        + Printable.of(String.valueOf(key)) + "\", which an export does not have");
            }
        }
        if (!(export.get(CATALOG_KEY) instanceof List<?> catalog)) {
            throw ToolFailure.badFile(name + ": \"" + CATALOG_KEY + "\" must be a list");
        }
        return catalog(catalog, name + ": " + CATALOG_KEY);
    }

    /**
     * The catalog list, where every part must be as getCatalog gives it: the
     * local system first and only there, no node name or alias twice.
     */
    private static List<NodeMap> catalog(List<?> list, String where) throws ToolFailure {
        if (list.isEmpty()) {
            throw ToolFailure.badFile(where + " is empty: its first entry must be the local system");
        }
        NodeMap local = CatalogJson.readNode(list.get(0), where + "[0]");
        if (!local.name().isEmpty()) {
            throw ToolFailure.badFile(where + "[0] must be the local system, with an empty \""
                    + CatalogKeys.NODE_NAME + "\"");
        }
        Set<String> names = new HashSet<>();
        Set<String> aliases = new HashSet<>();
        unique(local.databases(), aliases, where + "[0]");
        List<NodeMap> nodes = new ArrayList<>();
        nodes.add(local);
        for (int i = 1; i < list.size(); i++) {
            String at = where + "[" + i + "]";
            NodeMap node = CatalogJson.readNode(list.get(i), at);
            if (node.name().isEmpty()) {
                throw ToolFailure.badFile(at + " has an empty \"" + CatalogKeys.NODE_NAME
                        + "\": only the first entry, the local system, has none");
            }
            if (!names.add(node.name())) {
                throw ToolFailure.badFile(at + " names the node " + Printable.of(node.name()) + " a second time");
            }
            unique(node.databases(), aliases, at);
            nodes.add(node);
        }
        return List.copyOf(nodes);
    }

    private static void unique(List<NodeMap.DatabaseMap> databases, Set<String> aliases, String where)
            throws ToolFailure {
        for (NodeMap.DatabaseMap database : databases) {
            if (!aliases.add(database.alias())) {
                throw ToolFailure.badFile(where + " names the database alias " + Printable.of(database.alias())
                        + " a second time");
            }
        }
    }

    /** The version must be the number 1; another number is a version this tool does not read. */
    private static void checkVersion(Map<?, ?> export, String name) throws ToolFailure {
        if (!export.containsKey(VERSION_KEY)) {
            throw ToolFailure.badFile(name + " has no \"" + VERSION_KEY + "\"");
        }
        Object version = export.get(VERSION_KEY);
        if (!(version instanceof BigDecimal number)) {
            throw ToolFailure.badFile(name + ": \"" + VERSION_KEY + "\" must be a number, not "
                    + kindOf(version));
        }
        if (number.compareTo(BigDecimal.valueOf(VERSION)) != 0) {
            throw ToolFailure.badFile(name + " is an export of version "
                    + Printable.shortened(number.toString()) + "; this tool reads version "
                    + VERSION);
        }
    }

    /** A JSON value that is no number, for a person: 'the text "1"', "a list". */
    private static String kindOf(Object value) {
        if (value instanceof String text) {
            return "the text \"" + Printable.shortened(text) + "\"";
        }
        if (value instanceof List) {
            return "a list";
        }
        return value instanceof Map ? "an object" : String.valueOf(value);
    }

    /** The bytes as UTF-8 text; anything else is refused, never guessed at. */
    private static String utf8(byte[] bytes, String name) throws ToolFailure {
        CharsetDecoder decoder = StandardCharsets.UTF_8.newDecoder()
                .onMalformedInput(CodingErrorAction.REPORT)
                .onUnmappableCharacter(CodingErrorAction.REPORT);
        ByteBuffer in = ByteBuffer.wrap(bytes);
        CharBuffer out = CharBuffer.allocate(bytes.length);
        CoderResult result = decoder.decode(in, out, true);
        if (result.isError()) {
            throw ToolFailure.badFile(name + " is not UTF-8 text: the byte at offset "
                    + in.position() + " is not part of a UTF-8 character");
        }
        decoder.flush(out);
        return out.flip().toString();
    }

    private static Path path(String name) throws ToolFailure {
        try {
            return Path.of(name);
        } catch (InvalidPathException e) {
            throw ToolFailure.cannotRun("cannot use the file name " + Printable.of(name) + ": "
                    + e.getReason(), e);
        }
    }

    private static String reason(IOException e) {
        if (e instanceof NoSuchFileException) {
            return "no such file or folder";
        }
        if (e instanceof AccessDeniedException) {
            return "permission denied";
        }
        return e.getMessage() == null ? e.getClass().getSimpleName() : e.getMessage();
    }
}
