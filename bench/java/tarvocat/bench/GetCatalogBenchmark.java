package tarvocat.bench;

import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.function.LongSupplier;
import vemo.standin.StandinControl;

/**
 * Times getCatalog against the stand-in client for catalogs of growing size,
 * beside its floor (the same JNI calls made from texts in memory) and a
 * pure-Java build of the same collections, all in this one virtual machine.
 * Prints, per size, the time per entry (a node or a database) of each (the
 * median of the repetitions), their ratios (the median of the ratios of calls
 * made one after the other) and where getCatalog's time goes; then whether the targets are met:
 * getCatalog at most 1.05 times the floor from 1,100 entries on (below, the
 * client's fixed cost of a scan outweighs the entries), and its time per
 * entry at 110,000 entries at most 1.5 times that at 11,000.
 *
 * <p>Usage: GetCatalogBenchmark [catalog folder]. It reports the figures and
 * whether each target is met, naming the sizes that miss the floor target; a
 * missed target is a finding to read, not a failure of the run.
 */
public final class GetCatalogBenchmark {
    private static final double FLOOR_TARGET = 1.05;
    private static final int FLOOR_TARGET_FROM = 1_100;
    private static final double GROWTH_TARGET = 1.5;

    /** One catalog shape: nodes, and databases spread over them (or all on the first). */
    record Size(String label, int nodes, int databases, boolean allOnOneNode) {
        int entries() {
            return nodes + databases;
        }
    }

    private static final Size[] SIZES = {  // SMALL and LARGE below point into it
        new Size("1 node", 1, 0, false),
        new Size("100 / 1,000", 100, 1_000, false),
        new Size("1,000 / 10,000", 1_000, 10_000, false),
        new Size("5,000 / 50,000", 5_000, 50_000, false),
        new Size("10,000 / 100,000", 10_000, 100_000, false),
        new Size("1 node / 10,000", 1, 10_000, true),
    };

    /** The texts of one node or database, as laid down. */
    record Texts(String name, String second, String third, String comment) {}

    public static void main(String[] args) throws Exception {
        String only = System.getProperty("bench.only");  // a label's start, to run one size
        Path folder = args.length > 0 ? Path.of(args[0]) : Files.createTempDirectory("tarvocat-bench");
        Files.createDirectories(folder);
        StandinControl.reset();
        StandinControl.setCatalogFolder(folder.toString());

        System.out.printf("getCatalog against the stand-in client, %s, %d processors%n",
                System.getProperty("java.vm.name") + " " + System.getProperty("java.version"),
                Runtime.getRuntime().availableProcessors());
        System.out.println("time per entry (a node or a database): median of the repetitions;"
                + " ratios: median of the ratios of successive calls");
        System.out.println("shares of getCatalog: the client's scans, the snapshot, the export, freeing the"
                + " snapshot, the rest (context, call)");
        System.out.printf("%-18s %8s %5s | %11s %11s %11s | %9s %10s | %6s %8s %7s %6s %6s%n",
                "nodes / databases", "entries", "reps", "getCatalog", "floor", "pure Java",
                "get/floor", "floor/Java", "scans", "snapshot", "export", "free", "rest");
        List<String> overFloor = new ArrayList<>();
        Path[] folders = new Path[SIZES.length];
        for (int i = 0; i < SIZES.length; i++) {
            if (only != null && !SIZES[i].label().startsWith(only)) {
                continue;
            }
            folders[i] = folder.resolve("size" + i);
            Files.createDirectories(folders[i]);
            StandinControl.setCatalogFolder(folders[i].toString());
            Row row = measure(SIZES[i]);
            System.out.println(row.format());
            System.out.println(row.figures());
            if (SIZES[i].entries() >= FLOOR_TARGET_FROM && row.floorRatio > FLOOR_TARGET) {
                overFloor.add(SIZES[i].label());
            }
        }
        System.out.printf("target getCatalog <= %.2f x floor from %,d entries: %s%n", FLOOR_TARGET, FLOOR_TARGET_FROM,
                overFloor.isEmpty() ? "met" : "NOT MET at " + String.join(", ", overFloor));
        if (folders[SMALL] != null && folders[LARGE] != null) {
            double growth = growth(folders[SMALL], folders[LARGE]);
            System.out.printf("target per entry at 110,000 <= %.1f x at 11,000: %.3f"
                    + " (median of successive calls on each), %s%n", GROWTH_TARGET, growth,
                    growth <= GROWTH_TARGET ? "met" : "NOT MET");
        }
        StandinControl.reset();
    }

