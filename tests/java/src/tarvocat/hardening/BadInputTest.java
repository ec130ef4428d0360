// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.hardening;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assertions.fail;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.function.UnaryOperator;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.extension.RegisterExtension;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tarvocat.testing.FreshCatalog;
import vemo.standin.StandinControl;

/**
 * Bad input from Java, as a table: every parameter of every method given
 * null, an empty text, blanks only, leading blanks, a tab, a text of 1 MB,
 * U+0000, a lone surrogate of either half and a supplementary character, the
 * other parameters valid. Each cell gives the contract's exception (the
 * method's null message, or the length message where the parameter's length
 * in bytes of modified UTF-8 passes its limit: the whole text but its trailing
 * blanks for the names, host and service of catalogTCPIPNode, the first word
 * otherwise) or a correct call: either a change that
 * getCatalog then shows exactly as the contract predicts, or the client's
 * refusal with the method's reason code and the client's message. A refused
 * call leaves the stand-in's directory files byte for byte as they were, a
 * change and its undoing bring them back to those bytes, and no context or
 * scan is left open.
 */
class BadInputTest {
    private static final String[] DIRECTORY_FILES = {"nodes.vcd", "databases.vcd"};

    /** The directory files of the catalog every cell starts from. */
    private static final Map<String, byte[]> baselineFiles = new HashMap<>();
    private static List<Map<String, Object>> baselineCatalog;

    @RegisterExtension
    final FreshCatalog catalog = new FreshCatalog();

    @BeforeAll
    static void makeTheBaseline(@TempDir Path baselineFolder) throws Exception {
        StandinControl.reset();
        StandinControl.setCatalogFolder(baselineFolder.toString());
        UtilityCollection.catalogTCPIPNode("KEEPN", "kept node", "keep.example.org", "keepsvc");
        UtilityCollection.catalogDatabase("KEEPDB", "KEEPA", "KEEPN", "/keep", "kept database");
        UtilityCollection.catalogDatabase("LOCDB", "LOCA", null, null, null);
        baselineCatalog = UtilityCollection.getCatalog();
        for (String file : DIRECTORY_FILES) {
            baselineFiles.put(file, Files.readAllBytes(baselineFolder.resolve(file)));
        }
        StandinControl.reset();
    }

    @BeforeEach
    void startFromTheBaseline() throws IOException {
        for (String file : DIRECTORY_FILES) {
            Files.write(catalog.folder().resolve(file), baselineFiles.get(file));
        }
    }

    // ---- The table ---------------------------------------------------------------

    /** How a parameter's length is measured against its limit. */
    enum Measure {
        NONE, FIRST_WORD, WHOLE_TEXT
    }

    /** A String parameter: its name, whether it may be null, its limit and measure, a valid value. */
    record Parameter(String name, boolean nullable, int limit, Measure measure, String valid) {
        Parameter(String name, boolean nullable, String valid) {
            this(name, nullable, 0, Measure.NONE, valid);
        }
    }

    interface Invocation {
        void invoke(String[] arguments) throws HostConnectionException;
    }

    /** A maintenance method, and how a change it made shows in the catalog and is undone. */
    record Method(String name, List<Parameter> parameters, String nullMessage, int reasonCode,
            String reportPrefix, Invocation invocation) {
        @Override
        public String toString() {
            return name;
        }
    }

    static final Method CATALOG_NODE = new Method("catalogTCPIPNode",
            List.of(new Parameter("nodeName", false, 8, Measure.WHOLE_TEXT, "NEWN"),
                    new Parameter("comment", true, 30, Measure.FIRST_WORD, "new node"),
                    new Parameter("hostName", false, 255, Measure.WHOLE_TEXT, "new.example.org"),
                    new Parameter("service", false, 14, Measure.WHOLE_TEXT, "41000")),
            "The nodeName, hostName and service parameters can't be null", 129,
            "Error cataloging node: ",
            a -> UtilityCollection.catalogTCPIPNode(a[0], a[1], a[2], a[3]));
    static final Method UNCATALOG_NODE = new Method("unCatalogNode",
            List.of(new Parameter("nodeName", false, 8, Measure.FIRST_WORD, "KEEPN")),
            "The nodeName can't be null", 130, "Error uncataloging node: ",
            a -> UtilityCollection.unCatalogNode(a[0]));
    static final Method CATALOG_DATABASE = new Method("catalogDatabase",
            List.of(new Parameter("dbName", false, "NEWDB"),
                    new Parameter("dbAlias", false, "NEWA"),
                    new Parameter("nodeName", true, "KEEPN"),
                    new Parameter("path", true, "/new"),
                    new Parameter("comment", true, "new database")),
            "The dbName and dbAlias parameters can't be null", 131, "Error cataloging database: ",
            a -> UtilityCollection.catalogDatabase(a[0], a[1], a[2], a[3], a[4]));
    static final Method UNCATALOG_DATABASE = new Method("unCatalogDatabase",
            List.of(new Parameter("dbAlias", false, "KEEPA")),
            "The database alias can't be null", 132, "Error uncataloging database: ",
            a -> UtilityCollection.unCatalogDatabase(a[0]));

