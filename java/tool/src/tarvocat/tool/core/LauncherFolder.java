// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.core;

import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.util.HexFormat;
import java.util.Locale;
import java.util.Optional;

/**
 * The catalog folder as the launcher found it, by the bytes of its name: the
 * launcher passes the name as hexadecimal digits and what stands there as a
 * word, in two system properties, since a virtual machine decodes its
 * environment by the locale and a name that is not UTF-8 would reach it as
 * another name.
 *
 * @param shownName the name for a person: as UTF-8 text, or with each byte
 *     that is no part of it as \xHH
 */
record LauncherFolder(String shownName, State state) {
    static final String NAME_PROPERTY = "tarvocat.launcher.catalogFolderHex";
    static final String STATE_PROPERTY = "tarvocat.launcher.catalogFolderState";

    /** What stands at the folder's name; the launcher's words are the names in lower case. */
    enum State {
        FOLDER, MISSING, NOT_A_FOLDER
    }

    /** What the launcher found, when it was the launcher that started the tool. */
    static Optional<LauncherFolder> fromLauncher() {
        String hex = System.getProperty(NAME_PROPERTY);
        String state = System.getProperty(STATE_PROPERTY);
        if (hex == null || state == null) {
            return Optional.empty();
        }
        try {
            return Optional.of(new LauncherFolder(
                    LauncherArguments.textOrEscapes(HexFormat.of().parseHex(hex)),
                    State.valueOf(state.toUpperCase(Locale.ROOT).replace('-', '_'))));
        } catch (IllegalArgumentException e) {
            return Optional.empty();
        }
    }

    /** What stands at a name as this virtual machine decoded it. */
    static State stateOf(String folder) {
        Path path;
        try {
            path = Path.of(folder);
        } catch (InvalidPathException e) {
            return State.FOLDER;
        }
        if (!Files.exists(path)) {
            return State.MISSING;
        }
        return Files.isDirectory(path) ? State.FOLDER : State.NOT_A_FOLDER;
    }
}
