#!/usr/bin/env bash
# Installs the game under a fresh prefix, as the package lays it out, and starts it
# from / : it must find its data from where its binary lies, not from the build tree.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/games/vellomire"
test -f "$prefix/share/games/vellomire/assets/icon.png"
test -f "$prefix/share/icons/hicolor/256x256/apps/vellomire.png"
test -f "$prefix/share/man/man6/vellomire.6.gz"
cd /
# No assets here or beside the binary: only the installed data folder has them.
out=$("$prefix/games/vellomire" --headless --frames 3 --documents "$prefix/documents" 2>&1)
if grep -q "cannot" <<<"$out"; then
  echo "$out" >&2
  exit 1
fi
