#!/usr/bin/env bash
# Builds the program as a packager would (optimised, warnings fatal here
# only), installs it into a temporary prefix and validates its desktop
# files, makes the Debian package, installs that and starts and ends the
# installed program under an X server as an ordinary user.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}

# NUVREL_CMAKE_LAUNCHER: options naming a compiler launcher (ccache), if any.
# shellcheck disable=SC2086
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUVREL_WERROR=ON \
  -DNUVREL_BUILD_TESTS=OFF -DNUVREL_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr ${NUVREL_CMAKE_LAUNCHER:-} >/dev/null
cmake --build "$build"
tests/ui/real_system_calls.sh "$build/nuvrel"

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
chmod 755 "$stage"
DESTDIR="$stage/root" cmake --install "$build" >/dev/null
desktop-file-validate "$stage/root/usr/share/applications/org.nuvrel.Nuvrel.desktop"
appstreamcli validate --no-net "$stage/root/usr/share/metainfo/org.nuvrel.Nuvrel.metainfo.xml"

rm -f "$build"/nuvrel_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(realpath "$build"/nuvrel_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Depends

if [ "$(id -u)" -ne 0 ]; then
  echo "installing the package needs root: skipped"
  exit 0
fi
export DEBIAN_FRONTEND=noninteractive
apt-get install -y --no-install-recommends "$deb" >/dev/null
trap 'apt-get remove -y nuvrel >/dev/null; rm -rf "$stage"' EXIT

# An ordinary user: the installed program's folder is not writable, so its
# settings go to the user's configuration folder and, through the desktop
# entry's option, its ledger to the user's data folder.
home="$stage/home"
mkdir -p "$home"
chown nobody:nogroup "$home"
status=0
setpriv --reuid=nobody --regid=nogroup --clear-groups \
  env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 \
  xvfb-run -a sh -c 'cd / && nuvrel --data-home 2>"$HOME/stderr.txt" & pid=$!; sleep 3; kill -TERM $pid; wait $pid' ||
  status=$?
if [ "$status" -ne 0 ]; then
  echo "the installed program ended with status $status" >&2
  cat "$home/stderr.txt" >&2
  exit 1
fi
for file in .local/share/nuvrel/co2.csv .config/nuvrel/nuvl.ini; do
  [ -s "$home/$file" ] || { echo "the installed program did not save $file" >&2; exit 1; }
done
if grep -q '^nuvrel:' "$home/stderr.txt"; then
  echo "the installed program reported a problem:" >&2
  cat "$home/stderr.txt" >&2
  exit 1
fi
echo "installed program started, saved both files and ended cleanly"
