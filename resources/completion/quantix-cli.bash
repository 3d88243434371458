# bash completion for quantix-cli: options, category names and unit symbols of the folder in
# use, which quantix-cli itself lists (--complete).
_quantix_cli() {
    local cur prev words cword
    _init_completion -n : 2>/dev/null || {
        cur=${COMP_WORDS[COMP_CWORD]}
        prev=${COMP_WORDS[COMP_CWORD-1]}
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
    }
    # The folder and package the command line names, so the lists are theirs.
    local -a where=()
    local i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            -d|--dir|--package) where+=("${words[i]}" "${words[i+1]}") ;;
        esac
    done
    local IFS=$'\n'
    case $prev in
        -d|--dir)
            COMPREPLY=($(compgen -d -- "$cur"))
            return ;;
        -c|--category|--list)
            COMPREPLY=($(compgen -W "$(quantix-cli "${where[@]}" --complete categories 2>/dev/null)" -- "$cur"))
            return ;;
        --package)
            COMPREPLY=($(compgen -W "$(quantix-cli "${where[@]}" --complete packages 2>/dev/null)" -- "$cur"))
            return ;;
        -p|--precision)
            COMPREPLY=($(compgen -W "$(printf '%s\n' {2..10})" -- "$cur"))
            return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(quantix-cli --complete options 2>/dev/null)" -- "$cur"))
        return
    fi
    COMPREPLY=($(compgen -W "$(quantix-cli "${where[@]}" --complete units 2>/dev/null)" -- "$cur"))
}
complete -F _quantix_cli quantix-cli
