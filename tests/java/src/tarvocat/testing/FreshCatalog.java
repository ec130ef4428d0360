// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.testing;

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
 * Each test on a catalog folder of its own, the stand-in's controls reset
 * around it, and afterwards the check that tarvocat left no context it began
 * and no scan open. Registered on an instance field with
 * {@code @RegisterExtension}, so that every test gets a fixture of its own;
 * it runs before the class's {@code @BeforeEach} methods and after its
 * {@code @AfterEach} methods.
 */
public final class FreshCatalog implements BeforeEachCallback, AfterEachCallback {
    private Path folder;
    private long contextsBefore;
    private long contextsLeftOnPurpose;

    /** The test's catalog folder. */
    public Path folder() {
        return folder;
    }

    /** Contexts begun since the test started and not ended. */
    public long contextsOpen() {
        return StandinControl.liveContexts() - contextsBefore;
    }

    /**
     * Declares that the test leaves this many contexts open on purpose: those
     * whose end it made fail, which stay the current context of their thread.
     */
    public void leavesContextsOnPurpose(long count) {
        contextsLeftOnPurpose = count;
    }

    @Override
    public void beforeEach(ExtensionContext context) throws IOException {
        folder = Files.createTempDirectory("tarvocat-test");
        contextsLeftOnPurpose = 0;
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
        assertEquals(contextsLeftOnPurpose, contexts, "contexts begun by tarvocat and not ended");
        assertEquals(0, scans, "scans left open");
    }
}
