// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.Locale;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * The catalog cannot be used in this virtual machine: something it needs is
 * missing. Its message names what is missing and how to set it right, and
 * ends with what the loader said, {@code java.library.path} and
 * {@code os.arch}; the cause is the loader's own error.
 *
 * <p>A {@link CatalogException}, so that one catch takes it with every other
 * failure of a call; {@link VemoCatalog#isAvailable()} asks beforehand. Its
 * reason is {@link ReasonCode#NONE}: no call reached the client.
 */
public final class CatalogUnavailableException extends CatalogException {
    private static final long serialVersionUID = 2L;

    static final String LIBRARY_NAME = "tarvocat";

    /** What is missing. */
    public enum Missing {
        /** tarvocat's native library, {@code libtarvocat.so}. */
        LIBRARY,
        /** A module of the Vemo client that the library needs. */
        CLIENT_MODULE,
        /** Native access for the modules that load and bind the library (module path, deny mode). */
        NATIVE_ACCESS,
        /** The host classes, {@code UtilityCollection} and {@code HostConnectionException}. */
        HOST_CLASSES,
        /** Something else: the loader's text tells what. */
        OTHER
    }

    private static final Pattern MISSING_MODULE =
            Pattern.compile("(lib[^\\s:/]+\\.so[^\\s:]*): cannot open shared object file");

    /** What is missing. */
    private final Missing missing;
    /** What is missing and the fix, without the loader's circumstances. */
    private final String problem;

    private CatalogUnavailableException(Missing missing, String problem, Throwable cause) {
        this(missing, problem, problem + ". " + circumstances(cause), cause);
    }

    /**
     * What is missing.
     *
     * @return the missing part
     */
    public Missing missing() {
        return missing;
    }

    /**
     * The same failure, found again: a new exception with this one, the first,
     * as its cause, so that each caller gets a stack trace and suppressed
     * exceptions of its own.
     */
    CatalogUnavailableException again() {
        return new CatalogUnavailableException(missing, problem, getMessage(), this);
    }

    private CatalogUnavailableException(Missing missing, String problem, String message, Throwable cause) {
        super(message, cause, ReasonCode.NONE, ReasonCode.NONE.code(), null);
        this.missing = missing;
        this.problem = problem;
    }

    /** The library could not be loaded or bound: the loader's error says why. */
    static CatalogUnavailableException fromLoader(UnsatisfiedLinkError error) {
        return fromLoaderText(String.valueOf(error.getMessage()), error);
    }

    static CatalogUnavailableException fromLoaderText(String text, Throwable cause) {
        if (text.contains("Illegal native access")) {
            return nativeAccess(cause, NativeLibrary.modulesNeedingNativeAccess());
        }
        if (text.contains("no " + LIBRARY_NAME + " in java.library.path")) {
            return new CatalogUnavailableException(Missing.LIBRARY,
                    "tarvocat's native library libtarvocat.so is in no folder of java.library.path:"
                    + " install the package libtarvocat-jni, or name the folder that holds libtarvocat.so"
                    + " with -Djava.library.path=FOLDER", cause);
        }
        Matcher module = MISSING_MODULE.matcher(text);
        if (module.find() && !module.group(1).startsWith("lib" + LIBRARY_NAME + ".so")) {
            String name = module.group(1);
            if (name.startsWith("libvemo")) {
                return new CatalogUnavailableException(Missing.CLIENT_MODULE,
                        "The Vemo client's module " + name + ", which libtarvocat.so needs, is not where the"
                        + " loader looks: make the folder that holds it known to the loader (a file in"
                        + " /etc/ld.so.conf.d/ and ldconfig, or LD_LIBRARY_PATH), the client's library folder"
                        + " on a machine with the Vemo client, PREFIX/lib for a stand-in installed with"
                        + " cmake --install --prefix PREFIX; on a machine with neither, install the package"
                        + " tarvocat-standin",
                        cause);
            }
            return new CatalogUnavailableException(Missing.OTHER,
                    "The library " + name + ", which libtarvocat.so needs, is missing: install the package"
                    + " that holds it (libtarvocat-jni depends on the C and C++ run-time libraries)", cause);
        }
        if (text.contains("wrong ELF class") || text.contains("ELF file's")) {
            return new CatalogUnavailableException(Missing.OTHER,
                    "libtarvocat.so is built for another architecture than this virtual machine's: install"
                    + " the package libtarvocat-jni of the architecture " + System.getProperty("os.arch"), cause);
        }
        if (text.toLowerCase(Locale.ROOT).contains("version `glibc_")) {
            return new CatalogUnavailableException(Missing.OTHER,
                    "libtarvocat.so needs a newer GNU C library than this system's: the packages are built"
                    + " for Debian's C library", cause);
        }
        return new CatalogUnavailableException(Missing.OTHER, "libtarvocat.so could not be loaded", cause);
    }

    /** A native method the library does not implement, found at its first call. */
    static CatalogUnavailableException unboundMethod(UnsatisfiedLinkError error) {
        if (!String.valueOf(error.getMessage()).contains("'")) {
            return fromLoader(error);
        }
        return new CatalogUnavailableException(Missing.LIBRARY,
                "The libtarvocat.so that was loaded does not implement a method of UtilityCollection:"
                + " install libtarvocat-jni of the same version as the host classes", error);
    }

    /** The virtual machine refused native access to the module that loads or binds the library. */
    static CatalogUnavailableException nativeAccess(Throwable refusal, String modules) {
        return new CatalogUnavailableException(Missing.NATIVE_ACCESS,
                "Native access is not enabled for " + modules + ": give the virtual machine"
                + " --enable-native-access=" + modules + " (on the class path ALL-UNNAMED; an executable jar"
                + " may carry the manifest attribute Enable-Native-Access: ALL-UNNAMED)", refusal);
    }

    /** The host classes are not on the class path. */
    static CatalogUnavailableException hostClassesMissing(LinkageError error) {
        return new CatalogUnavailableException(Missing.HOST_CLASSES,
                "The host classes com.orlix.tavrik.hostconnection.UtilityCollection and"
                + " HostConnectionException are not on the class path: add /usr/share/java/tarvocat-host.jar"
                + " (the package libtarvocat-host-java), or run inside the host application that has them",
                error);
    }

    /**
     * UtilityCollection's initializer failed, in this probe or before it: a class whose initializer
     * failed stays unusable in this virtual machine.
     */
    static CatalogUnavailableException hostClassBroken(Throwable error) {
        CatalogUnavailableException first = fromLoaderText(loaderText(error), error);
        return new CatalogUnavailableException(first.missing,
                first.problem + "; UtilityCollection's own initializer failed, so the class stays unusable"
                + " in this virtual machine: start it again after the fix", error);
    }

    // The loader's text, also from the NoClassDefFoundError that a failed initializer leaves, whose
    // cause (JDK 17 and later) names the first error.
    private static String loaderText(Throwable error) {
        StringBuilder text = new StringBuilder();
        for (Throwable link = error; link != null; link = link.getCause()) {
            if (text.length() > 0) {
                text.append(" <- ");
            }
            text.append(link.getMessage());
        }
        return text.toString();
    }

    private static String circumstances(Throwable cause) {
        return "The loader said: " + loaderText(cause) + "; java.library.path="
                + System.getProperty("java.library.path") + "; os.arch=" + System.getProperty("os.arch");
    }
}
