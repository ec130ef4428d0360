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
 * that both are made from the tool's own help and can never tell another story.
 *
 * <pre>java -cp ... tarvocat.tool.docs.Documents MAN_PAGE COMPLETION INSTALL_PREFIX</pre>
 */
public final class Documents {
    private Documents() {
    }

    /**
     * Writes the two files.
     *
     * @param args the man page's file, the completion script's file, and the install prefix
     *     whose files the man page names
     * @throws IOException when a file cannot be written
     */
    public static void main(String[] args) throws IOException {
        if (args.length != 3) {
            System.err.println("usage: Documents MAN_PAGE COMPLETION_SCRIPT INSTALL_PREFIX");
            System.exit(ExitCode.USAGE.code());
        }
        CommandSpec tool = ToolCommandLine.model();
        write(Path.of(args[0]), ManPage.render(tool, args[2]));
        write(Path.of(args[1]), Completion.render(tool));
    }

    private static void write(Path file, String text) throws IOException {
        Path folder = file.toAbsolutePath().getParent();
        if (folder != null) {
            Files.createDirectories(folder);
        }
        Files.writeString(file, text, StandardCharsets.UTF_8);
    }
}
