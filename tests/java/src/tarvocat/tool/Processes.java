// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool;

import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.CompletableFuture;

/**
 * Every process that the tool's tests start (the launcher, vemocat, bash,
 * groff) starts here, so that one place decides how a program is run.
 *
 * <p>A virtual machine encodes the arguments and the environment of a process
 * it starts by its own locale, which under "C" cannot write a byte outside
 * ASCII. So the command line, environment included, goes to a small bash as a
 * file of NUL-separated byte strings, and bash runs it through env(1): every
 * byte arrives as the test gave it.
 */
final class Processes {
    /** The launcher of the build tree. */
    static final Path LAUNCHER = Path.of(System.getProperty("tarvocat.test.bindir"),
            "tarvocat-catalog");
    /** The stand-in client's own tool. */
    static final Path VEMOCAT = Path.of(System.getProperty("tarvocat.test.bindir"), "vemocat");
    /** The build tree (the programs' folder may be a cross build's wrappers, elsewhere). */
    static final Path BUILD = Path.of(System.getProperty("tarvocat.test.libdir")).getParent();
    /**
     * The JDK of this test run, which the launcher is given: as a process can
     * start it (in a cross build, through its emulator).
     */
    static final String JAVA_HOME = System.getProperty("tarvocat.test.javahome");

    private static final List<String> SANITIZER_VARIABLES =
            List.of("LD_PRELOAD", "ASAN_OPTIONS", "UBSAN_OPTIONS");
    private static final String RUN_ARGUMENT_FILE =
            "mapfile -d '' -t command < \"$0\" && exec \"${command[@]}\"";

    /** How a process ended, and what it wrote. */
    record Finished(int status, byte[] outBytes, byte[] errBytes) {
        String out() {
            return new String(outBytes, StandardCharsets.UTF_8);
        }

        String err() {
            return new String(errBytes, StandardCharsets.UTF_8);
        }

        @Override
        public String toString() {
            return "exit " + status + "\n--- stdout\n" + out() + "--- stderr\n" + err();
        }
    }

    /** A process to start: its command line, environment, input and output. */
    static final class Run {
        private final List<byte[]> command = new ArrayList<>();
        private final Map<String, byte[]> setVariables = new LinkedHashMap<>();
        private final List<String> unsetVariables = new ArrayList<>();
        private boolean emptyEnvironment;
        private byte[] input = new byte[0];
        private Path outputFile;
        private Path directory;

        private Run(String program) {
            command.add(utf8(program));
        }

        Run arguments(String... arguments) {
            for (String argument : arguments) {
                command.add(utf8(argument));
            }
            return this;
        }

        Run arguments(List<String> arguments) {
            return arguments(arguments.toArray(String[]::new));
        }

        /** An argument given as bytes, for bytes that are no UTF-8. */
        Run argument(byte[] bytes) {
            command.add(bytes.clone());
            return this;
        }

        /** Sets a variable; null unsets it. */
        Run environment(String name, String value) {
            unsetVariables.remove(name);
            setVariables.remove(name);
            if (value == null) {
                unsetVariables.add(name);
            } else {
                setVariables.put(name, utf8(value));
            }
            return this;
        }

        /**
         * Starts from an empty environment instead of this process's own, but
         * for the sanitizer's settings of a sanitizer build, without which no
         * program could load its instrumented libraries.
         */
        Run emptyEnvironment() {
            emptyEnvironment = true;
            for (String name : SANITIZER_VARIABLES) {
                String value = System.getenv(name);
                if (value != null && !setVariables.containsKey(name)
                        && !unsetVariables.contains(name)) {
                    setVariables.put(name, utf8(value));
                }
            }
            return this;
        }

        Run input(String text) {
            input = utf8(text);
            return this;
        }

        /** Sends standard output to a file (such as /dev/full) instead of reading it. */
        Run outputTo(Path file) {
            outputFile = file;
            return this;
        }

        Run in(Path folder) {
            directory = folder;
            return this;
        }

        /**
         * Starts the process and gives it at once, for a test that stops or
         * kills it; its output is thrown away and its command file removed by
         * the process itself once read.
         */
        Process startAlone() {
            try {
                Path commandFile = Files.createTempFile("tarvocat-command", ".nul");
                Files.write(commandFile, commandLine());
                ProcessBuilder builder = new ProcessBuilder("/bin/bash", "-c",
                        RUN_ARGUMENT_FILE.replace(" && exec", " && rm -f \"$0\" && exec"),
                        commandFile.toString())
                        .redirectOutput(ProcessBuilder.Redirect.DISCARD)
                        .redirectError(ProcessBuilder.Redirect.DISCARD);
                if (directory != null) {
                    builder.directory(directory.toFile());
                }
                Process process = builder.start();
                process.getOutputStream().close();
                return process;
            } catch (IOException e) {
                throw new UncheckedIOException(e);
            }
        }

