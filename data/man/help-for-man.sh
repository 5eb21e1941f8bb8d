#!/bin/sh
# help-for-man.sh PROGRAM --help|--version: what PROGRAM prints for that option, laid out the
# way help2man reads it, so that the manual page is made from the program's own --help:
#   - the usage lines come first as "Usage: ..." and "  or: ..." (the SYNOPSIS), then again
#     with their descriptions two spaces apart (a tagged list);
#   - the table of views becomes one view a line, in the order of their codes;
#   - the "Exit status:" paragraph becomes an EXIT STATUS section, one status an item, at the
#     end;
#   - --version names the program first: "PROGRAM (Tolvan Viewer) VERSION".
# Every other line is passed on as it is, so a line added to --help lands in the page.
set -eu
program=$1
option=$2
name=${program##*/}

if [ "$option" = --version ]; then
    "$program" --version | sed "1s/^\\(.*\\) \\([^ ]*\\)\$/$name (\\1) \\2/"
    exit 0
fi

help=$("$program" --help)
printf '%s\n' "$help" | awk -v name="$name" '
# One word of a usage line that is still part of the command: the name, an option, an
# argument in capitals, "|", each maybe in brackets.
function command_word(w) {
    return w == name || w ~ /^\[?(--?[a-z][a-z-]*|[A-Z][A-Z_]*(\.\.\.)?|\|)\]?$/
}
function flush_views(    i, j, k, t) {
    if (nviews == 0) return
    print ""
    for (i = 1; i <= nviews; i++)
        for (j = i + 1; j <= nviews; j++)
            if (code[j] + 0 < code[i] + 0) {
                t = code[i]; code[i] = code[j]; code[j] = t
                t = view[i]; view[i] = view[j]; view[j] = t
            }
    for (k = 1; k <= nviews; k++) printf "  %s  %s\n", code[k], view[k]
    print ""
    nviews = 0
}
BEGIN { state = "text"; nforms = 0; nviews = 0; status = "" }
# The usage block: "Usage:" alone, then one indented line a form of the command.
state == "text" && $0 == "Usage:" { state = "usage"; next }
state == "usage" {
    if ($0 ~ "^  " name "( |$)") {
        n = split($0, w, " ")
        form = w[1]
        for (i = 2; i <= n && command_word(w[i]); i++) form = form " " w[i]
        what = ""
        for (; i <= n; i++) what = what (what == "" ? "" : " ") w[i]
        forms[++nforms] = form
        whats[nforms] = what
        next
    }
    # A form, and the same with one more argument in capitals, are one form with that
    # argument in brackets: "NAME" and "NAME FILE" are "NAME [FILE]".
    lead = "Usage: "
    for (i = 1; i <= nforms; i++) {
        form = forms[i]
        if (i < nforms && index(forms[i + 1], form " ") == 1 &&
            substr(forms[i + 1], length(form) + 2) ~ /^[A-Z][A-Z_]*$/) {
            form = form " [" substr(forms[i + 1], length(form) + 2) "]"
            i++
        }
        print lead form
        lead = "  or:  "
    }
    print ""
    # Then each form with what it does; the synopsis holds those without a description.
    print "Usage:"
    for (i = 1; i <= nforms; i++)
        if (whats[i] != "") printf "  %s  %s\n", forms[i], whats[i]
    print ""
    state = "text"
}
# A row of the table of views: pairs of a code and a name.
/^ +[0-9]+ [a-z][a-z-]*( +[0-9]+ [a-z][a-z-]*)* *$/ {
    n = split($0, w, " ")
    for (i = 1; i < n; i += 2) { code[++nviews] = w[i]; view[nviews] = w[i + 1] }
    next
}
{ flush_views() }
# The exit statuses, kept for the end.
state == "text" && /^Exit status: / { state = "status"; sub(/^Exit status: /, "") }
state == "status" {
    if ($0 == "") { state = "text"; next }
    status = status (status == "" ? "" : " ") $0
    next
}
{ print }
END {
    flush_views()
    if (status == "") exit
    print ""
    print "*Exit Status*"
    # "0 success, 1 ..., 2 ...": an item begins at a code after a comma.
    while (match(status, /, [0-9]+ /)) {
        item = substr(status, 1, RSTART - 1)
        status = substr(status, RSTART + 2)
        print_status(item)
    }
    print_status(status)
}
function print_status(item,    c) {
    c = item
    sub(/ .*/, "", c)
    sub(/^[^ ]+ /, "", item)
    printf "  %s  %s\n", c, item
}
'
