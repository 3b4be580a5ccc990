#!/bin/sh
# Installs the build into a scratch prefix and uses it as a user and another program's developer
# would: the programs run from there and find their data and library, and a program compiled
# against the installed headers and zenfind.pc alone links libzenfind.so.
# Arguments: build folder, project version, consumer source.
set -eu
build="$1"; version="$2"; consumer="$3"
work="$(mktemp -d)"
prefix="$work/prefix"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# What `cmake --install` does, except that its list of installed files goes into the scratch folder
# and not into the build folder, which the test must leave as it is.
sed 's|^file(WRITE "[^"]*/${CMAKE_INSTALL_MANIFEST}"|file(WRITE "'"$work"'/${CMAKE_INSTALL_MANIFEST}"|' \
  "$build/cmake_install.cmake" >"$work/install.cmake"
grep -q "$work/\${CMAKE_INSTALL_MANIFEST}" "$work/install.cmake" || fail "the install script has changed its form"
cmake -DCMAKE_INSTALL_PREFIX="$prefix" -P "$work/install.cmake" >/dev/null

for f in bin/zentora bin/zentora-cli share/zentora/help/index.htm share/zentora/help/German/index.htm share/zentora/sounds/plan.wav \
         share/zentora/translations/German.qm share/applications/org.example.zentora.desktop \
         share/mime/packages/zentora-plan.xml share/metainfo/org.example.zentora.metainfo.xml \
         share/icons/hicolor/scalable/apps/zentora.svg share/icons/hicolor/256x256/apps/zentora.png \
         share/man/man1/zentora.1.gz share/man/man1/zentora-cli.1.gz include/zenfind/zenfind_export.h \
         share/bash-completion/completions/zentora-cli share/zsh/vendor-completions/_zentora-cli \
         share/fish/vendor_completions.d/zentora-cli.fish; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
ls "$prefix"/lib*/libzenfind.so* >/dev/null 2>&1 || fail "libzenfind.so is not installed"
[ ! -e "$prefix/share/zentora/translations/German.ts" ] || fail "the translation source is installed"

# One version everywhere.
[ "$("$prefix/bin/zentora-cli" --version)" = "zentora-cli $version" ] || fail "zentora-cli --version"
[ "$("$prefix/bin/zentora" --version)" = "zentora $version" ] || fail "zentora --version"

# The manual page and the completion are made from the command table: every command is in both,
# the page reads without warnings, and the completion completes commands and option values.
page="$prefix/share/man/man1/zentora-cli.1.gz"
completion="$prefix/share/bash-completion/completions/zentora-cli"
warnings="$(LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -l "$page" 2>&1 >/dev/null)"
[ -z "$warnings" ] || fail "the zentora-cli manual page: $warnings"
for c in $("$prefix/bin/zentora-cli" --help | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p'); do
  gzip -dc "$page" | grep -q "^\.B $(echo "$c" | sed 's/-/\\\\-/g')" || fail "the manual page lacks $c"
  grep -q "^        $c) " "$completion" || fail "the completion lacks $c"
done
words="$(bash -c '. "$1"; COMP_WORDS=(zentora-cli track); COMP_CWORD=1; _zentora_cli; echo "${COMPREPLY[*]}"' sh "$completion")"
[ "$words" = "track track-status track-stop" ] || fail "completing \"track\" gives \"$words\""
words="$(bash -c '. "$1"; COMP_WORDS=(zentora-cli tasks p.znt --filter i); COMP_CWORD=4; _zentora_cli; echo "${COMPREPLY[*]}"' sh "$completion")"
[ "$words" = "in-progress" ] || fail "completing a --filter value gives \"$words\""

# The installed program finds the installed library and data, not the build tree's.
ldd "$prefix/bin/zentora" | grep -q "$prefix/.*libzenfind" || fail "zentora does not load the installed libzenfind.so: $(ldd "$prefix/bin/zentora" | grep zenfind)"
home="$(mktemp -d)"
XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" HOME="$home" QT_QPA_PLATFORM=offscreen \
  "$prefix/bin/zentora" --self-test >"$home/self-test.log" 2>&1 || { cat "$home/self-test.log"; rm -rf "$home"; fail "self-test of the installed program"; }
rm -rf "$home"

# Another program compiles against the installed headers and links through pkg-config.
pc="$(dirname "$(ls "$prefix"/lib*/pkgconfig/zenfind.pc)")"
[ "$(PKG_CONFIG_PATH="$pc" pkg-config --modversion zenfind)" = "$version" ] || fail "zenfind.pc version"
libdir="$(PKG_CONFIG_PATH="$pc" pkg-config --variable=libdir zenfind)"
# shellcheck disable=SC2046
c++ -std=c++17 -fPIC -o "$prefix/consumer" "$consumer" $(PKG_CONFIG_PATH="$pc" pkg-config --cflags --libs zenfind) \
  -Wl,-rpath,"$libdir" || fail "a program does not compile against the installed headers"
"$prefix/consumer" || fail "the consumer does not find what the library should find"
echo "installed tree complete"