        Finished finish() {
            try {
                return start();
            } catch (IOException e) {
                throw new UncheckedIOException(e);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                throw new IllegalStateException(e);
            }
        }

        private Finished start() throws IOException, InterruptedException {
            Path commandFile = Files.createTempFile("tarvocat-command", ".nul");
            try {
                Files.write(commandFile, commandLine());
                ProcessBuilder builder = new ProcessBuilder("/bin/bash", "-c", RUN_ARGUMENT_FILE,
                        commandFile.toString());
                if (directory != null) {
                    builder.directory(directory.toFile());
                }
                if (outputFile != null) {
                    builder.redirectOutput(new File(outputFile.toString()));
                }
                Process process = builder.start();
                // Standard error on a thread of its own, standard output here,
                // standard input on a third: a process that fills one pipe while
                // nobody reads it waits for ever (a shared pool may not give
                // every reader a thread of its own).
                CompletableFuture<byte[]> err = readOnThreadOfItsOwn(process.getErrorStream());
                Thread writer = new Thread(() -> writeAll(process, input), "stdin of a test process");
                writer.start();
                byte[] out = outputFile != null ? new byte[0] : readAll(process.getInputStream());
                writer.join();
                return new Finished(process.waitFor(), out, err.join());
            } finally {
                Files.delete(commandFile);
            }
        }

        /** env [-i] [-u NAME]... [NAME=VALUE]... COMMAND..., each ended by a NUL. */
        private byte[] commandLine() {
            List<byte[]> words = new ArrayList<>();
            words.add(utf8("/usr/bin/env"));
            if (emptyEnvironment) {
                words.add(utf8("-i"));
            }
            for (String name : unsetVariables) {
                words.add(utf8("-u"));
                words.add(utf8(name));
            }
            setVariables.forEach((name, value) -> {
                ByteArrayOutputStream assignment = new ByteArrayOutputStream();
                assignment.writeBytes(utf8(name + "="));
                assignment.writeBytes(value);
                words.add(assignment.toByteArray());
            });
            words.addAll(command);
            ByteArrayOutputStream line = new ByteArrayOutputStream();
            for (byte[] word : words) {
                line.writeBytes(word);
                line.write(0);
            }
            return line.toByteArray();
        }
    }

    private Processes() {
    }

    /** A program with its arguments. */
    static Run program(String program, String... arguments) {
        return new Run(program).arguments(arguments);
    }

    /**
     * A program of the system (groff, jq, python3) that loads nothing of the
     * build: it runs without the sanitizer runtime that a sanitizer build
     * preloads into the virtual machines of its tests, which is no concern of
     * such a program and finds faults of its own there.
     */
    static Run systemProgram(String program, String... arguments) {
        return program(program, arguments).environment("LD_PRELOAD", null);
    }

    /** The launcher of the build tree with its arguments, on the JDK of this run. */
    static Run launcher(String... arguments) {
        assertTrue(Files.isExecutable(LAUNCHER), LAUNCHER + " is not built");
        return program(LAUNCHER.toString(), arguments).environment("JAVA_HOME", JAVA_HOME);
    }

    /** vemocat of the build tree on a catalog folder, with its arguments. */
    static Run vemocat(Path catalog, String... arguments) {
        return program(VEMOCAT.toString(), "--catalog-dir", catalog.toString())
                .arguments(arguments);
    }

    private static CompletableFuture<byte[]> readOnThreadOfItsOwn(InputStream stream) {
        CompletableFuture<byte[]> bytes = new CompletableFuture<>();
        Thread reader = new Thread(() -> {
            try {
                bytes.complete(readAll(stream));
            } catch (RuntimeException e) {
                bytes.completeExceptionally(e);
            }
        }, "stderr of a test process");
        reader.start();
        return bytes;
    }

    private static byte[] readAll(InputStream stream) {
        try (stream) {
            return stream.readAllBytes();
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    /** Writes the input and closes it; a process that does not read it may end first. */
    private static void writeAll(Process process, byte[] input) {
        try (OutputStream stdin = process.getOutputStream()) {
            stdin.write(input);
        } catch (IOException e) {
            // The process ended without reading all of its input: its exit tells the test.
        }
    }

    private static byte[] utf8(String text) {
        return text.getBytes(StandardCharsets.UTF_8);
    }
}
