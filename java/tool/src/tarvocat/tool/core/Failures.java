// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.core;

import java.util.Optional;
import tarvocat.catalog.CatalogException;
import tarvocat.catalog.CatalogUnavailableException;
import tarvocat.catalog.PlanFailure;
import tarvocat.catalog.ReasonCode;
import tarvocat.catalog.TextLimit;
import tarvocat.catalog.TextTooLongException;

/**
 * How a failure is told in one line, and which exit code it gives: the
 * catalog API's exceptions mapped at the tool's boundary, by their type and
 * reason, never by their text.
 */
public final class Failures {
    /** The folder of the client's modules in the launcher's install prefix, which the loader may not know. */
    private static final String CLIENT_MODULES_PROPERTY = "tarvocat.launcher.clientModules";

    private Failures() {
    }

    /**
     * The exit code of a failure.
     *
     * @param failure what failed
     * @return the client's failure for a {@link CatalogException}, an argument error for a value
     *     refused, that of its cause for a plan, and "cannot run" for a catalog that cannot be
     *     used and anything else
     */
    public static ExitCode exitCode(Throwable failure) {
        if (failure instanceof ToolFailure tool) {
            return tool.exitCode();
        }
        if (failure instanceof PlanFailure plan) {
            return exitCode(plan.failure());
        }
        if (failure instanceof CatalogUnavailableException) {
            return ExitCode.CANNOT_RUN;
        }
        if (failure instanceof CatalogException) {
            return ExitCode.CLIENT;
        }
        return failure instanceof IllegalArgumentException ? ExitCode.ARGUMENT : ExitCode.CANNOT_RUN;
    }

    /**
     * A failure in one line: the catalog API's message for a failure of the
     * client or of the installation, the tool's words for a value refused, the
     * kind and message of anything else.
     *
     * @param failure what failed
     * @return the line, its texts not yet made printable
     */
    public static String describe(Throwable failure) {
        if (failure instanceof TextTooLongException tooLong) {
            return "argument error: " + overLimit(tooLong);
        }
        if (failure instanceof IllegalArgumentException) {
            return "argument error: " + message(failure);
        }
        if (failure instanceof CatalogUnavailableException unavailable
                && unavailable.missing() == CatalogUnavailableException.Missing.CLIENT_MODULE) {
            return Optional.ofNullable(System.getProperty(CLIENT_MODULES_PROPERTY))
                    .map(folder -> modulesUnknown(unavailable, folder))
                    .orElseGet(() -> message(failure));
        }
        if (failure instanceof CatalogException || failure instanceof ToolFailure) {
            return message(failure);
        }
        return failure.getClass().getSimpleName() + ": " + message(failure);
    }

    /**
     * A text over its limit, in the tool's words: which limit, the length and the limit in bytes.
     *
     * @param tooLong the refusal
     * @return "a node's name may have at most 8 bytes, and this one has 9"
     */
    public static String overLimit(TextTooLongException tooLong) {
        TextLimit limit = tooLong.limit();
        boolean firstWord = limit == TextLimit.COMMENT || limit == TextLimit.NODE_NAME_TO_UNCATALOG;
        return "a node's " + limit.field().label() + " may have at most " + limit.limit() + " bytes"
                + (firstWord ? " before its first blank" : "") + ", and this one has " + tooLong.length();
    }

    /**
     * The client's modules are installed in the launcher's prefix, where the
     * loader does not look: the API's advice names PREFIX and the stand-in's
     * package, and the launcher knows the folder.
     */
    private static String modulesUnknown(CatalogUnavailableException unavailable, String folder) {
        return "the Vemo client's modules, which libtarvocat.so needs, are in " + folder + ", where the loader"
                + " does not look: make that folder known to the loader, for one run with LD_LIBRARY_PATH=" + folder
                + ", for good with a file in /etc/ld.so.conf.d/ that names it and ldconfig (the loader said: "
                + message(unavailable.getCause()) + ")";
    }

    /**
     * The reason code of a failure of the client, for a program.
     *
     * @param failure what failed
     * @return the code the library gave; empty for a failure of another kind
     */
    public static Optional<Integer> reasonCode(Throwable failure) {
        Throwable cause = failure instanceof ToolFailure && failure.getCause() != null ? failure.getCause() : failure;
        cause = cause instanceof PlanFailure plan ? plan.failure() : cause;
        return cause instanceof CatalogException client && client.reason() != ReasonCode.NONE
                ? Optional.of(client.rawReasonCode()) : Optional.empty();
    }

    private static String message(Throwable failure) {
        String message = failure.getMessage();
        return message == null || message.isEmpty() ? "(no message)" : message;
    }
}
