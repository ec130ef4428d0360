package tarvocat.tool;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.math.BigDecimal;
import java.nio.ByteBuffer;
import java.nio.CharBuffer;
import java.nio.charset.CharsetDecoder;
import java.nio.charset.CoderResult;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.nio.file.AccessDeniedException;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;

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
final class ExportFile {
    static final String FORMAT = "tarvocat-catalog";
    static final int VERSION = 1;
    static final String FORMAT_KEY = "format";
    static final String VERSION_KEY = "version";
    static final String CATALOG_KEY = "catalog";
    static final String STANDARD_STREAM = "-";

    private ExportFile() {
    }

    /** The export of a catalog list as getCatalog returned it. */
    static String text(List<?> catalog) {
        Map<String, Object> export = new LinkedHashMap<>();
        export.put(FORMAT_KEY, FORMAT);
        export.put(VERSION_KEY, VERSION);
        export.put(CATALOG_KEY, catalog);
        return JsonWriter.write(export, Catalog.KEY_ORDER);
    }

    /**
     * Writes text to the file whole or not at all: into a new file beside it,
     * then renamed over it, so that a reader never sees half an export.
     */
    static void write(String name, String text) throws ToolFailure {
        Path file = path(name);
        Path temporary = file.resolveSibling(file.getFileName() + ".tmp-"
                + ProcessHandle.current().pid());
        try {
            try (OutputStream out = Files.newOutputStream(temporary)) {
                out.write(text.getBytes(StandardCharsets.UTF_8));
            }
            Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING,
                    StandardCopyOption.ATOMIC_MOVE);
        } catch (IOException e) {
            try {
                Files.deleteIfExists(temporary);
            } catch (IOException ignored) {
                // The write has failed already; that failure is the one to tell.
            }
            throw ToolFailure.cannotRun("cannot write " + name + ": " + reason(e), e);
        }
    }

    /** The catalog of an export file (or of standard input, for "-"). */
    static CatalogTree read(String name, InputStream standardInput) throws ToolFailure {
        boolean standard = name.equals(STANDARD_STREAM);
        String shown = shownName(name);
        byte[] bytes;
        try {
            bytes = standard ? standardInput.readAllBytes() : Files.readAllBytes(path(name));
        } catch (IOException e) {
            throw ToolFailure.cannotRun("cannot read " + shown + ": " + reason(e), e);
        }
        return parse(utf8(bytes, shown), shown);
    }

    /** How messages name a file to read: "-" is standard input. */
    static String shownName(String name) {
        return name.equals(STANDARD_STREAM) ? "standard input" : name;
    }

    static CatalogTree parse(String text, String name) throws ToolFailure {
        Object value;
        try {
            value = JsonReader.read(text.startsWith("\ufeff") ? text.substring(1) : text);
        } catch (JsonReader.SyntaxError e) {
            throw ToolFailure.badFile(name + " is not JSON: " + e.getMessage());
        }
        if (value instanceof List) {
            throw ToolFailure.badFile(name + " holds a bare list, as list --json prints it;"
                    + " apply reads what export writes");
        }
        if (!(value instanceof Map<?, ?> export) || !FORMAT.equals(export.get(FORMAT_KEY))) {
            throw ToolFailure.badFile(name + " is not an export of " + Help.PROGRAM
                    + ": it has no \"" + FORMAT_KEY + "\": \"" + FORMAT + "\"");
        }
        if (!(export.get(VERSION_KEY) instanceof BigDecimal version)
                || version.compareTo(BigDecimal.valueOf(VERSION)) != 0) {
            throw ToolFailure.badFile(name + " is an export of version "
                    + Printable.of(String.valueOf(export.get(VERSION_KEY)))
                    + "; this tool reads version " + VERSION);
        }
        for (Object key : export.keySet()) {
            if (!Set.of(FORMAT_KEY, VERSION_KEY, CATALOG_KEY).contains(key)) {
                throw ToolFailure.badFile(name + " has the key \""
                        + Printable.of(String.valueOf(key)) + "\", which an export does not have");
            }
        }
        if (!(export.get(CATALOG_KEY) instanceof List<?> catalog)) {
            throw ToolFailure.badFile(name + ": \"" + CATALOG_KEY + "\" must be a list");
        }
        return CatalogTree.checked(catalog, name + ": " + CATALOG_KEY);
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
