#!/usr/bin/env bash
# Checks the Debian packages a build made (cmake --build BUILD --target package,
# configured with -DCMAKE_INSTALL_PREFIX=/usr): the four packages and their
# dependencies, every file under /usr with its licence, no path of the build
# machine, the RUNPATHs, every binary's libraries found in the package tree,
# and ccam-k4 run from that tree on the sample database.
# Usage: scripts/check-packages.sh BUILD
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:?usage: scripts/check-packages.sh BUILD}" && pwd)
source=$(pwd)
echec=0
faute() { echo "ÉCHEC : $*"; echec=1; }

paquets=(libccam-selector1 ccam-selector-moteur ccam-selector-outils libccam-selector-dev)
racine=$(mktemp -d)
trap 'rm -rf "$racine"' EXIT
for p in "${paquets[@]}"; do
    debs=("$build"/"$p"_*.deb)
    deb=${debs[0]}
    if [ ! -f "$deb" ]; then faute "paquet $p absent de $build"; continue; fi
    echo "$(basename "$deb")  $(stat -c %s "$deb") octets"
    dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v -e '^\./$' -e '^\./usr/' | sed 's/^/  hors de \/usr : /' \
        | grep . && faute "$p : fichiers hors de /usr"
    dpkg-deb -c "$deb" | grep -q "\./usr/share/doc/$p/copyright$" || faute "$p : pas de /usr/share/doc/$p/copyright"
    dpkg-deb -x "$deb" "$racine"
    dpkg-deb -f "$deb" Depends > "$racine/$p.depends"
done
[ "$echec" -eq 0 ] || exit 1

depend() { grep -q "$2" "$racine/$1.depends" || faute "$1 ne dépend pas de $2 : $(cat "$racine/$1.depends")"; }
depend libccam-selector1 'ccam-selector-moteur (= '
depend libccam-selector1 'qt6-translations-l10n'
depend libccam-selector1 'libqt6widgets6'
depend ccam-selector-moteur 'libsqlite3-0'
depend ccam-selector-outils 'libccam-selector1 (= '
depend ccam-selector-outils 'ccam-selector-moteur (= '
depend libccam-selector-dev 'libccam-selector1 (= '

# No path of the build machine in any file (reproducible, relocatable).
for chemin in "$source" "$build"; do
    grep -rlaF "$chemin" "$racine/usr" | sed "s|^$racine|  |" | grep . && faute "chemin de construction $chemin dans ces fichiers"
done

lib=$(find "$racine/usr/lib" -name 'libccam_selector.so.1' -printf '%h\n')
[ -n "$lib" ] || { faute "libccam_selector.so.1 absente"; exit 1; }
[ -f "$lib/ccam_selector/libS_CCAMK4.so" ] || faute "moteur absent de $lib/ccam_selector/"
runpath() { LC_ALL=C readelf -d "$1" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p'; }
[ "$(runpath "$lib/libccam_selector.so.1")" = '$ORIGIN/ccam_selector' ] \
    || faute "RUNPATH de libccam_selector.so : '$(runpath "$lib/libccam_selector.so.1")'"
for f in "$lib/libccam_selector_c.so.1" "$racine"/usr/bin/*; do
    [ -z "$(runpath "$f")" ] || faute "$(basename "$f") a un RUNPATH : $(runpath "$f")"
done

# Every binary's libraries found, ours in the package tree.
for f in "$racine"/usr/bin/* "$lib"/*.so.1 "$lib"/ccam_selector/*.so; do
    liens=$(LD_LIBRARY_PATH="$lib" ldd "$f")
    echo "$liens" | grep 'not found' && faute "$(basename "$f") : bibliothèque introuvable"
    echo "$liens" | grep -E 'libccam_selector|libS_CCAMK4' | grep -v "=> $racine/" && faute "$(basename "$f") : bibliothèque hors du paquet"
done

# ccam-k4 from the package tree: the component finds the engine through its RUNPATH.
sortie=$(env -u LD_PRELOAD LD_LIBRARY_PATH="$lib" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
    "$racine/usr/bin/ccam-k4" --ini "$racine/usr/share/ccam/SESAM.ini" --code AAQP350 --date 20250101 --grille 9 \
    GetLPrixCodeCCAM GetCodeRegroupementActeCCAM 2>&1) || faute "ccam-k4 : $sortie"
[ "$sortie" = $'13046\nATM|Acte technique medical' ] || faute "ccam-k4 a répondu : $sortie"

# ccam-demo's screenshots from the package tree: it finds the engine itself too.
captures="$racine/captures"
sortie=$(env -u LD_PRELOAD LD_LIBRARY_PATH="$lib" QT_QPA_PLATFORM=offscreen \
    "$racine/usr/bin/ccam-demo" --ini "$racine/usr/share/ccam/SESAM.ini" --screenshot "$captures" 2>&1 >/dev/null) \
    || faute "ccam-demo --screenshot : $sortie"
[ -f "$captures/selection.png" ] || faute "ccam-demo n'a pas écrit selection.png"

if [ "$echec" -eq 0 ]; then echo "Paquets vérifiés."; else exit 1; fi
