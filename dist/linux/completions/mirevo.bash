# bash completion for mirevo
_mirevo() {
    local cur prev words cword
    _init_completion -s || return
    local command=""
    local i
    for ((i = 1; i < cword; i++)); do
        case "${words[i]}" in
            render | animate | code | bookmarks | help) command="${words[i]}"; break ;;
        esac
    done
    case "$prev" in
        -o | --output | --batch | --continue | --from-image) _filedir; return ;;
        --format)
            if [[ $command == animate ]]; then
                COMPREPLY=($(compgen -W "apng webp mp4 webm" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "png jpeg webp tiff" -- "$cur"))
            fi
            return ;;
        --bookmark)
            # The names mirevo bookmarks lists, their escapes undone and quoted for the shell;
            # never through compgen -W, which would expand what a name holds.
            local name quoted
            while IFS= read -r name; do
                printf -v name '%b' "$name"
                printf -v quoted '%q' "$name"
                [[ $quoted == "$cur"* ]] && COMPREPLY+=("$quoted")
            done < <("$1" bookmarks 2>/dev/null | cut -f2-)
            return ;;
        --code | --bytes | --random | --randomize | --lock | --size | --threads | --quality | --dpi | --region | --animation-step | --animation-steps | --frames | --fps | --steps) return ;;
    esac
    [[ $cur == --*=* ]] && { [[ $cur == --output=* || $cur == --batch=* || $cur == --from-image=* ]] && { cur=${cur#*=}; _filedir; }; return; }
    case "$command" in
        render) COMPREPLY=($(compgen -W "--code --bytes --random --from-image --bookmark --randomize --lock --size --format --quality --dpi --region --grayscale --raw -o --output --batch --threads --animation-step --animation-steps -q --quiet -h --help" -- "$cur")) ;;
        animate) COMPREPLY=($(compgen -W "--code --bytes --random --from-image --bookmark --randomize --lock --size --frames --fps --steps --format --quality --grayscale --threads -o --output -q --quiet -h --help" -- "$cur")) ;;
        code) COMPREPLY=($(compgen -W "--code --bytes --random --from-image --bookmark --randomize --lock --json --link -q --quiet -h --help" -- "$cur")) ;;
        bookmarks) COMPREPLY=($(compgen -W "--json -h --help" -- "$cur")) ;;
        help) COMPREPLY=($(compgen -W "render animate code bookmarks help" -- "$cur")) ;;
        *) COMPREPLY=($(compgen -W "render animate code bookmarks help --continue --help --version" -- "$cur")) ;;
    esac
}
complete -F _mirevo mirevo
