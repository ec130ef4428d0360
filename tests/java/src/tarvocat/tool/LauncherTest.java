package tarvocat.tool;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.CompletableFuture;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/**
 * The launcher bin/tarvocat-catalog of the build tree, run as a person runs
 * it, on the JDK of this test run: it finds that JDK, the jars and the native
 * libraries, turns --catalog into the stand-in's catalog folder, and the
 * virtual machine it starts prints not a single warning.
 */
class LauncherTest {
    private static final Path LAUNCHER =
            Path.of(System.getProperty("tarvocat.test.bindir"), "tarvocat-catalog");
    private static final String JAVA_HOME = System.getProperty("java.home");

    @TempDir
    Path folder;

    record Launch(int status, String out, String err) {
        @Override
        public String toString() {
            return "exit " + status + "\n--- stdout\n" + out + "--- stderr\n" + err;
        }
    }

    @Test
    void catalogsAndListsWithoutAWordFromTheVirtualMachine() throws Exception {
        String catalog = folder.resolve("catalog").toString();

        succeeds(Map.of(), "--catalog", catalog, "add-node", "DEMO", "db.example.com", "50000");
        succeeds(Map.of(), "--catalog=" + catalog, "add-database", "DEMODB", "DEMODB", "--node", "DEMO");

        String table = succeeds(Map.of(), "--catalog", catalog, "list");
        assertTrue(table.contains("\nDEMO     db.example.com  50000\n"), table);
        String json = succeeds(Map.of("VEMO_CATALOG_DIR", catalog), "list", "--json");
        assertTrue(json.contains("\"DATABASE ALIAS\": \"DEMODB\""), json);
    }

    @Test
    void findsJavaOnThePathWhenJavaHomeIsNotSet() throws Exception {
        Map<String, String> environment = new HashMap<>();
        environment.put("JAVA_HOME", null);
        environment.put("PATH", JAVA_HOME + "/bin:/usr/bin:/bin");
        environment.put("VEMO_CATALOG_DIR", folder.toString());

        assertTrue(succeeds(environment, "list").startsWith("NODE "));
    }

    @Test
    void aFailureIsOneLineOnStandardErrorAndNothingOnStandardOutput() throws Exception {
        Launch launch = launch(Map.of(), "--catalog", folder.toString(), "remove-node", "NOPE");
        assertAll(launch.toString(),
                () -> assertEquals(ExitCode.CLIENT, launch.status()),
                () -> assertEquals("", launch.out()),
                () -> assertEquals(1, launch.err().lines().count()),
                () -> assertTrue(launch.err().startsWith("tarvocat-catalog: HostConnectionException"
                        + " (reason code 130): Error uncataloging node: ")));
    }

    @Test
    void saysWhatItCannotFindOrRead() throws Exception {
        Launch noFolder = launch(Map.of(), "--catalog");
        Launch noJava = launch(Map.of("JAVA_HOME", folder.toString()), "list");
        assertAll(
                () -> assertEquals(new Launch(ExitCode.USAGE, "", "tarvocat-catalog: usage error:"
                        + " --catalog needs a folder (see tarvocat-catalog --help)\n"), noFolder),
                () -> assertEquals(new Launch(ExitCode.CANNOT_RUN, "", "tarvocat-catalog: JAVA_HOME is "
                        + folder + ", but it has no bin/java\n"), noJava));
    }

    private static String succeeds(Map<String, String> environment, String... args) throws Exception {
        Launch launch = launch(environment, args);
        assertEquals(ExitCode.SUCCESS, launch.status(), launch.toString());
        assertEquals("", launch.err(), launch.toString());
        return launch.out();
    }

    /** Runs the launcher with JAVA_HOME at this run's JDK, changed by environment (null: unset). */
    private static Launch launch(Map<String, String> environment, String... args)
            throws IOException, InterruptedException {
        assertTrue(Files.isExecutable(LAUNCHER), LAUNCHER + " is not built");
        List<String> command = new ArrayList<>();
        command.add(LAUNCHER.toString());
        command.addAll(List.of(args));
        ProcessBuilder builder = new ProcessBuilder(command);
        builder.environment().put("JAVA_HOME", JAVA_HOME);
        environment.forEach((name, value) -> {
            if (value == null) {
                builder.environment().remove(name);
            } else {
                builder.environment().put(name, value);
            }
        });
        Process process = builder.start();
        process.getOutputStream().close();
        CompletableFuture<String> err = CompletableFuture.supplyAsync(() -> read(process, true));
        String out = read(process, false);
        return new Launch(process.waitFor(), out, err.join());
    }

    private static String read(Process process, boolean error) {
        try {
            byte[] bytes = (error ? process.getErrorStream() : process.getInputStream()).readAllBytes();
            return new String(bytes, StandardCharsets.UTF_8);
        } catch (IOException e) {
            throw new java.io.UncheckedIOException(e);
        }
    }
}
