// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotSame;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Path;
import java.util.Optional;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * What the probe makes of the loader's errors: each kind of text names its
 * missing part and its fix, and keeps the loader's text, java.library.path and
 * os.arch. (The real load failures run in run-probe-again.sh.)
 */
class UnavailabilityTest {
    static Stream<Arguments> loaderTexts() {
        return Stream.of(
                Arguments.of("no tarvocat in java.library.path: /opt/x", CatalogUnavailableException.Missing.LIBRARY,
                        "install the package libtarvocat-jni"),
                Arguments.of("/opt/x/libtarvocat.so: libvemonode.so: cannot open shared object file: No such file"
                        + " or directory", CatalogUnavailableException.Missing.CLIENT_MODULE,
                        "module libvemonode.so, which libtarvocat.so needs"),
                Arguments.of("/opt/x/libtarvocat.so: libvemoclient.so: cannot open shared object file: No such"
                        + " file or directory", CatalogUnavailableException.Missing.CLIENT_MODULE,
                        "PREFIX/lib for a stand-in installed with cmake --install --prefix PREFIX"),
                Arguments.of("/opt/x/libtarvocat.so: libstdc++.so.6: cannot open shared object file: No such file"
                        + " or directory", CatalogUnavailableException.Missing.OTHER,
                        "The library libstdc++.so.6, which libtarvocat.so needs, is missing"),
                Arguments.of("/opt/x/libtarvocat.so: wrong ELF class: ELFCLASS32",
                        CatalogUnavailableException.Missing.OTHER, "built for another architecture"),
                Arguments.of("/opt/x/libtarvocat.so: /lib/libc.so.6: version `GLIBC_2.99' not found",
                        CatalogUnavailableException.Missing.OTHER, "needs a newer GNU C library"),
                Arguments.of("Illegal native access from module tarvocat.catalog",
                        CatalogUnavailableException.Missing.NATIVE_ACCESS, "--enable-native-access=ALL-UNNAMED"),
                Arguments.of("/opt/x/libtarvocat.so: undefined symbol: something",
                        CatalogUnavailableException.Missing.OTHER, "libtarvocat.so could not be loaded"));
    }

    @ParameterizedTest(name = "{1}: {0}")
    @MethodSource("loaderTexts")
    void eachLoaderTextNamesWhatIsMissingAndTheFix(String text, CatalogUnavailableException.Missing missing,
            String fix) {
        CatalogUnavailableException cause = CatalogUnavailableException.fromLoader(new UnsatisfiedLinkError(text));
        assertCircumstances(cause, missing, fix, text);
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("callTimeErrors")
    void anUnsatisfiedLinkErrorOfACallIsTheSameUnavailability(String text, String fix) {
        CatalogUnavailableException cause = CatalogUnavailableException.unboundMethod(new UnsatisfiedLinkError(text));
        assertCircumstances(cause, CatalogUnavailableException.Missing.LIBRARY, fix, text);
    }

    static Stream<Arguments> callTimeErrors() {
        return Stream.of(
                Arguments.of("'java.util.List com.orlix.tavrik.hostconnection.UtilityCollection.getCatalog()'",
                        "does not implement a method of UtilityCollection"),
                Arguments.of("no tarvocat in java.library.path: /opt/x", "install the package libtarvocat-jni"));
    }

    private static void assertCircumstances(CatalogUnavailableException cause,
            CatalogUnavailableException.Missing missing, String fix, String text) {
        String message = cause.getMessage();
        assertAll(
                () -> assertEquals(missing, cause.missing()),
                () -> assertTrue(message.contains(fix), message),
                () -> assertTrue(message.contains("The loader said: " + text + ";"), message),
                () -> assertTrue(message.contains("; java.library.path=" + System.getProperty("java.library.path")),
                        message),
                () -> assertTrue(message.endsWith("; os.arch=" + System.getProperty("os.arch")), message),
                () -> assertTrue(cause.getCause() instanceof UnsatisfiedLinkError, String.valueOf(cause.getCause())));
    }

    @Test
    void aFailureThatLastsIsGivenAsANewExceptionEachTimeWithTheFirstInside() throws Exception {
        // The library is loaded for this class path's host classes; host classes of a loader of their
        // own then fail to load it in their initializer, which leaves them unusable for good.
        VemoCatalog.ensureAvailable();
        try (URLClassLoader hostLoader = new URLClassLoader(new URL[] {jar("tarvocat-host")},
                ClassLoader.getPlatformClassLoader());
                URLClassLoader apiLoader = new URLClassLoader(new URL[] {jar("tarvocat-catalog-api")}, hostLoader)) {
            Method cause = apiLoader.loadClass(VemoCatalog.class.getName()).getMethod("unavailabilityCause");
            Throwable first = (Throwable) ((Optional<?>) cause.invoke(null)).orElseThrow();
            Throwable second = (Throwable) ((Optional<?>) cause.invoke(null)).orElseThrow();
            assertAll(
                    () -> assertNotSame(first, second),
                    () -> assertSame(first.getCause(), second.getCause(), "the kept failure is inside each"),
                    () -> assertEquals(first.getMessage(), second.getMessage()),
                    () -> assertTrue(first.getMessage().contains("stays unusable"), first.getMessage()));
        }
    }

    private static URL jar(String name) throws Exception {
        for (String entry : System.getProperty("java.class.path").split(":")) {
            if (Path.of(entry).getFileName().toString().startsWith(name)) {
                return Path.of(entry).toUri().toURL();
            }
        }
        throw new IllegalStateException(name + " is not on the class path");
    }
}
