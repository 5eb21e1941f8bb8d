# Bash completion of tolvan-viewer and tolvan-stats.                     -*- shell-script -*-
#
# What each program takes is read from its own --help, once a shell: its options, the arguments
# each option takes (VIEW, FILE, PATH..., NAME, ID) and the names of the views. An option that
# --help names is completed without a change here.

declare -gA _tolvan_parsed

# _tolvan_parse PROGRAM: PROGRAM's --help read into lines of "option OPTION ARGUMENT...",
# "option - ARGUMENT..." for the arguments of the program without an option, and "view NAME".
_tolvan_parse()
{
    LC_ALL=C "$1" --help 2>/dev/null | awk -v name="${1##*/}" '
        # A usage line "  NAME ARG...": the arguments of the program alone.
        $0 ~ "^  " name " [A-Z]" {
            args = ""
            for (i = 2; i <= NF && $i ~ /^[A-Z][A-Z_]*(\.\.\.)?$/; i++) args = args " " $i
            print "option -" args
        }
        # A row of the table of views: pairs of a code and a name.
        /^ +[0-9]+ [a-z][a-z-]*( +[0-9]+ [a-z][a-z-]*)* *$/ {
            for (i = 2; i <= NF; i += 2) print "view " $i
            next
        }
        # Every option, with the words in capitals that follow it: "--csv VIEW FILE",
        # "[--map NAME]", "--import PATH...", "--history FILE goes with...".
        {
            for (i = 1; i <= NF; i++) {
                word = $i
                sub(/^[[(]+/, "", word)
                sub(/[]),.;:]+$/, "", word)
                if (word !~ /^--[a-z][a-z-]*$/) continue
                args = ""
                closed = $i ~ /\]$/
                for (j = i + 1; j <= NF && !closed; j++) {
                    arg = $j
                    closed = arg ~ /\]$/
                    sub(/\]$/, "", arg)
                    if (arg !~ /^[A-Z][A-Z_]*(\.\.\.)?$/) break
                    args = args " " arg
                }
                print "option " word args
            }
        }'
}

_tolvan_viewer()
{
    # shellcheck disable=SC2034 # prev is _init_completion's, unused here
    local cur prev words cword
    _init_completion || return

    local program=${words[0]/#\~\//$HOME/}
    if [[ -z ${_tolvan_parsed[$program]+set} ]]; then
        _tolvan_parsed[$program]=$(_tolvan_parse "$program")
    fi
    local parsed=${_tolvan_parsed[$program]}
    [[ -n $parsed ]] || { _filedir; return; }

    # The word is an argument of the nearest option before it ("-" for none), the first, second...
    local i option=-
    for ((i = cword - 1; i > 0; i--)); do
        if [[ ${words[i]} == -* ]]; then
            option=${words[i]}
            break
        fi
    done
    local place=$((cword - i))

    # The longest list of arguments --help gives that option.
    local longest=() list
    while read -r -a list; do
        [[ ${list[0]} == option && ${list[1]} == "$option" ]] || continue
        ((${#list[@]} - 2 > ${#longest[@]})) && longest=("${list[@]:2}")
    done <<<"$parsed"

    local kind=
    if ((place <= ${#longest[@]})); then
        kind=${longest[place - 1]}
    elif ((${#longest[@]} > 0)) && [[ ${longest[-1]} == *... ]]; then
        kind=${longest[-1]}
    fi

    if [[ $cur == -* || -z $kind ]]; then
        local options
        options=$(awk '$1 == "option" && $2 ~ /^--/ { print $2 }' <<<"$parsed" | sort -u)
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
        return
    fi
    case ${kind%...} in
        VIEW)
            mapfile -t COMPREPLY < <(compgen -W "$(awk '$1 == "view" { print $2 }' <<<"$parsed")" -- "$cur")
            ;;
        FILE | PATH)
            _filedir
            ;;
    esac
    # Anything else (a map's or a player's name, a game's id) has nothing to offer.
} &&
    complete -F _tolvan_viewer tolvan-viewer tolvan-stats
