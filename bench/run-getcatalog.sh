#!/usr/bin/env bash
# Runs the getCatalog benchmark of a build tree several times, alternating the
# JDKs, and prints for each size the median of get/floor over the runs with
# its range, on each JDK; at 1 entry also the client's own scans beside the
# floor, per call, which tell the fixed cost of the client from the library's.
#   run-getcatalog.sh BUILD_DIR [JAVA_HOME...]
# JAVA_HOME defaults to the JDKs the build's tests use (17, and 25 where it is
# present). TARVOCAT_BENCH_RUNS sets the runs per JDK (5). Each run's own
# table goes to BUILD_DIR/bench-getcatalog/. The goal is a median of at most
# 1.05 from 1,100 entries on; a missed goal is a finding, not a failure.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
shift
java_homes=("$@")
if [[ ${#java_homes[@]} -eq 0 ]]; then
  for home in /usr/lib/jvm/java-17-openjdk-* /usr/lib/jvm/temurin-25-jdk-* /usr/lib/jvm/java-25-openjdk-*; do
    [[ -x $home/bin/java ]] && java_homes+=("$home")
  done
fi
runs=${TARVOCAT_BENCH_RUNS:-5}
goal=1.05
jars=$build_dir/java
logs=$build_dir/bench-getcatalog
mkdir -p "$logs"
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvocat-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

jdk_of() { "$1/bin/java" -XshowSettings:properties -version 2>&1 | sed -n 's/^ *java.specification.version = //p'; }

# A fixed heap, so that the collector does not resize it between sizes. The
# stand-in's controls load a native library too: granting native access to the
# class path keeps JDK 25 from warning about it, as the launcher does.
run_once() {
  local java_home=$1 log=$2
  VEMO_CATALOG_DIR="$work" "$java_home/bin/java" -Xms3g -Xmx3g --enable-native-access=ALL-UNNAMED \
    ${TARVOCAT_BENCH_JVM_OPTIONS:-} \
    -Djava.library.path="$build_dir/lib" \
    -cp "$jars/tarvocat-bench.jar:$jars/tarvocat-host.jar:$jars/vemo-standin-control.jar" \
    tarvocat.bench.GetCatalogBenchmark "$work/catalog" >"$log"
}

# Alternating, so that a drift of the machine touches every JDK alike.
figures=$work/figures
for ((run = 1; run <= runs; run++)); do
  for java_home in "${java_homes[@]}"; do
    jdk=$(jdk_of "$java_home")
    log=$logs/jdk$jdk-run$run.txt
    run_once "$java_home" "$log"
    sed -n "s/^figures /$jdk /p" "$log" >>"$figures"
    echo "run $run on JDK $jdk: $(grep -c '^figures' "$log") sizes ($log)" >&2
  done
done

uptime | sed 's/^ */load: /'
python3 - "$figures" "$goal" <<'PY'
import collections, statistics, sys
rows = collections.defaultdict(list)
for line in open(sys.argv[1]):
    jdk, entries, ratio, get, floor, scans = line.split()
    rows[(int(entries), jdk)].append((float(ratio), float(get), float(floor), float(scans)))
goal = float(sys.argv[2])
jdks = sorted({jdk for _, jdk in rows}, key=int)
sizes = sorted({entries for entries, _ in rows})
print("get/floor, median [min-max] over the runs" + "".join(f" | JDK {j}" for j in jdks))
missed = []
for entries in sizes:
    cells = []
    for jdk in jdks:
        values = rows.get((entries, jdk), [])
        ratios = [v[0] for v in values]
        if not ratios:
            cells.append("-")
            continue
        median = statistics.median(ratios)
        cells.append(f"{median:.3f} [{min(ratios):.3f}-{max(ratios):.3f}] ({len(ratios)} runs)")
        if entries >= 1100 and median > goal:
            missed.append(f"{entries:,} on JDK {jdk}")
    print(f"{entries:>7,} entries: " + " | ".join(cells))
for jdk in jdks:
    values = rows.get((1, jdk), [])
    if values:
        get, floor, scans = (statistics.median(v[i] for v in values) for i in (1, 2, 3))
        print(f"1 entry on JDK {jdk}, per call: getCatalog {get / 1000:.1f} us, floor {floor / 1000:.1f} us,"
              f" the client's scans {scans / 1000:.1f} us, the rest {(get - floor - scans) / 1000:.1f} us")
print(f"goal: median get/floor <= {goal} from 1,100 entries: " + ("met" if not missed else "NOT MET at " + ", ".join(missed)))
PY