    /** The sizes the growth target compares. */
    private static final int SMALL = 2;
    private static final int LARGE = 4;

    /**
     * getCatalog's time per entry on the large catalog over that on the small
     * one, the two read one after the other from their folders.
     */
    private static double growth(Path small, Path large) throws Exception {
        int pairs = 9;
        long[] smallTimes = new long[pairs];
        long[] largeTimes = new long[pairs];
        for (int r = -2; r < pairs; r++) {  // two rounds to warm up
            StandinControl.setCatalogFolder(small.toString());
            System.gc();
            long smallTime = timed(UtilityCollection::getCatalog).getAsLong();
            StandinControl.setCatalogFolder(large.toString());
            System.gc();
            long largeTime = timed(UtilityCollection::getCatalog).getAsLong();
            if (r >= 0) {
                smallTimes[r] = smallTime * SIZES[LARGE].entries();
                largeTimes[r] = largeTime * SIZES[SMALL].entries();
            }
        }
        return medianRatio(largeTimes, smallTimes);
    }

    /** Per-entry times in nanoseconds, and the shares of getCatalog's time. */
    record Row(Size size, int reps, double getCatalog, double floor, double pureJava, double scans,
            double snapshot, double export, double free, double floorRatio, double javaRatio) {
        /**
         * The row for run-getcatalog.sh, which gathers the runs: "figures", the
         * entries, get/floor, and per call in nanoseconds getCatalog, the
         * floor and the client's scans.
         */
        String figures() {
            return String.format("figures %d %.4f %.0f %.0f %.0f", size.entries(), floorRatio,
                    getCatalog * size.entries(), floor * size.entries(), scans * size.entries());
        }

        String format() {
            double scanShare = scans / getCatalog;
            double snapshotShare = (snapshot - scans) / getCatalog;
            double exportShare = export / getCatalog;
            double freeShare = free / getCatalog;
            double rest = 1 - scanShare - snapshotShare - exportShare - freeShare;
            return String.format("%-18s %8d %5d | %8.0f ns %8.0f ns %8.0f ns | %9.3f %10.1f | %5.1f%% %7.1f%% %6.1f%% %5.1f%% %5.1f%%",
                    size.label(), size.entries(), reps, getCatalog, floor, pureJava,
                    floorRatio, javaRatio, 100 * scanShare, 100 * snapshotShare,
                    100 * exportShare, 100 * freeShare, 100 * rest);
        }
    }

    private static Row measure(Size size) throws Exception {
        List<Texts> nodes = new ArrayList<>();
        List<List<Texts>> databases = new ArrayList<>();
        layDown(size, nodes, databases);
        int expectedMaps = nodes.size() + 1;
        check(UtilityCollection.getCatalog().size() == expectedMaps, "getCatalog gives every node");
        check(FloorCatalog.load() == expectedMaps, "the floor takes every node");
        check(FloorCatalog.build().equals(UtilityCollection.getCatalog()), "the floor builds the same");
        check(pureJava(nodes, databases).equals(UtilityCollection.getCatalog()), "Java builds the same");

        int reps = Math.max(15, Math.min(201, 1_000_000 / size.entries()));
        LongSupplier getCatalog = timed(() -> UtilityCollection.getCatalog());
        LongSupplier floor = timed(FloorCatalog::build);
        LongSupplier java = timed(() -> pureJava(nodes, databases));
        long[] exportAndFree = new long[2];
        long[] freeTimes = new long[reps];
        LongSupplier[] methods = {getCatalog, floor, java, CatalogPhases::scans,
            CatalogPhases::snapshot, () -> {
                CatalogPhases.exportAndFree(exportAndFree);
                return exportAndFree[0];
            }};
        long[][] times = new long[methods.length][reps];
        warmUp(methods, Math.max(3, reps / 3));
        // Interleaved, so that a drift of the machine touches every method alike.
        for (int r = 0; r < reps; r++) {
            for (int m = 0; m < methods.length; m++) {
                if (size.entries() > 20_000) {
                    System.gc();  // so that one call does not pay for another's garbage
                }
                times[m][r] = methods[m].getAsLong();
            }
            freeTimes[r] = exportAndFree[1];
        }
        double entries = size.entries();
        return new Row(size, reps, median(times[0]) / entries, median(times[1]) / entries,
                median(times[2]) / entries, median(times[3]) / entries, median(times[4]) / entries,
                median(times[5]) / entries, median(freeTimes) / entries,
                medianRatio(times[0], times[1]), medianRatio(times[1], times[2]));
    }