    static final List<Method> METHODS =
            List.of(CATALOG_NODE, UNCATALOG_NODE, CATALOG_DATABASE, UNCATALOG_DATABASE);

    /** The bad inputs, each named. */
    static final Map<String, String> INPUTS = inputs();

    private static Map<String, String> inputs() {
        Map<String, String> inputs = new LinkedHashMap<>();
        inputs.put("null", null);
        inputs.put("empty", "");
        inputs.put("blanks only", "   ");
        inputs.put("leading blanks", "  N1");
        inputs.put("a tab", "N\t1");
        inputs.put("1 MB", "x".repeat(1 << 20));
        inputs.put("U+0000", "N\u00001");
        inputs.put("a lone high surrogate", "N\uD800");
        inputs.put("a lone low surrogate", "\uDC00N");
        inputs.put("a supplementary character", "N\uD83D\uDE00");
        return inputs;
    }

    static Stream<Arguments> cells() {
        List<Arguments> cells = new ArrayList<>();
        for (Method method : METHODS) {
            for (int p = 0; p < method.parameters().size(); p++) {
                for (Map.Entry<String, String> input : INPUTS.entrySet()) {
                    cells.add(Arguments.of(method, method.parameters().get(p).name(), input.getKey(),
                            p, input.getValue()));
                }
            }
        }
        return cells.stream();
    }

    @ParameterizedTest(name = "{0} {1} = {2}")
    @MethodSource("cells")
    void eachBadInputGivesTheContractsExceptionOrACorrectCall(Method method, String parameterName,
            String inputName, int position, String value) throws Exception {
        String[] arguments = validArguments(method);
        arguments[position] = value;
        Parameter parameter = method.parameters().get(position);

        Throwable thrown = null;
        try {
            method.invocation().invoke(arguments);
        } catch (IllegalArgumentException | HostConnectionException e) {
            thrown = e;
        }

        String refusal = frameRefusal(method, parameter, value);
        if (refusal != null) {
            assertTrue(thrown instanceof IllegalArgumentException, "expected " + refusal + ", got " + thrown);
            assertEquals(refusal, thrown.getMessage());
            expectTheBaselineFiles();
        } else if (thrown != null) {
            expectTheClientsRefusal(method, thrown);
            expectTheBaselineFiles();
        } else {
            expectTheChange(method, arguments);
        }
    }

    // ---- The contract ----------------------------------------------------------------

    /** The IllegalArgumentException message the frame gives, or null for none. */
    private static String frameRefusal(Method method, Parameter parameter, String value) {
        if (value == null) {
            return parameter.nullable() ? null : method.nullMessage();
        }
        if (parameter.measure() != Measure.NONE && length(value, parameter.measure()) > parameter.limit()) {
            return "The length of parameter " + parameter.name() + " can't exceed " + parameter.limit()
                    + " characters";
        }
        return null;
    }

    /** The bytes of modified UTF-8 that count for the limit. */
    static int length(String text, Measure measure) {
        int end = text.length();
        if (measure == Measure.FIRST_WORD) {
            end = text.indexOf(' ') < 0 ? text.length() : text.indexOf(' ');
        } else {
            while (end > 0 && text.charAt(end - 1) == ' ') {
                end--;
            }
        }
        return modifiedUtf8Length(text.substring(0, end));
    }

    static int modifiedUtf8Length(String text) {
        int length = 0;
        for (char c : text.toCharArray()) {
            length += c >= 0x01 && c <= 0x7F ? 1 : c <= 0x7FF ? 2 : 3;
        }
        return length;
    }

