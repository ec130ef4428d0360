// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.format;

import com.fasterxml.jackson.core.JsonGenerator;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.Optional;
import tarvocat.catalog.DatabaseStep;
import tarvocat.catalog.Difference;
import tarvocat.catalog.NodeStep;
import tarvocat.catalog.PlanFailure.CatalogState;
import tarvocat.catalog.Step;
import tarvocat.catalog.Undo;
import tarvocat.tool.change.ChangeFailure;
import tarvocat.tool.change.ChangeRun;
import tarvocat.tool.core.Failures;
import tarvocat.tool.core.Session;

/**
 * What a change planned or did, as JSON for a program: one object with the
 * command, whether it was a dry run, whether the catalog changed, its steps,
 * its warnings and its failure (null on success). Each step is an object: its
 * number in the plan, its kind ("add", "change" or "remove"), the kind of
 * entry ("node" or "database"), its name or alias, and the entry's fields
 * before and after the step (null for an entry that is not there), in the
 * shape of {@link CatalogJson}. A dry run's steps are those planned; none
 * means that nothing would change.
 */
public final class ResultJson {
    /**
     * A failure of a command, for its result.
     *
     * @param exitCode the exit code
     * @param error the first error line, without the program's name
     * @param reasonCode the reason code of a failure of the client
     * @param outcome what came of it
     */
    public record Failed(int exitCode, String error, Optional<Integer> reasonCode, ChangeFailure.Outcome outcome) {
    }

    private ResultJson() {
    }

    /**
     * The result of a command that changes the catalog, dry run or real.
     *
     * @param run what it planned and carried out
     * @param warnings the warnings it gave, without "warning: "
     * @param failed its failure, or null when it succeeded
     * @return the output
     */
    public static Session.Output result(ChangeRun run, List<String> warnings, Failed failed) {
        // A failed run changed the catalog unless it ended exactly as it was.
        boolean changed = failed == null ? run.changed() : failed.outcome().state() != CatalogState.AS_BEFORE;
        List<String> all = new ArrayList<>(warnings);
        if (failed != null) {
            all.addAll(failed.outcome().warnings());
        }
        return Json.output(generator -> {
            generator.writeStartObject();
            Json.field(generator, "command", run.command());
            generator.writeBooleanField("dry_run", run.dryRun());
            generator.writeBooleanField("changed", changed);
            generator.writeFieldName("steps");
            generator.writeStartArray();
            for (ChangeRun.Numbered step : run.steps()) {
                step(generator, step.number(), step.step());
            }
            generator.writeEndArray();
            texts(generator, "warnings", all);
            orNull(generator, "failure", Optional.ofNullable(failed), ResultJson::failure);
            generator.writeEndObject();
        });
    }

    private static void failure(JsonGenerator generator, Failed failed) throws IOException {
        ChangeFailure.Outcome outcome = failed.outcome();
        generator.writeStartObject();
        generator.writeNumberField("exit_code", failed.exitCode());
        Json.field(generator, "error", failed.error());
        orNull(generator, "reason_code", failed.reasonCode(), JsonGenerator::writeNumber);
        orNull(generator, "failed_step", outcome.failedStep(), (json, step) -> step(json, step.number(), step.step()));
        orNull(generator, "landed", outcome.landed(), Json::string);
        generator.writeFieldName("undone");
        generator.writeStartArray();
        for (Undo undo : outcome.undos()) {
            generator.writeStartObject();
            Json.field(generator, "call", undo.call().toString());
            generator.writeBooleanField("undone", undo.undone());
            orNull(generator, "error", undoFailure(undo).map(Failures::describe), Json::string);
            generator.writeEndObject();
        }
        generator.writeEndArray();
        CatalogState state = outcome.state();
        orNull(generator, "catalog_as_before", state == CatalogState.UNREADABLE ? Optional.empty()
                : Optional.of(state == CatalogState.AS_BEFORE), JsonGenerator::writeBoolean);
        Json.field(generator, "catalog_state", state.name().toLowerCase(Locale.ROOT));
        texts(generator, "differences", outcome.differences().stream().map(Difference::toString).toList());
        generator.writeEndObject();
    }

    /** The failure an undo met: of the inverse call that failed, or that the client reported although it landed. */
    private static Optional<Throwable> undoFailure(Undo undo) {
        return undo.failure();
    }

    private static void step(JsonGenerator generator, int number, Step step) throws IOException {
        generator.writeStartObject();
        generator.writeNumberField("step", number);
        Json.field(generator, "kind", step.action().name().toLowerCase(Locale.ROOT));
        if (step instanceof NodeStep node) {
            Json.field(generator, "entry", "node");
            Json.field(generator, "name", node.key());
            orNull(generator, "before", node.before(), CatalogJson::writeNodeFields);
            orNull(generator, "after", node.after(), CatalogJson::writeNodeFields);
        } else if (step instanceof DatabaseStep database) {
            Json.field(generator, "entry", "database");
            Json.field(generator, "alias", database.key());
            orNull(generator, "before", database.before(), CatalogJson::writeDatabaseFields);
            orNull(generator, "after", database.after(), CatalogJson::writeDatabaseFields);
        }
        generator.writeEndObject();
    }

    /** What writes a value of a type. */
    @FunctionalInterface
    private interface Writing<T> {
        void write(JsonGenerator generator, T value) throws IOException;
    }

    /** A member whose value may be missing: null then. */
    private static <T> void orNull(JsonGenerator generator, String key, Optional<T> value, Writing<T> writing)
            throws IOException {
        generator.writeFieldName(key);
        if (value.isPresent()) {
            writing.write(generator, value.get());
        } else {
            generator.writeNull();
        }
    }

    private static void texts(JsonGenerator generator, String key, List<String> texts) throws IOException {
        generator.writeFieldName(key);
        generator.writeStartArray();
        for (String text : texts) {
            Json.string(generator, text);
        }
        generator.writeEndArray();
    }
}
