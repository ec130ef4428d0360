// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.Optional;

/**
 * The availability probe asked again in one virtual machine, the API and the
 * host classes on the class path (run-probe-again.sh sets it up): first
 * libtarvocat.so is in no folder of java.library.path, then the client module
 * libvemoclient.so is not in the folder where the library's copy names it,
 * and after each fix the next probe gets further, until the catalog is read
 * and changed.
 *   ProbeAgain LIBRARY JNI_FOLDER CLIENT_MODULE CLIENT_FOLDER
 *   ProbeAgain no-host-classes
 * Prints one line per check; exits 1 on the first that fails.
 */
public final class ProbeAgain {
    private ProbeAgain() {
    }

    public static void main(String[] args) throws Exception {
        if (args.length == 1 && args[0].equals("no-host-classes")) {
            expectMissing(CatalogUnavailableException.Missing.HOST_CLASSES, "tarvocat-host.jar",
                    "libtarvocat-host-java");
            return;
        }
        Path library = Path.of(args[0]);
        Path jniFolder = Path.of(args[1]);
        Path clientModule = Path.of(args[2]);
        Path clientFolder = Path.of(args[3]);

        expectMissing(CatalogUnavailableException.Missing.LIBRARY, "libtarvocat-jni", "java.library.path="
                + jniFolder, "no tarvocat in java.library.path", "os.arch=");
        expectMissing(CatalogUnavailableException.Missing.LIBRARY, "libtarvocat-jni");
        Files.copy(library, jniFolder.resolve(library.getFileName()));

        expectMissing(CatalogUnavailableException.Missing.CLIENT_MODULE, "libvemoclient.so",
                "tarvocat-standin", "cannot open shared object file");
        Files.copy(clientModule, clientFolder.resolve(clientModule.getFileName()),
                StandardCopyOption.COPY_ATTRIBUTES);

        check(VemoCatalog.isAvailable(), "after both fixes, the probe succeeds in the same virtual machine");
        CatalogClient client = VemoCatalog.client();
        client.add(Node.builder().name("AGAIN").host("db.example.com").service("41000").build());
        check(client.read().node("AGAIN").isPresent(), "the catalog is read and changed");
        client.removeNode("AGAIN");
    }

    private static void expectMissing(CatalogUnavailableException.Missing missing, String... texts) {
        Optional<CatalogUnavailableException> cause = VemoCatalog.unavailabilityCause();
        check(!VemoCatalog.isAvailable() && cause.isPresent(), "the probe fails while " + missing + " is missing");
        check(cause.get().missing() == missing, "it names " + missing + ": " + cause.get().missing());
        String message = cause.get().getMessage();
        for (String text : texts) {
            check(message.contains(text), "its message says \"" + text + "\": " + message);
        }
        try {
            VemoCatalog.client();
            check(false, "asking for the client fails too");
        } catch (CatalogUnavailableException e) {
            check(e.missing() == missing, "asking for the client fails with the same cause");
        }
    }

    private static void check(boolean passed, String what) {
        System.out.println((passed ? "ok: " : "FAILED: ") + what);
        if (!passed) {
            System.exit(1);
        }
    }
}
