#!/usr/bin/env bash
# The bash completion, loaded over bash-completion as an interactive shell has it: commands,
# each command's options, the formats of each command, and files where a file is wanted.
set -uo pipefail
completion=${1:?usage: bash_completion_test.sh COMPLETION_FILE}
source /usr/share/bash-completion/bash_completion
source "$completion"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" && touch picture.png notes.txt

status=0
# offers LINE WANTED...: completing at the end of LINE offers every WANTED word
# (a leading ! : offers none of it).
offers() {
    local line=$1 want
    shift
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$line COMP_POINT=${#line}
    COMPREPLY=()
    _mirevo mirevo "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    for want in "$@"; do
        if [[ $want == !* ]]; then
            ! printf '%s\n' "${COMPREPLY[@]}" | grep -qxF -- "${want#!}" && continue
        else
            printf '%s\n' "${COMPREPLY[@]}" | grep -qxF -- "$want" && continue
        fi
        echo "FAIL: '$line' offers ${COMPREPLY[*]:-nothing}, wanted $want" >&2
        status=1
    done
}

offers "mirevo " render animate code help --version
offers "mirevo re" render '!code'
offers "mirevo help " render animate code
offers "mirevo render --" --code --size --region --raw --output --batch --threads '!--json'
offers "mirevo animate --" --frames --fps --steps --output '!--raw'
offers "mirevo code --" --json --code --from-image '!--size'
offers "mirevo render --format " png jpeg webp tiff '!mp4'
offers "mirevo animate --format " apng webp mp4 webm '!tiff'
offers "mirevo render -o " picture.png notes.txt
offers "mirevo code --from-image pic" picture.png
offers "mirevo render --size " '!render'
offers "mirevo " bookmarks
offers "mirevo help " bookmarks
offers "mirevo bookmarks --" --json '!--code'
offers "mirevo code --" --bookmark
offers "mirevo render --" --bookmark

# Bookmark names come from mirevo bookmarks, escapes undone, quoted for the shell, and never
# expanded: a name is text, not a command.
mirevo() {
    [[ $1 == bookmarks ]] &&
        printf 'aaaa\tBlue waves\nbbbb\tBack\\\\slash\ncccc\t$(touch pwned)\ndddd\tTab\\there\n'
}
offers "mirevo render --bookmark " 'Blue\ waves' 'Back\\slash' '\$\(touch\ pwned\)' "\$'Tab\\there'"
offers "mirevo code --bookmark Bl" 'Blue\ waves' '!Back\\slash'
[[ -e pwned ]] && { echo "FAIL: completing ran a bookmark's name" >&2; status=1; }
unset -f mirevo

[ $status -eq 0 ] && echo "bash completion check passed"
exit $status
