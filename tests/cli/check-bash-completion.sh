#!/usr/bin/env bash
# Completes quantix-cli words as bash would, with the installed completion script and the
# program of this build: check-bash-completion.sh SCRIPT BIN_DIR PACKAGE_DIR
set -u
script=$1
PATH=$2:$PATH
dir=$3
# shellcheck source=/dev/null
source "$script"
failed=0
complete_words() { # WORDS... ; the last one is the word being completed
    COMP_WORDS=(quantix-cli "$@")
    COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
    COMPREPLY=()
    _quantix_cli
    printf '%s\n' "${COMPREPLY[@]}"
}
expect() { # WANTED -- WORDS...
    local wanted=$1
    shift 2
    local got
    got=$(complete_words "$@")
    if ! grep -qx -- "$wanted" <<<"$got"; then
        echo "completing '$*': '$wanted' not offered; got: $(tr '\n' ' ' <<<"$got")" >&2
        failed=1
    fi
}
expect --precision -- --pre
expect Length -- -d "$dir" --list Le
expect Sample -- -d "$dir" --package Sa
expect ft -- -d "$dir" 1 f
expect 10 -- -p 1
[ "$failed" -eq 0 ] && echo "bash completion: every word offered"
exit "$failed"
