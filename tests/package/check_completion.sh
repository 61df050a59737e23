#!/bin/sh
# SPDX-License-Identifier: MIT
# check_completion.sh COMPLETION PROGRAM: the bash completion offers, for every command
# of PROGRAM, exactly the commands and long options its --help lists, and for every option
# whose help value is a list (--voice pocket|steel|...) exactly those values. PROGRAM is
# the first word completed and is not on the PATH: the completion asks the program that
# it completes.
exec bash -c '
completion=$1 program=$2
source "$completion" || exit 1
complete -p velantro-chord >/dev/null || { echo "no completion for velantro-chord"; exit 1; }
offered() {
    COMP_WORDS=("$program" "$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMPREPLY=()
    _velantro_chord
    printf "%s\n" "${COMPREPLY[@]}" | sort -u
}
# What a --help lists: its long options, or the names under "Subcommands:".
listed_options() { "$program" "$@" --help | grep -oE -- "--[a-z][a-z-]*" | sort -u; }
listed_commands() { "$program" "$@" --help | sed -n "/^Subcommands:/,\$s/^  \([a-z]*\) .*/\1/p" | sort -u; }
status=0
check() {
    if [ "$2" != "$3" ]; then
        printf "%s\n  --help lists:  %s\n  completion:    %s\n" "$1" "$(echo $2)" "$(echo $3)"
        status=1
    fi
}
check "velantro-chord commands" "$(listed_commands)" "$(offered "")"
check "chordpro commands" "$(listed_commands chordpro)" "$(offered chordpro "")"
check "velantro-chord options" "$(listed_options)" "$(offered --)"
for command in list show render sheet strum play name "chordpro export" "chordpro import" transpose capo; do
    check "$command options" "$(listed_options $command | grep -vx -- --all-help)" "$(offered $command --)"
done
# Each option that a --help gives a list of values: "--option a|b|c" on the options lines.
listed_choices() {
    "$program" "$@" --help | sed -nE "s/^ +(-[a-zA-Z],)?(--[a-z][a-z-]*) ([^ |]+(\\|[^ |]+)+)( .*)?\$/\\2 \\3/p"
}
lists=0
for command in "" list show render sheet strum play name "chordpro export" "chordpro import" transpose capo; do
    while read -r option values; do
        lists=$((lists + 1))
        check "${command:-velantro-chord} $option values" "$(echo "$values" | tr "|" "\n" | sort -u)" \
            "$(offered $command "$option" "")"
    done < <(listed_choices $command)
done
[ "$lists" -gt 0 ] || { echo "no --help gives an option a list of values"; status=1; }
exit $status
' sh "$@"
