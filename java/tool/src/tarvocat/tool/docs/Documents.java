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
 * <pre>java -cp tarvocat-tool.jar tarvocat.tool.Documents MAN_PAGE COMPLETION</pre>
 */
public final class Documents {
    private Documents() {
    }

    public static void main(String[] args) throws IOException {
        if (args.length != 2) {
            System.err.println("usage: Documents MAN_PAGE COMPLETION_SCRIPT");
            System.exit(ExitCode.USAGE.code());
        }
        CommandSpec tool = ToolCommandLine.model();
        write(Path.of(args[0]), ManPage.render(tool));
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
