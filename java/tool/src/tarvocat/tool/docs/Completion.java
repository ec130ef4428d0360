// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.docs;

import java.util.List;
import java.util.Locale;
import java.util.stream.Collectors;
import picocli.CommandLine;
import picocli.CommandLine.Model.ArgSpec;
import picocli.CommandLine.Model.CommandSpec;
import picocli.CommandLine.Model.OptionSpec;
import tarvocat.tool.command.ValueKind;
import tarvocat.tool.format.OutputFormat;

/**
 * The bash completion of tarvocat-catalog, made from picocli's model of the
 * tool, so that it offers exactly the commands and options the tool takes,
 * and what each value stands for ({@link ValueKind}). Node names and aliases
 * are offered from the catalog the command line points at, as the tool itself
 * lists it (list --format tsv), each as it is: picocli's own script fixes its
 * words when it is made, and offers them through compgen -W, which expands
 * them.
 */
final class Completion {
    private Completion() {
    }

    static String render(CommandSpec tool) {
        StringBuilder out = new StringBuilder();
        out.append("""
                # bash completion for tarvocat-catalog(1)
                # Made by the build from the tool's own command table; do not edit.

                # Offers the words for a value of one kind (see the tool's ValueKind).
                _tarvocat_catalog_values() {
                    local kind=$1 cur=$2
                    shift 2
                    case $kind in
                        node) _tarvocat_catalog_names 2 node "$cur" "$@" ;;
                        alias) _tarvocat_catalog_names 4 database "$cur" "$@" ;;
                        file) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- "$cur")) ;;
                        folder) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -d -- "$cur")) ;;
                        format) COMPREPLY=($(compgen -W "%s" -- "$cur")) ;;
                        command) COMPREPLY=($(compgen -W "%s" -- "$cur")) ;;
                        *) COMPREPLY=() ;;
                    esac
                }

                # Offers the entries of the catalog that begin with the word typed, each
                # as it is: compgen -W would expand a name such as $HOME.
                _tarvocat_catalog_names() {
                    local field=$1 kind=$2 cur=$3 name
                    shift 3
                    COMPREPLY=()
                    while IFS= read -r name; do
                        [[ $name == "$cur"* ]] && COMPREPLY+=("$name")
                    done < <(_tarvocat_catalog_entries "$field" "$kind" "$@")
                }

                # One field of the lines of a kind in the catalog's TSV listing, made by
                # the tool named first: field 2 of "node" lines, the node names; field 4
                # of "database" lines, the aliases. The local system has no name.
                _tarvocat_catalog_entries() {
                    local field=$1 kind=$2 tool=$3
                    shift 3
                    "$tool" "$@" list --format tsv 2>/dev/null |
                        awk -F '\\t' -v field="$field" -v kind="$kind" '$1 == kind && $field != "" { print $field }'
                }

                _tarvocat_catalog() {
                    local cur=${COMP_WORDS[COMP_CWORD]} prev=""
                    local -i before=COMP_CWORD-1
                    # bash splits "--option=value" at the "="; the option is the word before it.
                    if [[ $cur == = ]]; then
                        cur=""
                        before=COMP_CWORD-1
                    elif ((before > 0)) && [[ ${COMP_WORDS[before]} == = ]]; then
                        before=before-1
                    fi
                    ((before >= 0)) && prev=${COMP_WORDS[before]}

                    # The tool as typed, which lists the catalog for node names and aliases.
                    local tool=${COMP_WORDS[0]/#\\~/$HOME} command="" word
                    local -a catalog=()
                    local -i i=1
                    while ((i < COMP_CWORD)); do
                        word=${COMP_WORDS[i]}
                        if [[ $word == --catalog ]]; then
                            [[ ${COMP_WORDS[i + 1]} == = ]] && i+=1
                            catalog=(--catalog "${COMP_WORDS[i + 1]}")
                            i+=2
                            continue
                        fi
                        if [[ $word != -* ]]; then
                            command=$word
                            break
                        fi
                        i+=1
                    done

                    if [[ -z $command ]]; then
                        if [[ $prev == --catalog ]]; then
                            _tarvocat_catalog_values folder "$cur"
                        else
                            COMPREPLY=($(compgen -W "%s %s" -- "$cur"))
                        fi
                        return 0
                    fi

                    local -a options=() positionals=()
                    local -A valued=()
                    case $command in
                """.formatted(String.join(" ", OutputFormat.names()), commandNames(tool),
                commandNames(tool), tool.options().stream().map(OptionSpec::longestName)
                        .collect(Collectors.joining(" "))));
        for (CommandLine command : tool.subcommands().values()) {
            commandCase(out, command.getCommandSpec());
        }
        out.append("""
                        *) return 0 ;;
                    esac

                    if [[ -n $prev && -n ${valued[$prev]:-} ]] && ((before > i)); then
                        _tarvocat_catalog_values "${valued[$prev]}" "$cur" "$tool" "${catalog[@]}"
                        return 0
                    fi
                    # Which positional the word is: count those before it, passing over
                    # options and their values, up to "--".
                    local -i index=0 ended=0 j
                    for ((j = i + 1; j < COMP_CWORD; j++)); do
                        word=${COMP_WORDS[j]}
                        if ((ended)) || [[ $word != -?* ]]; then
                            [[ $word == = ]] || index+=1
                        elif [[ $word == -- ]]; then
                            ended=1
                        elif [[ -n $word && -n ${valued[$word]:-} ]]; then
                            j+=1
                            [[ ${COMP_WORDS[j]} == = ]] && j+=1
                        fi
                    done
                    if ((!ended)) && [[ $cur == -* ]]; then
                        COMPREPLY=($(compgen -W "${options[*]}" -- "$cur"))
                    elif ((index < ${#positionals[@]})); then
                        _tarvocat_catalog_values "${positionals[index]}" "$cur" "$tool" "${catalog[@]}"
                    fi
                    return 0
                }

                complete -F _tarvocat_catalog tarvocat-catalog
                """);
        return out.toString();
    }

    private static void commandCase(StringBuilder out, CommandSpec command) {
        List<OptionSpec> taken = ManPage.options(command);
        String options = taken.stream().map(OptionSpec::longestName)
                .collect(Collectors.joining(" "));
        String valued = taken.stream().filter(o -> o.arity().max() > 0)
                .map(o -> "[" + o.longestName() + "]=" + kind(o))
                .collect(Collectors.joining(" "));
        String positionals = command.positionalParameters().stream().map(Completion::kind)
                .collect(Collectors.joining(" "));
        out.append("        ").append(command.name()).append(")\n")
                .append("            options=(").append(options).append(options.isEmpty() ? "" : " ")
                .append("--help)\n")
                .append("            valued=(").append(valued).append(")\n")
                .append("            positionals=(").append(positionals).append(")\n")
                .append("            ;;\n");
    }

    private static String kind(ArgSpec argument) {
        return ValueKind.of(argument).name().toLowerCase(Locale.ROOT);
    }

    private static String commandNames(CommandSpec tool) {
        return String.join(" ", tool.subcommands().keySet());
    }
}