    private static void expectTheClientsRefusal(Method method, Throwable thrown) {
        if (!(thrown instanceof HostConnectionException e)) {
            fail("the frame refused a call the contract lets through: " + thrown);
            return;
        }
        assertEquals(255, e.getFirstCode());
        assertEquals(method.reasonCode(), e.getReasonCode(), e.toString());
        assertNull(e.getCause());
        assertTrue(e.getMessage().startsWith(method.reportPrefix())
                && e.getMessage().length() > method.reportPrefix().length(), e.getMessage());
    }

    /**
     * A change the client accepted: getCatalog shows the baseline with exactly
     * that change, and its undoing brings back the baseline's files.
     */
    private void expectTheChange(Method method, String[] a) throws Exception {
        List<Map<String, Object>> expected = copyOf(baselineCatalog);
        Invocation undo;
        if (method == CATALOG_NODE) {
            expected.add(nodeMap(firstWord(a[0]), firstWord(a[2]), firstWord(a[3]), whole(a[1])));
            undo = b -> UtilityCollection.unCatalogNode(a[0]);
        } else if (method == CATALOG_DATABASE) {
            String node = a[2] == null || length(a[2], Measure.FIRST_WORD) == 0 ? "" : firstWord(a[2]);
            Map<String, Object> database = databaseMap(firstWord(a[0]), firstWord(a[1]), whole(a[4]),
                    whole(a[3]));
            expected.stream().filter(n -> node.equals(n.get("NODE NAME"))).findFirst()
                    .ifPresent(n -> databasesOf(n).add(database));
            undo = b -> UtilityCollection.unCatalogDatabase(a[1]);
        } else {
            fail(method + " removed something the baseline does not hold under " + a[0]
                    + ", now: " + UtilityCollection.getCatalog());
            return;
        }
        assertEquals(expected, UtilityCollection.getCatalog());
        undo.invoke(a);
        expectTheBaselineFiles();
    }

    private void expectTheBaselineFiles() throws IOException {
        for (String file : DIRECTORY_FILES) {
            assertArrayEquals(baselineFiles.get(file), Files.readAllBytes(catalog.folder().resolve(file)),
                    file + " changed");
        }
    }

    // ---- Helpers -------------------------------------------------------------------

    private static String[] validArguments(Method method) {
        return method.parameters().stream().map(Parameter::valid).toArray(String[]::new);
    }

    private static String firstWord(String text) {
        int blank = text.indexOf(' ');
        return blank < 0 ? text : text.substring(0, blank);
    }

    /** A comment or a path as getCatalog gives it back: trailing blanks dropped. */
    private static String whole(String text) {
        return text == null ? "" : text.stripTrailing();
    }

    private static Map<String, Object> nodeMap(String name, String host, String service, String comment) {
        return new HashMap<>(Map.of("NODE NAME", name, "HOST NAME", host, "SERVICE", service,
                "COMMENT", comment));
    }

    private static Map<String, Object> databaseMap(String name, String alias, String comment, String path) {
        return new HashMap<>(Map.of("DATABASE NAME", name, "DATABASE ALIAS", alias, "COMMENT", comment,
                "PATH", path));
    }

    @SuppressWarnings("unchecked")
    private static List<Map<String, Object>> databasesOf(Map<String, Object> node) {
        return (List<Map<String, Object>>) node.computeIfAbsent("DATABASES", k -> new ArrayList<>());
    }

    /** A deep copy that can be changed. */
    private static List<Map<String, Object>> copyOf(List<Map<String, Object>> catalog) {
        UnaryOperator<Map<String, Object>> copyMap = HashMap::new;
        List<Map<String, Object>> copy = new ArrayList<>();
        for (Map<String, Object> node : catalog) {
            Map<String, Object> nodeCopy = copyMap.apply(node);
            if (node.containsKey("DATABASES")) {
                List<Map<String, Object>> databases = new ArrayList<>();
                for (Object database : (List<?>) node.get("DATABASES")) {
                    @SuppressWarnings("unchecked")
                    Map<String, Object> map = (Map<String, Object>) database;
                    databases.add(copyMap.apply(map));
                }
                nodeCopy.put("DATABASES", databases);
            }
            copy.add(nodeCopy);
        }
        return copy;
    }
}
