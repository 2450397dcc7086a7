#!/bin/sh
# Installs the build into a temporary DESTDIR with prefix /usr and runs the installed program headless:
# the validator must read the installed content, and a short run must reach the game scene on the installed
# shipped database, with its data in the XDG data folder.
#   test_install.sh CMAKE BUILD_DIR
set -eu
cmake=$1 build=$2
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
DESTDIR="$d/root" "$cmake" --install "$build" --prefix /usr >/dev/null
root="$d/root/usr"
for f in bin/inkbrawl share/applications/inkbrawl.desktop share/icons/hicolor/scalable/apps/inkbrawl.svg \
         share/inkbrawl/content/scenes/Game.json share/inkbrawl/data/Scripts/Database/database.bytes; do
  [ -e "$root/$f" ] || { echo "not installed: $f"; exit 1; }
done
out=$("$root/bin/inkbrawl" --validate-content)
echo "$out"
case "$out" in
  *"in $root/share/inkbrawl/content"*) ;;
  *) echo "the installed program did not read the installed content"; exit 1 ;;
esac
# Without the SQL source the database could only be built from, the run must take the installed one.
rm -f "$root/share/inkbrawl/content/database/"*.sql
mkdir -p "$d/home"
XDG_DATA_HOME="$d/home" HOME="$d/home" "$root/bin/inkbrawl" --headless --frames 300 --fixed-dt --report "$d/r.json" >/dev/null 2>&1
grep -q '"activeSceneIndex": 1' "$d/r.json" || { echo "the installed program did not reach the game scene"; exit 1; }
[ -f "$d/home/inkbrawl/prefs.sqlite" ] || { echo "no preference store in the XDG data folder"; exit 1; }
if grep -q "Cannot build the shipped database\|not this version's" "$d/home/inkbrawl/inkbrawl.log"; then
  echo "the installed shipped database was not used"; exit 1
fi
echo "installed game ok"
