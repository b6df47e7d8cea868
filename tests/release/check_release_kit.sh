#!/usr/bin/env bash
# Checks the three release packages as a user gets them: unpacks each in a
# scratch folder, checks what they hold and what their documents point to,
# runs the Debian package's bench unpacked from a folder outside the source
# tree and, as root, installs the package with apt, runs it from where it was
# installed and removes it again.
#
#   check_release_kit.sh skelbor-VERSION-win32.zip skelbor-VERSION-win64.zip \
#     skelbor-bench_VERSION_ARCH.deb
set -uo pipefail

if (($# != 3)); then
  echo "usage: $(basename "$0") WIN32.ZIP WIN64.ZIP DEB" >&2
  exit 2
fi
zip32=$(realpath "$1")
zip64=$(realpath "$2")
deb=$(realpath "$3")
scratch=$(mktemp -d /tmp/skelbor-release-kit.XXXXXX)
# Readable by apt's unprivileged download user, which opens the package.
chmod 755 "$scratch"
trap 'rm -rf "$scratch"' EXIT

passed=0
failed=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@" >"$scratch/last.log" 2>&1; then
    passed=$((passed + 1))
    echo "ok    $what"
  else
    failed=$((failed + 1))
    echo "FAIL  $what"
    sed 's/^/      /' "$scratch/last.log" | head -20
  fi
}
has() { grep -q -- "$2" "$1"; }

version=$(basename "$zip32" | sed -n 's/^skelbor-\(.*\)-win32\.zip$/\1/p')
check "the 32-bit zip is named skelbor-VERSION-win32.zip" test -n "$version"
check "the 64-bit zip is named skelbor-$version-win64.zip" \
  test "$(basename "$zip64")" = "skelbor-$version-win64.zip"
check "the Debian package is named skelbor-bench_${version}_$(dpkg --print-architecture).deb" \
  test "$(basename "$deb")" = "skelbor-bench_${version}_$(dpkg --print-architecture).deb"

utf16() { printf '%s' "$1" | sed 's/./&\\x00/g'; }

# Every line of a text file ends in CR LF.
crlf() { [[ -s $1 ]] && ! LC_ALL=C grep -qv $'\r$' "$1"; }

# Every relative link of the Markdown files in a folder names a file there:
# links_resolve FOLDER
links_resolve() {
  local file target missing=0
  while IFS= read -r file; do
    while IFS= read -r target; do
      target=${target%%#*}
      [[ -z $target || $target == *://* || $target == mailto:* ]] && continue
      if [[ ! -e "$(dirname "$file")/$target" ]]; then
        echo "$file links to $target, which is not there"
        missing=1
      fi
    done < <(grep -o '\]([^)]*)' "$file" | sed 's/^](//; s/)$//; s/ .*//')
  done < <(find "$1" -name '*.md')
  return $missing
}

# Paths of the project's sources and builds, which a user's copy does not have.
no_developer_paths() {
  ! grep -nE '(^|[^a-z/])(scripts|build|sim|tests|docs|kit|cmake)/' "$@"
}

# One Windows kit: check_windows_kit ZIP PLATFORM MACHINE-BYTES BITS DESCRIPTION COMPILER
check_windows_kit() {
  local zip=$1 platform=$2 machine=$3 bits=$4 description=$5 compiler=$6
  mkdir "$scratch/$platform"
  (cd "$scratch/$platform" && cmake -E tar xf "$zip")
  local kit="$scratch/$platform/skelbor-$version-$platform"
  local texts=(README.txt skelbor.ini panel.cfg skelbor.h MANUAL.md CHANGELOG.md LICENSE)
  for item in skelbor.gau "${texts[@]}"; do
    check "the $platform zip holds $item" test -s "$kit/$item"
  done
  check "the $platform zip holds nothing else but the manual's images" bash -c \
    "cd '$kit' && [[ \$(find . -type f ! -path './images/*.png' | sort | tr '\n' ' ') == \
'./CHANGELOG.md ./LICENSE ./MANUAL.md ./README.txt ./panel.cfg ./skelbor.gau ./skelbor.h ./skelbor.ini ' ]]"
  for item in "${texts[@]}"; do
    check "the $platform $item has Windows line ends (CR LF) throughout" crlf "$kit/$item"
  done
  check "the $platform README.txt names only files the zip holds" bash -c \
    "cd '$kit' && grep -oE '[A-Za-z0-9_-]+\.(gau|ini|cfg|h|md|txt)\>' README.txt | sort -u | while read -r name; do test -s \"\$name\" || { echo \"no \$name\"; exit 1; }; done"
  check "the $platform MANUAL.md has the sections README.txt sends the reader to" bash -c \
    "for section in \$(grep -o 'section \"[A-Za-z]*\"' '$kit/README.txt' | tr -d '\"' | cut -d' ' -f2); do
       grep -q \"^## [0-9.]* *\$section\" '$kit/MANUAL.md' || { echo \"no section \$section\"; exit 1; }; done"
  check "the $platform README.txt and MANUAL.md name no paths of the project's sources" \
    no_developer_paths "$kit/README.txt" "$kit/MANUAL.md"
  check "the $platform skelbor.gau is a $bits-bit Windows DLL" bash -c \
    "[[ \$(head -c 2 '$kit/skelbor.gau') == MZ ]] &&
     offset=\$(od -An -tu4 -j60 -N4 '$kit/skelbor.gau' | tr -d ' ') &&
     [[ \$(od -An -tx1 -j\$offset -N6 '$kit/skelbor.gau' | tr -d ' \n') == 50450000$machine ]]"
  check "the $platform skelbor.gau is stripped" bash -c \
    "offset=\$(od -An -tu4 -j60 -N4 '$kit/skelbor.gau' | tr -d ' ') &&
     [[ \$(od -An -tu4 -j\$((offset + 12)) -N4 '$kit/skelbor.gau' | tr -d ' ') == 0 ]]"
  check "the $platform skelbor.gau carries version $version in its version resource" \
    env LC_ALL=C grep -qaP "$(utf16 FileVersion)\\x00\\x00(\\x00\\x00)?$(utf16 "$version")" \
    "$kit/skelbor.gau"
  check "the $platform skelbor.gau says it is $description" \
    env LC_ALL=C grep -qaP "$(utf16 "$description")" "$kit/skelbor.gau"
  for name in '\[Default\]' DefaultICAO= VORSearch= NDBSearch= LastICAO= '\[Saved\]' '^00=' '^14=' \
    '\[UserWaypoints\]' '^0001=.*,.*,' '^0002=.*,.*,'; do
    check "the $platform skelbor.ini has $name" has "$kit/skelbor.ini" "$name"
  done
  check "the $platform panel.cfg places gps at 250 x 130" \
    has "$kit/panel.cfg" 'skelbor!gps, *[0-9]*, *[0-9]*, *250, *130'
  local icon_id window_id
  icon_id=$(sed -n 's/^gauge[0-9]*=skelbor!icon, *[0-9]*, *[0-9]*, *50, *25, *\([0-9]*\).*/\1/p' \
    "$kit/panel.cfg")
  window_id=$(sed -n 's/^ident=\([0-9]*\).*/\1/p' "$kit/panel.cfg")
  check "the $platform panel.cfg places icon at 50 x 25 with a window id" test -n "$icon_id"
  check "the $platform panel.cfg gives the display's window the icon's id ($icon_id)" \
    test "$icon_id" = "$window_id"
  check "the $platform panel.cfg's window id is not 225, the simulator's own GPS window's" \
    test "$window_id" != 225
  for name in GetICAO SetICAO __stdcall LoadLibraryA GetProcAddress 'at most 12 characters' \
    '4 characters'; do
    check "the $platform skelbor.h tells about $name" has "$kit/skelbor.h" "$name"
  done
  if command -v "$compiler" >/dev/null; then
    check "skelbor.h compiles for $bits-bit Windows" bash -c \
      "echo '#include \"$kit/skelbor.h\"' | $compiler -fsyntax-only -Wall -Werror -x c -"
  fi
  check "the $platform MANUAL.md and CHANGELOG.md link only to files the zip holds" \
    links_resolve "$kit"
  check "the $platform LICENSE is the MIT licence" has "$kit/LICENSE" 'MIT License'
}

check_windows_kit "$zip32" win32 4c01 32 "for the 32-bit simulator" i686-w64-mingw32-gcc-posix
check_windows_kit "$zip64" win64 6486 64 "for 64-bit simulators" x86_64-w64-mingw32-gcc-posix
check "the two kits differ only in their module" bash -c \
  "diff -r -x skelbor.gau '$scratch/win32/skelbor-$version-win32' '$scratch/win64/skelbor-$version-win64'"


# The Debian package: what it says of itself, what it holds, what it needs.
arch=$(dpkg --print-architecture)
field() { dpkg-deb -f "$deb" "$1"; }
check "the package is skelbor-bench $version for $arch" bash -c \
  "[[ '$(field Package) $(field Version) $(field Architecture)' == 'skelbor-bench $version $arch' ]]"
mkdir "$scratch/unpacked" "$scratch/run"
dpkg-deb -x "$deb" "$scratch/unpacked"
root=$scratch/unpacked
doc=usr/share/doc/skelbor-bench
check "the package installs under /usr only" bash -c \
  "[[ -z \$(dpkg-deb -c '$deb' | awk '{print \$6}' | grep -v '^\./usr/\|^\./\$') ]]"
for item in usr/bin/skelbor-bench usr/bin/skelbor-navdata-load usr/lib/skelbor/skelbor.gau \
  usr/lib/skelbor/256.bmp usr/lib/skelbor/512.bmp usr/lib/skelbor/513.bmp usr/lib/skelbor/768.bmp \
  usr/share/skelbor/data/apt.dat.gz usr/share/skelbor/data/nav.dat.gz \
  usr/share/skelbor/data/airports.csv.gz usr/share/skelbor/data/COPYING.GPL-2 \
  usr/share/skelbor/data/README.md \
  $doc/README.md $doc/copyright $doc/CHANGELOG.md $doc/MANUAL.md $doc/bench/README.md \
  $doc/serve/README.md; do
  check "the package holds /$item" test -s "$root/$item"
done
check "the package holds the example scripts" bash -c "ls '$root'/usr/share/skelbor/examples/*.skb"
check "the package's README names no paths of the project's sources" \
  no_developer_paths "$root/$doc/README.md"
check "the package's documents link only to files the package holds" links_resolve "$root/$doc"

# Depends: the libraries the programs and the module are linked with, and the
# font. Each library ldd finds must come from a package Depends names (libc6
# aside) or from one that those depend on, and none may be missing.
depends=$(field Depends)
echo "      Depends: $depends"
named=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g' | grep -v '^$' | sort -u)
closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances $named 2>/dev/null | sed -n 's/^\([^ <][^ ]*\)$/\1/p' |
  sed 's/:.*//' | sort -u)
check "Depends names fonts-liberation, the font the bench draws with" \
  grep -qx fonts-liberation <<<"$named"
# The package a library file came with; dpkg knows a file by the path it was
# unpacked to, which /usr-merged systems reach under /lib and /usr/lib alike.
package_of() {
  local path
  for path in "$1" "$(realpath "$1")" "${1#/usr}" "/usr${1#/usr}"; do
    dpkg -S "$path" 2>/dev/null | head -1 | cut -d: -f1 | grep . && return
  done
  echo "(no package)"
}
elves=()
while IFS= read -r file; do
  file -b "$file" | grep -q '^ELF' && elves+=("$file")
done < <(find "$root/usr" -type f)
check "the package holds the two programs and the module as ELF files" test ${#elves[@]} -eq 3
for elf in "${elves[@]}"; do
  name=${elf#"$root"}
  check "ldd finds every library $name needs" bash -c "! ldd '$elf' | grep 'not found'"
  needed=$(objdump -p "$elf" | awk '$1 == "NEEDED" {print $2}')
  for library in $(ldd "$elf" | awk '$2 == "=>" && $3 ~ /^\// {print $3}'); do
    package=$(package_of "$library")
    [[ $package == libc6 ]] && continue
    if grep -qx "$(basename "$library")" <<<"$needed"; then
      check "Depends names $package, for $(basename "$library") that $name links" \
        grep -qx "$package" <<<"$named"
    else
      check "$package, for $(basename "$library") under $name, comes with Depends" \
        grep -qx "$package" <<<"$named"$'\n'"$closure"
    fi
  done
done

# Unpacked anywhere, the bench finds its module and data beside itself.
cd "$scratch/run"
bench=$root/usr/bin/skelbor-bench
check "the unpacked bench tells its version" bash -c \
  "[[ \$('$bench' --version) == 'skelbor-bench $version' ]]"
check "the unpacked bench runs its demo from a scratch folder" "$bench" demo --out demo
for file in 1-airport.png 9-arrival.png flight.log flight.gpx flight.csv flight-plot.png; do
  check "the demo wrote $file" test -s "demo/$file"
done
check "the unpacked bench runs an example script" \
  "$bench" run "$root/usr/share/skelbor/examples/no_gps_module.skb"
check "the unpacked loader reads the bundled data" \
  "$root/usr/bin/skelbor-navdata-load" "$root/usr/share/skelbor/data/apt.dat.gz" \
  "$root/usr/share/skelbor/data/nav.dat.gz" "$root/usr/share/skelbor/data/airports.csv.gz"

# Installed with apt, as a user does, where this runs as root. One check at a
# time on the machine (flock); whatever happens, an interruption too, the
# package is removed again. It has no scripts of its own (but ldconfig), so
# removing it leaves the machine as it was but for dependencies apt brought.
not_run=()
apt_get=(env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=600)
package_present() {
  local status
  status=$(dpkg-query -W -f='${db:Status-Status}' skelbor-bench 2>/dev/null) || return 1
  [[ -n $status && $status != not-installed ]]
}
remove_package() {
  package_present || return 0
  # dpkg itself where an interrupted installation keeps apt from acting.
  "${apt_get[@]}" purge skelbor-bench >/dev/null 2>&1 ||
    dpkg --purge --force-remove-reinstreq skelbor-bench >/dev/null 2>&1
  ! package_present || echo "!!! skelbor-bench could not be removed: dpkg --purge skelbor-bench" >&2
}
install_check() {
  trap 'remove_package; rm -rf "$scratch"' EXIT
  trap 'exit 130' INT TERM
  if package_present; then
    echo "      skelbor-bench $(dpkg-query -W -f='${Version}' skelbor-bench) was installed: replaced" \
      "for the check, and removed after it"
  fi
  cp "$deb" "$scratch/"
  check "apt-get installs ./$(basename "$deb") with its dependencies" \
    "${apt_get[@]}" install --reinstall --allow-downgrades --no-install-recommends \
    "$scratch/$(basename "$deb")"
  check "skelbor-bench is on the PATH at /usr/bin" \
    test "$(command -v skelbor-bench)" = /usr/bin/skelbor-bench
  check "the installed bench runs its demo" skelbor-bench demo --out installed-demo
  check "the installed demo wrote flight-plot.png" test -s installed-demo/flight-plot.png
  cp /usr/share/skelbor/examples/seattle_world.skb .
  check "the installed bench runs a copy of an example script" skelbor-bench run seattle_world.skb
  check "apt-get removes it again, and nothing of it stays" bash -c \
    "$(declare -p apt_get); \"\${apt_get[@]}\" purge skelbor-bench >/dev/null &&
     [[ ! -e /usr/bin/skelbor-bench && ! -e /usr/lib/skelbor && ! -e /usr/share/skelbor &&
        ! -e /usr/share/doc/skelbor-bench ]]"
}
if [[ $(id -u) -eq 0 ]] && command -v apt-get >/dev/null; then
  exec 9>/run/lock/skelbor-bench-package-check
  flock 9
  install_check
else
  not_run+=("installing the Debian package with apt-get and running it from /usr/bin: needs root")
fi

echo "release kit: $passed passed, $failed failed"
for what in "${not_run[@]}"; do
  echo "!!! NOT RUN: $what"
done
((failed == 0))
