// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.docs;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import picocli.CommandLine.Model.CommandSpec;
import tarvocat.tool.command.ToolCommandLine;
import tarvocat.tool.core.ExitCode;

/**
 * Writes the man page and the bash completion script; the build runs it, so
 * that both are made from the tool's own help and can never tell another
 * story, and an install runs it for the man page of the prefix it installs to.
 *
 * <pre>java -cp ... tarvocat.tool.docs.Documents MAN_PAGE INSTALL_PREFIX [COMPLETION]</pre>
 */
public final class Documents {
    private Documents() {
    }

    /**
     * Writes the man page, and the completion script when it is named.
     *
     * @param args the man page's file, the install prefix whose files it names, and the
     *     completion script's file
     * @throws IOException when a file cannot be written
     */
    public static void main(String[] args) throws IOException {
        if (args.length != 2 && args.length != 3) {
            System.err.println("usage: Documents MAN_PAGE INSTALL_PREFIX [COMPLETION_SCRIPT]");
            System.exit(ExitCode.USAGE.code());
        }
        CommandSpec tool = ToolCommandLine.model();
        write(Path.of(args[0]), ManPage.render(tool, args[1]));
        if (args.length == 3) {
            write(Path.of(args[2]), Completion.render(tool));
        }
    }

    private static void write(Path file, String text) throws IOException {
        Path folder = file.toAbsolutePath().getParent();
        if (folder != null) {
            Files.createDirectories(folder);
        }
        Files.writeString(file, text, StandardCharsets.UTF_8);
    }
}
