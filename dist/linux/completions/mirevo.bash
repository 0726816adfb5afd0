# bash completion for mirevo
_mirevo() {
    local cur prev words cword
    _init_completion -s || return
    local command=""
    local i
    for ((i = 1; i < cword; i++)); do
        case "${words[i]}" in
            render | code | help) command="${words[i]}"; break ;;
        esac
    done
    case "$prev" in
        -o | --output | --batch | --continue | --from-image) _filedir; return ;;
        --format) COMPREPLY=($(compgen -W "png jpeg webp tiff" -- "$cur")); return ;;
        --code | --bytes | --random | --randomize | --lock | --size | --threads | --quality | --dpi | --region) return ;;
    esac
    [[ $cur == --*=* ]] && { [[ $cur == --output=* || $cur == --batch=* || $cur == --from-image=* ]] && { cur=${cur#*=}; _filedir; }; return; }
    case "$command" in
        render) COMPREPLY=($(compgen -W "--code --bytes --random --from-image --randomize --lock --size --format --quality --dpi --region --grayscale --raw -o --output --batch --threads -q --quiet -h --help" -- "$cur")) ;;
        code) COMPREPLY=($(compgen -W "--code --bytes --random --from-image --randomize --lock --json -q --quiet -h --help" -- "$cur")) ;;
        help) COMPREPLY=($(compgen -W "render code help" -- "$cur")) ;;
        *) COMPREPLY=($(compgen -W "render code help --continue --help --version" -- "$cur")) ;;
    esac
}
complete -F _mirevo mirevo
