// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.extension.RegisterExtension;
import org.junit.jupiter.api.io.TempDir;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import picocli.CommandLine;
import picocli.CommandLine.Model.CommandSpec;
import tarvocat.testing.FreshCatalog;
import tarvocat.tool.Processes.Finished;
import tarvocat.tool.command.ToolCommand;
import tarvocat.tool.command.ToolCommandLine;
import tarvocat.tool.core.ExitCode;
import tarvocat.tool.core.Version;
import vemo.standin.StandinControl;

/**
 * The man page and the bash completion that the build made from the tool's
 * help: the page renders without a warning and tells what the help tells; the
 * script loads in bash and offers the commands, options and entries there are.
 */
class DocumentsTest {
    private static final Path MAN_PAGE = Processes.BUILD.resolve("share/man/man1/tarvocat-catalog.1");
    private static final Path COMPLETION =
            Processes.BUILD.resolve("share/bash-completion/completions/tarvocat-catalog");

    @RegisterExtension
    final FreshCatalog freshCatalog = new FreshCatalog();

    @TempDir
    Path folder;

    // ---- The man page -------------------------------------------------------------------

    @Test
    void theManPageRendersWithoutAWarning() {
        Finished render = Processes.systemProgram("groff", "-man", "-Tutf8", "-ww", "-z",
                MAN_PAGE.toString()).finish();
        assertEquals(0, render.status(), render.toString());
        assertEquals("", render.err(), render.toString());
    }

    @Test
    void theManPageTellsWhatTheHelpTells() {
        String page = words(rendered());
        CommandSpec tool = ToolCommandLine.model();
        List<String> parts = new ArrayList<>(List.of("tarvocat-catalog - " + ToolCommand.PURPOSE,
                "tarvocat " + Version.VERSION));
        parts.addAll(List.of(tool.usageMessage().description()));
        parts.addAll(List.of(tool.usageMessage().footer()));
        for (CommandLine line : tool.subcommands().values()) {
            CommandSpec command = line.getCommandSpec();
            parts.addAll(List.of(command.usageMessage().description()));
            command.options().stream().filter(option -> !option.usageHelp()).forEach(option -> parts.add(
                    option.longestName() + " " + (option.arity().max() > 0 ? option.paramLabel() + " " : "")
                            + String.join(" ", option.description())));
        }
        for (ExitCode code : ExitCode.values()) {
            parts.add(code.code() + " " + code.meaning());
        }
        ToolCommand.ENVIRONMENT.forEach((variable, meaning) -> parts.add(variable + " " + meaning));
        parts.add("share/java/tarvocat-tool.jar the tool, which runs with");
        parts.add("var/cache/tarvocat-catalog/ the start-up archives");
        assertAll(parts.stream().map(part -> () -> assertTrue(page.contains(words(part)),
                "the man page lacks: " + words(part))));
        assertFalse(page.contains("TARVOCAT_BUILD_DIR"), "the repository's variable is no concern of an install");
        assertFalse(page.contains("%n"), "picocli's line break taken for text");
    }

    static Stream<String> commandNames() {
        return ToolCommandLine.model().subcommands().keySet().stream();
    }

    /** Each command's help, the help command's among them, built the one way, in the tool's words. */
    @ParameterizedTest
    @MethodSource("commandNames")
    void everyCommandsHelpReadsLikeTheRest(String name) {
        String help = ToolCommandLine.model().subcommands().get(name).getUsageMessage(CommandLine.Help.Ansi.OFF);
        assertAll(help,
                () -> assertTrue(Character.isLowerCase(help.charAt(0)), "a header as the others have"),
                () -> assertTrue(help.contains("\nUsage: tarvocat-catalog " + name + " ")),
                () -> assertTrue(help.contains("\n  -h, --help ") && help.contains(" show this help\n")),
                () -> assertTrue(help.endsWith("\nExit codes and the --catalog option: tarvocat-catalog --help\n")),
                () -> assertFalse(help.contains("%n"), "picocli's line break taken for text"));
    }

    /** The page as a reader sees it, in plain UTF-8 text. */
    private static String rendered() {
        Finished render = Processes.systemProgram("groff", "-man", "-Tutf8", "-P-cbou", "-rLL=200n",
                MAN_PAGE.toString()).finish();
        assertEquals(0, render.status(), render.toString());
        return render.out();
    }

    /** A text with its typographic marks back in ASCII and its blanks and line breaks as one blank. */
    private static String words(String text) {
        return text.replaceAll("[\u2010\u2011\u2212]", "-").replaceAll("[\u2018\u2019]", "'")
                .replaceAll("[\u201c\u201d]", "\"").replaceAll("\\s+", " ").strip();
    }

    // ---- The bash completion ----------------------------------------------------------

    @Test
    void theCompletionScriptLoadsInBash() {
        Finished load = Processes.program("bash", "--norc", "-c",
                "source \"$0\" && complete -p tarvocat-catalog", COMPLETION.toString()).finish();
        assertEquals(0, load.status(), load.toString());
        assertEquals("", load.err(), load.toString());
        assertEquals("complete -F _tarvocat_catalog tarvocat-catalog\n", load.out());
    }

