package tarvocat.hardening;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.stream.Stream;
import org.junit.jupiter.api.extension.AfterEachCallback;
import org.junit.jupiter.api.extension.BeforeEachCallback;
import org.junit.jupiter.api.extension.ExtensionContext;
import vemo.standin.StandinControl;

/**
 * Each test of the hardening classes on a catalog folder of its own, the
 * stand-in's controls reset around it, and afterwards the check that
 * tarvocat left no context it began and no scan open. Registered with
 * {@code @RegisterExtension}.
 */
final class FreshCatalog implements BeforeEachCallback, AfterEachCallback {
    private Path folder;
    private long contextsBefore;

    /** The test's catalog folder. */
    Path folder() {
        return folder;
    }

    /** Contexts begun since the test started and not ended. */
    long contextsOpen() {
        return StandinControl.liveContexts() - contextsBefore;
    }

    @Override
    public void beforeEach(ExtensionContext context) throws IOException {
        folder = Files.createTempDirectory("tarvocat-hardening");
        StandinControl.reset();
        StandinControl.setCatalogFolder(folder.toString());
        contextsBefore = StandinControl.liveContexts();
    }

    @Override
    public void afterEach(ExtensionContext context) throws IOException {
        long contexts = contextsOpen();
        long scans = StandinControl.openScans();
        StandinControl.reset();
        try (Stream<Path> paths = Files.walk(folder)) {
            for (Path path : paths.sorted(Comparator.reverseOrder()).toList()) {
                Files.delete(path);
            }
        }
        assertEquals(0, contexts, "contexts begun by tarvocat and not ended");
        assertEquals(0, scans, "scans left open");
    }
}
