#!/usr/bin/env bash
# Runs a test binary as the unprivileged user "nobody" on a private copy of the program folder,
# so tests prove the programs need no root rights wherever the build tree lies.
# Usage: run-as-nobody.sh TEST_BINARY PROGRAM_FOLDER [test arguments...]
set -euo pipefail
binary=$1
program_folder=$2
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$program_folder" "$work/bin"
cp "$binary" "$work/"
# The engine configuration names its own folder; point the copy at itself.
sed -i "s|^RootDirectory *=.*|RootDirectory = $work/bin/Fb/|" "$work/bin/Fb/firebird.conf"
chmod -R a+rX "$work"
chmod 755 "$work"

setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env HOME=/tmp TMPDIR=/tmp XDG_RUNTIME_DIR= QT_QPA_PLATFORM=offscreen \
    QVDINER_PROGRAM_FOLDER="$work/bin" LD_LIBRARY_PATH="$work/bin" \
    "$work/$(basename "$binary")" "$@"