    static Stream<Arguments> completions() {
        return Stream.of(
                Arguments.of(List.of(""), List.of("list", "show", "add-node", "remove-node",
                        "change-node", "add-database", "remove-database", "change-database",
                        "export", "apply", "help", "--catalog", "--help", "--version")),
                Arguments.of(List.of("change-"), List.of("change-node", "change-database")),
                Arguments.of(List.of("--catalog", "/x", "ex"), List.of("export")),
                Arguments.of(List.of("list", "--"), List.of("--format", "--json", "--node", "--help")),
                Arguments.of(List.of("list", "--format", ""), List.of("table", "json", "tsv")),
                Arguments.of(List.of("show", "--format", "=", "t"), List.of("table", "tsv")),
                Arguments.of(List.of("help", "remove-"), List.of("remove-node", "remove-database")),
                Arguments.of(List.of("apply", "file.json", "--"),
                        List.of("--dry-run", "--prune", "--format", "--json", "--help")),
                Arguments.of(List.of("apply", "file.json", ""), List.of()),
                Arguments.of(List.of("add-node", ""), List.of()),
                Arguments.of(List.of("add-database", "D", "--comment", ""), List.of()),
                Arguments.of(List.of("remove-database", "--", "--"), List.of()));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("completions")
    void offersTheCommandsAndOptionsOfTheTool(List<String> words, List<String> offered) {
        assertEquals(offered, complete("tarvocat-catalog", words));
    }

    /** Each command with the options a person may give it, as the help promises them. */
    static Stream<Arguments> optionsOfEachCommand() {
        return Stream.of(
                Arguments.of("list", List.of("--format", "--json", "--node")),
                Arguments.of("show", List.of("--database", "--format", "--json")),
                Arguments.of("add-node", List.of("--comment", "--if-missing", "--dry-run", "--format", "--json")),
                Arguments.of("remove-node", List.of("--with-databases", "--dry-run", "--format", "--json")),
                Arguments.of("change-node", List.of("--host", "--service", "--comment",
                        "--dry-run", "--format", "--json")),
                Arguments.of("add-database", List.of("--node", "--path", "--comment",
                        "--if-missing", "--dry-run", "--format", "--json")),
                Arguments.of("remove-database", List.of("--dry-run", "--format", "--json")),
                Arguments.of("change-database", List.of("--name", "--node", "--local", "--path",
                        "--comment", "--dry-run", "--format", "--json")),
                Arguments.of("export", List.of()),
                Arguments.of("apply", List.of("--dry-run", "--prune", "--format", "--json")),
                Arguments.of("help", List.of()));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("optionsOfEachCommand")
    void everyCommandIsOfferedWithEveryOption(String command, List<String> options) {
        List<String> offered = new ArrayList<>(options);
        offered.add("--help");
        assertEquals(offered, complete("tarvocat-catalog", List.of(command, "-")));
    }

    @Test
    void offersTheNodesAndAliasesOfTheCatalogOnTheLine() throws Exception {
        UtilityCollection.catalogTCPIPNode("PROD", null, "h", "1");
        UtilityCollection.catalogTCPIPNode("PRE", null, "h", "1");
        UtilityCollection.catalogDatabase("D", "SALES", "PROD", null, null);
        UtilityCollection.catalogDatabase("D", "LOCAL", null, null, null);
        String launcher = Processes.LAUNCHER.toString();
        String at = freshCatalog.folder().toString();

        assertEquals(List.of("PROD", "PRE"), complete(launcher, List.of("--catalog", at, "show", "PR")));
        assertEquals(List.of("LOCAL", "SALES"),
                complete(launcher, List.of("--catalog", at, "change-database", "")));
        assertEquals(List.of("SALES"),
                complete(launcher, List.of("--catalog", at, "show", "--database", "S")));
    }

    @Test
    void offersTheNamesOfTheCatalogAsTheyAreNeverExpanded() throws Exception {
        StandinControl.layDownNodeEntries(StandinControl.nodeEntry("$HOME", "", "h", "1"),
                StandinControl.nodeEntry("$(exit)", "", "h", "1"),
                StandinControl.nodeEntry("~", "", "h", "1"));
        String launcher = Processes.LAUNCHER.toString();
        String at = freshCatalog.folder().toString();

        assertEquals(List.of("$HOME", "$(exit)", "~"),
                complete(launcher, List.of("--catalog", at, "show", "")));
        assertEquals(List.of("$HOME"), complete(launcher, List.of("--catalog", at, "show", "$H")));
    }

    @Test
    void offersFilesForTheFileOfExportAndApply() throws Exception {
        Files.createFile(folder.resolve("catalog.json"));
        Files.createDirectory(folder.resolve("cats"));
        assertEquals(List.of("catalog.json", "cats"),
                complete("tarvocat-catalog", List.of("apply", "cat"), folder));
        assertEquals(List.of("cats"), complete("tarvocat-catalog", List.of("--catalog", "ca"), folder));
    }

    private static List<String> complete(String program, List<String> words) {
        return complete(program, words, Processes.BUILD);
    }

    /** What the completion offers for the last of the words typed after the program, in a folder. */
    private static List<String> complete(String program, List<String> words, Path in) {
        List<String> line = new ArrayList<>();
        line.add(program);
        line.addAll(words);
        Finished run = Processes.program("bash", "--norc", "-c", String.join("\n",
                        "source \"$0\"",
                        "COMP_WORDS=(\"$@\")",
                        "COMP_CWORD=$(($# - 1))",
                        "_tarvocat_catalog",
                        "printf '%s\\n' \"${COMPREPLY[@]}\""),
                COMPLETION.toString()).arguments(line).environment("JAVA_HOME", Processes.JAVA_HOME)
                .in(in).finish();
        assertEquals(0, run.status(), run.toString());
        assertEquals("", run.err(), run.toString());
        return run.out().lines().filter(word -> !word.isEmpty()).toList();
    }
}
