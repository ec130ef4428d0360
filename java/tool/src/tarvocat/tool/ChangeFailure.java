package tarvocat.tool;

import java.util.ArrayList;
import java.util.List;

/**
 * A change that tarvocat or the client refused, after the changes made before
 * it were undone: its first line tells the failure as any other, the lines
 * after it what was undone. The exit code is that of the failure.
 */
final class ChangeFailure extends ToolFailure {
    private static final long serialVersionUID = 1L;

    private final transient List<String> undoLines;

    ChangeFailure(String failure, Exception cause, List<String> undoLines) {
        super(Failures.exitCode(cause), failure, cause);
        this.undoLines = List.copyOf(undoLines);
    }

    @Override
    List<String> lines() {
        List<String> lines = new ArrayList<>();
        lines.add(getMessage());
        lines.addAll(undoLines);
        return lines;
    }
}
