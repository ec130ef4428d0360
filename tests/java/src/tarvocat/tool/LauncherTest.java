// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.function.UnaryOperator;
import java.util.regex.Pattern;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.extension.RegisterExtension;
import org.junit.jupiter.api.function.Executable;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tarvocat.testing.FreshCatalog;
import tarvocat.tool.Processes.Finished;
import tarvocat.tool.Processes.Run;
import tarvocat.tool.core.ExitCode;
import vemo.standin.StandinControl;

/**
 * The launcher bin/tarvocat-catalog of the build tree, run as a person runs
 * it, on the JDK of this test run: it finds that JDK, the jars and the native
 * libraries, turns --catalog into the stand-in's catalog folder, hands every
 * argument over as the bytes typed whatever the locale, and the virtual
 * machine it starts prints not a single warning.
 */
class LauncherTest {
    @RegisterExtension
    final FreshCatalog freshCatalog = new FreshCatalog();

    @TempDir
    Path folder;

    @Test
    void catalogsAndListsWithoutAWordFromTheVirtualMachine() {
        String catalog = folder.resolve("catalog").toString();

        succeeds(Processes.launcher("--catalog", catalog, "add-node", "DEMO", "db.example.com", "41000"));
        succeeds(Processes.launcher("--catalog=" + catalog, "add-database", "DEMODB", "DEMODB",
                "--node", "DEMO"));

        String table = succeeds(Processes.launcher("--catalog", catalog, "--", "list"));
        assertTrue(table.contains("\nDEMO     db.example.com  41000\n"), table);
        String json = succeeds(Processes.launcher("list", "--json")
                .environment("VEMO_CATALOG_DIR", catalog));
        assertTrue(json.contains("\"DATABASE ALIAS\": \"DEMODB\""), json);
    }

    @Test
    void findsJavaOnThePathWhenJavaHomeIsNotSet() {
        Run run = Processes.launcher("list")
                .environment("JAVA_HOME", null)
                .environment("PATH", Processes.JAVA_HOME + "/bin:/usr/bin:/bin")
                .environment("VEMO_CATALOG_DIR", folder.toString());
        assertTrue(succeeds(run).startsWith("NODE "));
    }

    @Test
    void aFailureIsOneLineOnStandardErrorAndNothingOnStandardOutput() {
        Finished run = Processes.launcher("--catalog", folder.toString(), "add-database", "bad.name", "A").finish();
        assertAll(run.toString(),
                () -> assertEquals(ExitCode.CLIENT.code(), run.status()),
                () -> assertEquals("", run.out()),
                () -> assertEquals(1, run.err().lines().count()),
                () -> assertTrue(run.err().startsWith("tarvocat-catalog: Could not catalog database A on the local"
                        + " system: the client refused to catalog the database, or failed (reason code 131): ")));
    }

    @Test
    void saysWhatItCannotFindOrRead() {
        Finished noFolder = Processes.launcher("--catalog").finish();
        Finished noJava = Processes.launcher("list").environment("JAVA_HOME", folder.toString()).finish();
        assertAll(
                () -> assertFinished(noFolder, ExitCode.USAGE, "tarvocat-catalog: usage error:"
                        + " --catalog needs a folder (see tarvocat-catalog --help)\n"),
                () -> assertFinished(noJava, ExitCode.CANNOT_RUN, "tarvocat-catalog: JAVA_HOME is "
                        + folder + ", but it has no bin/java\n"));
    }

    /** Warnings come after the output they are about, in a dry run as in a real run. */
    @Test
    void warningsFollowTheOutputTheyAreAbout() {
        String catalog = folder.resolve("catalog").toString();
        succeeds(Processes.launcher("--catalog", catalog, "add-node", "DEMO", "db.example.com", "41000"));
        for (boolean dryRun : List.of(true, false)) {
            Finished run = Processes.program("bash", "-c", "\"$@\" 2>&1", "bash", Processes.LAUNCHER.toString(),
                    "--catalog", catalog, "change-node", "DEMO", "--comment", "c", dryRun ? "--dry-run" : "--json")
                    .environment("JAVA_HOME", Processes.JAVA_HOME).finish();
            List<String> lines = run.out().lines().toList();
            assertEquals(0, run.status(), run.toString());
            assertTrue(lines.get(lines.size() - 1).startsWith("tarvocat-catalog: warning: node DEMO "), run.toString());
            assertEquals(dryRun ? "Dry run: nothing was changed." : "}", lines.get(lines.size() - 2), run.toString());
        }
    }

