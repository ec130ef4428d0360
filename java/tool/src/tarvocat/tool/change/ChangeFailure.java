package tarvocat.tool.change;

import java.util.ArrayList;
import java.util.List;
import tarvocat.tool.core.Failures;
import tarvocat.tool.core.ToolFailure;

/**
 * A change that tarvocat or the client refused, after the changes made before
 * it were undone: its first line tells the failure as any other, the lines
 * after it what was undone. The exit code is that of the failure.
 */
public final class ChangeFailure extends ToolFailure {
    private static final long serialVersionUID = 1L;

    private final transient List<String> undoLines;

    public ChangeFailure(String failure, Throwable cause, List<String> undoLines) {
        super(Failures.exitCode(cause), failure, cause);
        this.undoLines = List.copyOf(undoLines);
    }

    @Override
    public List<String> lines() {
        List<String> lines = new ArrayList<>();
        lines.add(getMessage());
        lines.addAll(undoLines);
        return lines;
    }
}
