#!/usr/bin/env bash
# make_man_pages.sh CS48210 OUT_DIR: writes the manual pages of the
# command-line companion from its own help, so that they say what the program
# says: cs48210.1 (the command list of `--help`), one cs48210-COMMAND.1 per
# subcommand of `--list-commands` (its `COMMAND --help`), and
# cs48210-configurator.1. A command added to the table gets its page here.
set -euo pipefail
cli=$1
out=$2
mkdir -p "$out"
version=$("$cli" --version | sed -n '1s/^cs48210 //p')
date=$(date -u -d "@${SOURCE_DATE_EPOCH:-$(date +%s)}" +%Y-%m-%d)

# Text as roff: backslashes escaped, hyphens as hyphens, no line read as a
# request.
roff() {
  sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"
}

header() {   # header NAME SECTION_TITLE
  echo ".TH $(tr a-z A-Z <<<"$1" | roff) 1 \"$date\" \"cs48210 $version\" \"$2\""
}

for command in $("$cli" --list-commands); do
  help=$("$cli" "$command" --help)
  usage=$(sed -n '1s/^usage: cs48210 //p' <<<"$help")
  summary=$(sed -n '3p' <<<"$help")
  {
    header "cs48210-$command" "User Commands"
    echo ".SH NAME"
    echo "cs48210\\-$(roff <<<"$command") \\- $(roff <<<"$summary")"
    echo ".SH SYNOPSIS"
    echo ".B cs48210"
    roff <<<"$usage"
    echo ".SH DESCRIPTION"
    roff <<<"$summary"
    echo ".SH OPTIONS"
    echo ".nf"
    sed -n '/^arguments and options:$/,$p' <<<"$help" | tail -n +2 | roff
    echo ".fi"
    echo ".SH SEE ALSO"
    echo ".BR cs48210 (1)"
  } >"$out/cs48210-$command.1"
done

{
  header cs48210 "User Commands"
  echo ".SH NAME"
  echo "cs48210 \\- check, compile, compare and update CS48210 converter configurations"
  echo ".SH SYNOPSIS"
  echo ".B cs48210"
  echo "COMMAND [ARGUMENTS]"
  echo ".br"
  echo ".B cs48210"
  echo "COMMAND \\-\\-help | help COMMAND | \\-\\-version"
  echo ".SH DESCRIPTION"
  echo "The command\\-line companion of the Configurator (\\fBcs48210\\-configurator\\fR(1)) works on"
  echo "the configuration folders the Configurator keeps. Exit status: 0 good, 1 findings, 2 usage error"
  echo "or unreadable input."
  echo ".SH COMMANDS"
  echo ".nf"
  "$cli" --help | sed -n '/^commands:$/,$p' | tail -n +2 | roff
  echo ".fi"
  echo ".SH FILES"
  echo "The data folder, named by \\fB\\-\\-version\\fR: the program's own folder when it can be written,"
  echo "otherwise \\fI\$XDG_DATA_HOME/cs48210\\fR (\\fI~/.local/share/cs48210\\fR), holding PROJECTS, MASTER,"
  echo "LANGUAGE and the settings. The shipped language files are in \\fI/usr/share/cs48210/LANGUAGE\\fR."
  echo ".SH SEE ALSO"
  for command in $("$cli" --list-commands); do
    echo ".BR cs48210\\-$(roff <<<"$command") (1),"
  done
  echo ".BR cs48210\\-configurator (1)"
} >"$out/cs48210.1"

{
  header cs48210-configurator "User Commands"
  echo ".SH NAME"
  echo "cs48210\\-configurator \\- prepare the configuration of the CS48210 protocol converter"
  echo ".SH SYNOPSIS"
  echo ".B cs48210\\-configurator"
  echo ".SH DESCRIPTION"
  echo "The Configurator prepares the configuration of the CS48210 protocol converter (an IEC 61850 server"
  echo "on one side, a Modbus TCP master on the other) in six numbered steps: create or open a configuration,"
  echo "set the communication parameters, define the IEC 61850 variables, the Modbus TCP master rules and"
  echo "the known TLS client certificates, then compile the configuration and hand it to the updater."
  echo ".SH FILES"
  echo "As \\fBcs48210\\fR(1): the data folder is \\fI\$XDG_DATA_HOME/cs48210\\fR (\\fI~/.local/share/cs48210\\fR)"
  echo "for an installed program; the About box names the folder in use. A language file of the user's"
  echo "LANGUAGE folder takes the place of a shipped one of the same name."
  echo ".SH SEE ALSO"
  echo ".BR cs48210 (1)"
} >"$out/cs48210-configurator.1"