    // ---- Texts intact, whatever the locale --------------------------------------------

    /** The locales a tool meets: none at all (cron, units, containers), "C", and UTF-8. */
    static Stream<Arguments> locales() {
        String path = Processes.JAVA_HOME + "/bin:/usr/bin:/bin";
        return Stream.of(
                Arguments.of("no locale variable at all", (UnaryOperator<Run>) run ->
                        run.emptyEnvironment().environment("PATH", path)),
                Arguments.of("LC_ALL=C", (UnaryOperator<Run>) run -> run.environment("LC_ALL", "C")),
                Arguments.of("LANG=C, LC_ALL unset", (UnaryOperator<Run>) run ->
                        run.environment("LC_ALL", null).environment("LANG", "C")),
                Arguments.of("LC_ALL=C.UTF-8", (UnaryOperator<Run>) run ->
                        run.environment("LC_ALL", "C.UTF-8")));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("locales")
    void everyArgumentReachesTheCatalogAsTheBytesTyped(String locale, UnaryOperator<Run> inLocale)
            throws Exception {
        Path catalog = folder.resolve("Zürich catalog");
        String at = catalog.toString();

        succeeds(inLocale.apply(Processes.launcher("--catalog", at, "add-node", "NZ", "h", "s",
                "--comment", "Zürich")));
        succeeds(inLocale.apply(Processes.launcher("--catalog", at, "add-database", "DB", "DE",
                "--node", "NZ", "--path", "/dätä", "--comment", " ½ × € ")));

        assertEquals(List.of("node\tNZ\th\ts\tZ\\xC3\\xBCrich",
                        "database\tDE\tDB\tNZ\tremote\t/d\\xC3\\xA4t\\xC3\\xA4"
                                + "\t \\xC2\\xBD \\xC3\\x97 \\xE2\\x82\\xAC"),
                succeeds(Processes.vemocat(catalog, "list", "--tsv")).lines().toList());
        String json = succeeds(inLocale.apply(Processes.launcher("--catalog", at, "list", "--json")));
        assertTrue(json.contains("\"COMMENT\": \"Z\\u00fcrich\""), json);
        assertTrue(json.contains("\"COMMENT\": \" \\u00bd \\u00d7 \\u20ac\""), json);

        Path export = folder.resolve("sauvegarde-été.json");
        succeeds(inLocale.apply(Processes.launcher("--catalog", at, "export", export.toString())));
        assertTrue(Files.readString(export).contains("\"COMMENT\": \"Z\\u00fcrich\""), export.toString());
    }

    @Test
    void anArgumentThatIsNotUtf8IsAUsageErrorAndReachesNoCatalog() {
        Finished run = Processes.launcher("--catalog", folder.toString(), "add-node")
                .argument(new byte[] {'Z', (byte) 0xFC, 'r', 'i', 'c', 'h'})
                .arguments("h", "s").environment("LC_ALL", "C").finish();
        assertFinished(run, ExitCode.USAGE, "tarvocat-catalog: usage error: an argument is not"
                + " UTF-8 text: Z\\xFCrich (see tarvocat-catalog --help)\n");
        assertTrue(Files.notExists(folder.resolve("nodes.vcd")));
    }

    // ---- Nothing vanishes silently ---------------------------------------------------

    @Test
    void aChangeWhoseReportCannotBeWrittenSaysThatTheChangeWasMade() {
        Path full = Path.of("/dev/full");
        Finished change = Processes.launcher("--catalog", folder.toString(), "add-node", "DEMO",
                "h", "1").outputTo(full).finish();
        Finished read = Processes.launcher("--catalog", folder.toString(), "list").outputTo(full).finish();
        assertAll(
                () -> assertFinished(change, ExitCode.CANNOT_RUN, "tarvocat-catalog: the catalog"
                        + " was changed as asked, but the report of the change could not be"
                        + " written to standard output\n"),
                () -> assertFinished(read, ExitCode.CANNOT_RUN,
                        "tarvocat-catalog: cannot write to standard output\n"));
    }

    @Test
    void aCatalogFolderThatDoesNotExistIsWarnedOfWhenReadAndMadeWhenChanged() {
        Path missing = folder.resolve("mistyped");
        String warning = "tarvocat-catalog: warning: the catalog folder " + missing
                + " does not exist, so the catalog is empty\n";

        for (Run read : List.of(Processes.launcher("--catalog", missing.toString(), "list"),
                Processes.launcher("export").environment("VEMO_CATALOG_DIR", missing.toString()),
                Processes.launcher("--catalog", missing.toString(), "show", ""))) {
            Finished run = read.finish();
            assertEquals(ExitCode.SUCCESS.code(), run.status(), run.toString());
            assertEquals(warning, run.err(), run.toString());
        }
        succeeds(Processes.launcher("--catalog", missing.toString(), "add-node", "N", "h", "1"));
        assertTrue(Files.isDirectory(missing));
    }

    @Test
    void aCatalogFolderWhoseNameIsNotUtf8IsJudgedByItsBytes() {
        byte[] there = bytes(folder.resolve("cat").toString(), (byte) 0xE9);
        byte[] missing = bytes(folder.resolve("cat").toString(), (byte) 0xFF);
        Finished made = Processes.program("mkdir").argument(there).finish();
        assertEquals(0, made.status(), made.toString());

        assertTrue(succeeds(Processes.launcher("--catalog").argument(there).arguments("list"))
                .startsWith("NODE "));
        Finished run = Processes.launcher("--catalog").argument(missing).arguments("list").finish();
        assertEquals(ExitCode.SUCCESS.code(), run.status(), run.toString());
        assertEquals("tarvocat-catalog: warning: the catalog folder " + folder.resolve("cat")
                + "\\xFF does not exist, so the catalog is empty\n", run.err());
    }

    // ---- JSON that every reader reads ---------------------------------------------------

    @Test
    void jsonOutputIsReadByJqAndPythonWhateverTheCatalogHolds() throws Exception {
        byte[] loneHighSurrogate = {'a', (byte) 0xED, (byte) 0xA0, (byte) 0xBD, 'b'};
        byte[] fourByteUtf8 = {(byte) 0xF0, (byte) 0x9F, (byte) 0x98, (byte) 0x80};
        StandinControl.layDownNodeEntries(
                StandinControl.rawNodeEntry("ODD".getBytes(StandardCharsets.US_ASCII),
                        loneHighSurrogate, "h\"\\\u0001".getBytes(StandardCharsets.US_ASCII),
                        fourByteUtf8),
                StandinControl.rawNodeEntry("LATIN".getBytes(StandardCharsets.US_ASCII),
                        new byte[] {(byte) 0xE9, (byte) 0xFF}, new byte[] {'h'}, new byte[] {'1'}));
        String at = freshCatalog.folder().toString();

        for (List<String> command : List.of(List.of("list", "--json"), List.of("export"),
                List.of("show", "ODD", "--format", "json"))) {
            String json = succeeds(Processes.launcher("--catalog", at).arguments(command));
            assertTrue(json.contains("\"COMMENT\": \"a\\ufffdb\""), json);
            for (Run reader : List.of(Processes.systemProgram("jq", "."),
                    Processes.systemProgram("python3", "-c", "import json, sys; json.load(sys.stdin)"))) {
                succeeds(reader.input(json));
            }
        }
    }

    // ---- The start-up archive ------------------------------------------------------------

    /** What a virtual machine maps from a class-data-sharing archive, by the classes it loaded. */
    private static final String TOOL_ARCHIVE = "the tool's classes, from the tool's archive";
    private static final String JDK_ARCHIVE = "the JDK's classes alone, from the JDK's own archive";
    private static final String NO_ARCHIVE = "no class at all";

    /** The jars of the tool's class path: those of the build, and Debian's picocli and Jackson. */
    private static final List<String> CLASS_PATH = List.of("tarvocat-tool.jar", "tarvocat-catalog-api.jar",
            "tarvocat-host.jar", "picocli.jar", "jackson-core.jar");

    /**
     * In a build tree of its own, whose archive the test makes and spoils:
     * missing, made, cut short, made by another JDK, or with no place to be
     * made, the archive changes nothing that the tool prints, and the virtual
     * machine says nothing of it.
     */
    @Test
    void theStartUpArchiveChangesNothingButTheSpeed() throws Exception {
        assumeArchivesCanBeMade();
        Path build = scratchBuildTree();
        Path archives = build.resolve("var/cache/tarvocat-catalog");
        succeeds(Processes.launcher("--catalog", folder.resolve("catalog").toString(), "add-node", "DEMO",
                "db.example.com", "41000"));
        Run list = listIn(build, Processes.JAVA_HOME);
        String listing = succeeds(list);

        Run make = makeArchiveIn(build, Processes.JAVA_HOME);
        assertEquals("", succeeds(make));
        List<Path> made = archivesIn(archives);
        assertEquals(1, made.size(), made.toString());
        Path archive = made.get(0);
        assertEquals(listing, succeeds(list), "with the archive");
        assertEquals(TOOL_ARCHIVE, sharing(list));

        byte[] whole = Files.readAllBytes(archive);
        Files.write(archive, java.util.Arrays.copyOf(whole, 65536));
        assertEquals(listing, succeeds(list), "an archive cut short");
        for (Path other : archivesIn(Processes.BUILD.resolve("var/cache/tarvocat-catalog"))) {
            if (!other.getFileName().equals(archive.getFileName())) {
                Files.copy(other, archive, StandardCopyOption.REPLACE_EXISTING);
                assertEquals(listing, succeeds(list), "the archive of another JDK: " + other);
            }
        }
        deleteTree(build.resolve("var"));
        Files.writeString(build.resolve("var"), "not a folder\n");
        assertFinished(make.finish(), ExitCode.CANNOT_RUN, "tarvocat-catalog: cannot write the start-up"
                + " archive in " + archives + "\n");
        assertEquals(listing, succeeds(list), "no place for an archive");
    }

    /**
     * The archive serves only the very files it was made from. Each jar of the
     * class path, and the JDK's virtual machine, replaced in turn by a copy of
     * itself, as a rebuild or a reinstall replaces it, makes the archive count
     * as none: the JDK's own shared classes are mapped as they are without it
     * (the virtual machine, given an archive of other jars, refuses it and maps
     * none at all). The file put back makes it fit again.
     */
    @Test
    void theStartUpArchiveCountsAsNoneOnceAFileItWasMadeFromChanged() throws Exception {
        assumeArchivesCanBeMade();
        Path build = scratchBuildTree();
        Path jdk = scratchJdk();
        Files.createDirectories(folder.resolve("catalog"));
        Run list = listIn(build, jdk.toString());
        String listing = succeeds(list);
        succeeds(makeArchiveIn(build, jdk.toString()));
        assertEquals(TOOL_ARCHIVE, sharing(list));

        List<Path> sources = new ArrayList<>();
        CLASS_PATH.forEach(jar -> sources.add(build.resolve("java").resolve(jar)));
        sources.addAll(virtualMachines(jdk));
        List<Executable> checks = new ArrayList<>();
        for (Path source : sources) {
            Path made = source.resolveSibling(source.getFileName() + ".made");
            Files.move(source, made);
            Files.copy(made, source);
            String changed = sharing(list);
            Files.move(made, source, StandardCopyOption.REPLACE_EXISTING);
            String back = sharing(list);
            checks.add(() -> assertEquals(JDK_ARCHIVE, changed, source + " replaced by a copy"));
            checks.add(() -> assertEquals(TOOL_ARCHIVE, back, source + " put back"));
        }
        assertAll(checks);
        assertEquals(listing, succeeds(list));
    }

    private static void assumeArchivesCanBeMade() {
        assumeTrue(Processes.LAUNCHER.getParent().equals(Processes.BUILD.resolve("bin")),
                "a cross build's JDK runs under the emulator, where making an archive takes minutes");
    }

    /** list, in a build tree, on a JDK. */
    private Run listIn(Path build, String javaHome) {
        return Processes.program(build.resolve("bin/tarvocat-catalog").toString(), "--catalog",
                        folder.resolve("catalog").toString(), "list")
                .environment("JAVA_HOME", javaHome)
                .environment("TARVOCAT_CATALOG_ARCHIVE", null);
    }

    /** The launcher of a build tree making its archive for a JDK. */
    private static Run makeArchiveIn(Path build, String javaHome) {
        return Processes.program(build.resolve("bin/tarvocat-catalog").toString())
                .environment("JAVA_HOME", javaHome)
                .environment("TARVOCAT_CATALOG_ARCHIVE", "make");
    }

    /** Which classes a run maps from an archive, as its log of the classes it loads tells. */
    private String sharing(Run run) throws Exception {
        Path log = Files.createTempFile(folder, "classes", ".log");
        Finished finished = run.environment("JDK_JAVA_OPTIONS", "-Xlog:class+load=info:file=" + log).finish();
        run.environment("JDK_JAVA_OPTIONS", null);
        assertEquals(ExitCode.SUCCESS.code(), finished.status(), finished.toString());
        String classes = Files.readString(log);
        if (Pattern.compile("tarvocat\\.tool\\.\\S+ source: shared objects file").matcher(classes).find()) {
            return TOOL_ARCHIVE;
        }
        return classes.contains("java.lang.Object source: shared objects file") ? JDK_ARCHIVE : NO_ARCHIVE;
    }

    /**
     * A build tree in the test's folder: the launcher, copies of the jars of
     * its class path, picocli's and Jackson's among them, and links to the
     * build's native libraries.
     */
    private Path scratchBuildTree() throws Exception {
        Path build = folder.resolve("build");
        Files.createDirectories(build.resolve("bin"));
        Files.createDirectories(build.resolve("java"));
        Files.copy(Processes.BUILD.resolve("bin/tarvocat-catalog"), build.resolve("bin/tarvocat-catalog"),
                StandardCopyOption.COPY_ATTRIBUTES);
        for (String jar : CLASS_PATH) {
            Path built = Processes.BUILD.resolve("java").resolve(jar);
            Files.copy(Files.exists(built) ? built : Path.of("/usr/share/java").resolve(jar),
                    build.resolve("java").resolve(jar));
        }
        Files.createSymbolicLink(build.resolve("lib"), Processes.BUILD.resolve("lib"));
        return build.toRealPath();
    }

    /**
     * A JDK in the test's folder: links to this run's JDK, but for its
     * launcher and its virtual machines, which are copies that a test may
     * replace. The virtual machine takes the folder it stands in for the
     * JDK's home, the launcher's java that of its own file.
     */
    private Path scratchJdk() throws Exception {
        Path real = Path.of(Processes.JAVA_HOME).toRealPath();
        List<Path> copied = new ArrayList<>(virtualMachines(real));
        copied.add(real.resolve("bin/java"));
        Path jdk = folder.resolve("jdk").resolve(real.getFileName().toString());
        mirror(real, jdk, copied);
        return jdk;
    }

    /** The virtual machines of a JDK: each lib/VARIANT/libjvm.so. */
    private static List<Path> virtualMachines(Path jdk) throws Exception {
        try (Stream<Path> variants = Files.list(jdk.resolve("lib"))) {
            return variants.map(variant -> variant.resolve("libjvm.so")).filter(Files::isRegularFile).toList();
        }
    }

    /** Makes a folder of links to what another holds, but for the files copied and the folders on their way. */
    private static void mirror(Path from, Path to, List<Path> copied) throws Exception {
        Files.createDirectories(to);
        try (Stream<Path> entries = Files.list(from)) {
            for (Path entry : entries.toList()) {
                Path made = to.resolve(entry.getFileName().toString());
                if (copied.contains(entry)) {
                    Files.copy(entry, made, StandardCopyOption.COPY_ATTRIBUTES);
                } else if (copied.stream().anyMatch(file -> file.startsWith(entry))) {
                    mirror(entry, made, copied);
                } else {
                    Files.createSymbolicLink(made, entry);
                }
            }
        }
    }

    /** The start-up archives in a folder, none when there is no such folder. */
    private static List<Path> archivesIn(Path folder) throws Exception {
        if (!Files.isDirectory(folder)) {
            return List.of();
        }
        try (Stream<Path> files = Files.list(folder)) {
            return files.filter(file -> file.toString().endsWith(".jsa")).toList();
        }
    }

    private static void deleteTree(Path top) throws Exception {
        try (Stream<Path> paths = Files.walk(top)) {
            for (Path path : paths.sorted(Comparator.reverseOrder()).toList()) {
                Files.delete(path);
            }
        }
    }

    // ---- Helpers ----------------------------------------------------------------------

    private static String succeeds(Run run) {
        Finished finished = run.finish();
        assertEquals(ExitCode.SUCCESS.code(), finished.status(), finished.toString());
        assertEquals("", finished.err(), finished.toString());
        return finished.out();
    }

    /** A text's UTF-8 bytes and one more byte. */
    private static byte[] bytes(String text, byte last) {
        byte[] start = text.getBytes(StandardCharsets.UTF_8);
        byte[] all = java.util.Arrays.copyOf(start, start.length + 1);
        all[start.length] = last;
        return all;
    }

    private static void assertFinished(Finished run, ExitCode exitCode, String err) {
        assertAll(run.toString(),
                () -> assertEquals(exitCode.code(), run.status()),
                () -> assertEquals("", run.out()),
                () -> assertEquals(err, run.err()));
    }
}