    interface Call {
        Object run() throws Exception;
    }

    private static Object sink;

    private static LongSupplier timed(Call call) {
        return () -> {
            try {
                long start = System.nanoTime();
                Object result = call.run();
                long elapsed = System.nanoTime() - start;
                sink = result;
                return elapsed;
            } catch (Exception e) {
                throw new IllegalStateException(e);
            }
        };
    }

    private static void warmUp(LongSupplier[] methods, int rounds) {
        for (int r = 0; r < rounds; r++) {
            for (LongSupplier method : methods) {
                method.getAsLong();
            }
        }
    }

    /** The median of the ratios of calls made one after the other, which a drift of the machine touches alike. */
    private static double medianRatio(long[] numerators, long[] denominators) {
        double[] ratios = new double[numerators.length];
        for (int i = 0; i < ratios.length; i++) {
            ratios[i] = (double) numerators[i] / denominators[i];
        }
        Arrays.sort(ratios);
        return ratios[ratios.length / 2];
    }

    private static double median(long[] values) {
        long[] sorted = values.clone();
        Arrays.sort(sorted);
        return sorted[sorted.length / 2];
    }

    private static void check(boolean holds, String what) {
        if (!holds) {
            throw new IllegalStateException("benchmark set-up: " + what + " does not hold");
        }
    }

    /** Lays the catalog down through the stand-in's controls, in one write per directory. */
    private static void layDown(Size size, List<Texts> nodes, List<List<Texts>> databases) {
        byte[][] nodeEntries = new byte[size.nodes()][];
        for (int n = 0; n < size.nodes(); n++) {
            Texts node = new Texts(String.format("N%05d", n), "host" + n + ".example.org", "5" + (n % 10000),
                    "node number " + n);
            nodes.add(node);
            databases.add(new ArrayList<>());
            nodeEntries[n] = StandinControl.nodeEntry(node.name(), node.comment(), node.second(), node.third());
        }
        byte[][] databaseEntries = new byte[size.databases()][];
        for (int d = 0; d < size.databases(); d++) {
            int n = size.allOnOneNode() ? 0 : d % size.nodes();
            Texts database = new Texts(String.format("DB%05d", d % 100_000), String.format("A%06d", d),
                    "/db/" + d, "database " + d);
            databases.get(n).add(database);
            databaseEntries[d] = StandinControl.databaseEntry(database.second(), database.name(),
                    database.third(), nodes.get(n).name(), database.comment());
        }
        StandinControl.layDownNodeEntries(nodeEntries);
        StandinControl.layDownDatabaseEntries(databaseEntries);
    }

    /** The same collections built in Java from the same texts, each string a new one. */
    private static List<Map<String, Object>> pureJava(List<Texts> nodes, List<List<Texts>> databases) {
        List<Map<String, Object>> catalog = new ArrayList<>();
        catalog.add(nodeMap(new Texts("", "localhost", "", "Local system"), List.of()));
        for (int n = 0; n < nodes.size(); n++) {
            catalog.add(nodeMap(nodes.get(n), databases.get(n)));
        }
        return catalog;
    }

    private static Map<String, Object> nodeMap(Texts node, List<Texts> databases) {
        Map<String, Object> map = new HashMap<>();
        map.put(new String("NODE NAME"), new String(node.name()));
        map.put(new String("HOST NAME"), new String(node.second()));
        map.put(new String("SERVICE"), new String(node.third()));
        map.put(new String("COMMENT"), new String(node.comment()));
        if (!databases.isEmpty()) {
            List<Object> list = new ArrayList<>();
            for (Texts database : databases) {
                Map<String, Object> entry = new HashMap<>();
                entry.put(new String("DATABASE NAME"), new String(database.name()));
                entry.put(new String("DATABASE ALIAS"), new String(database.second()));
                entry.put(new String("COMMENT"), new String(database.comment()));
                entry.put(new String("PATH"), new String(database.third()));
                list.add(entry);
            }
            map.put(new String("DATABASES"), list);
        }
        return map;
    }
}
