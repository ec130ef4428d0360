// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.bench.hardening;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.function.IntToLongFunction;
import vemo.standin.StandinControl;

/**
 * The cost of a maintenance call through tarvocat beside the same stand-in
 * operation called directly from C++, in the same virtual machine, rounds of
 * the two taking turns. The difference is the frame's own cost: the JNI
 * transition, the client context begun and ended, the strings converted and
 * released and, for a refused call, the client's message fetched and the
 * exception made. Two operations: a catalogDatabase the client refuses by its
 * rules (no file is touched, so the frame's share shows most), and a
 * catalogDatabase followed by the unCatalogDatabase of the same alias (each a
 * locked, flushed rewrite of the directory file).
 *
 * <p>Usage: CallOverheadBenchmark [catalog folder].
 */
public final class CallOverheadBenchmark {
    private static final int ROUNDS = 15;

    /** One operation timed both ways, per call of the loop. */
    record Operation(String label, int callsPerRound, IntToLongFunction throughTarvocat,
            IntToLongFunction direct) {}

    public static void main(String[] args) throws Exception {
        Path folder = args.length > 0 ? Path.of(args[0]) : Files.createTempDirectory("tarvocat-bench");
        Files.createDirectories(folder);
        StandinControl.reset();
        StandinControl.setCatalogFolder(folder.toString());

        Operation[] operations = {
            new Operation("catalogDatabase refused by the client", 20_000,
                    CallOverheadBenchmark::refusedThroughTarvocat, DirectCalls::catalogRefused),
            new Operation("catalogDatabase + unCatalogDatabase", 200,
                    CallOverheadBenchmark::pairsThroughTarvocat, DirectCalls::catalogAndUncatalog),
        };
        System.out.printf("call overhead: a maintenance call through tarvocat beside the same stand-in"
                + " operation called from C++, %s, median of %d rounds%n",
                System.getProperty("java.vm.name") + " " + System.getProperty("java.version"), ROUNDS);
        System.out.printf("%-40s %16s %16s %16s%n", "operation", "through tarvocat", "direct (C++)",
                "frame's own cost");
        for (Operation operation : operations) {
            measure(operation);
        }
    }

    private static void measure(Operation operation) {
        int calls = operation.callsPerRound();
        operation.throughTarvocat().applyAsLong(calls);  // warm up both ways
        operation.direct().applyAsLong(calls);
        double[] tarvocat = new double[ROUNDS];
        double[] direct = new double[ROUNDS];
        for (int round = 0; round < ROUNDS; round++) {
            tarvocat[round] = operation.throughTarvocat().applyAsLong(calls) / (double) calls;
            direct[round] = operation.direct().applyAsLong(calls) / (double) calls;
        }
        double through = Figures.median(tarvocat);
        double straight = Figures.median(direct);
        System.out.printf("%-40s %13.2f µs %13.2f µs %13.2f µs (%+.0f %%)%n", operation.label(),
                through / 1000, straight / 1000, (through - straight) / 1000,
                100 * (through - straight) / straight);
    }

    private static long refusedThroughTarvocat(int calls) {
        long start = System.nanoTime();
        for (int i = 0; i < calls; i++) {
            try {
                UtilityCollection.catalogDatabase("1BAD", "BENCHA", null, null, null);
                throw new AssertionError("the client accepted the database name 1BAD");
            } catch (HostConnectionException expected) {
                // the refusal is the operation
            }
        }
        return System.nanoTime() - start;
    }

    private static long pairsThroughTarvocat(int pairs) {
        long start = System.nanoTime();
        try {
            for (int i = 0; i < pairs; i++) {
                UtilityCollection.catalogDatabase("BENCHDB", "BENCHA", null, null, null);
                UtilityCollection.unCatalogDatabase("BENCHA");
            }
        } catch (HostConnectionException e) {
            throw new AssertionError(e);
        }
        return System.nanoTime() - start;
    }
}
