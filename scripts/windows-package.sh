#!/usr/bin/env bash
# Builds Quantix for 64-bit Windows (preset windows, against the Qt of scripts/windows-qt.sh)
# and packs a portable copy: quantix.exe and quantix-cli.exe with the Qt libraries, the Qt
# plugins (platform, style, image formats, TLS) and the MinGW runtime they need, in one folder,
# zipped as build/Quantix-<version>-win64.zip. Unpacked anywhere the user may write, the
# program keeps its packages and Currency.txt beside itself. Prints the zip's path on its last
# line.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
QUANTIX_WINDOWS_QT=$(bash scripts/windows-qt.sh | tail -n 1)
export QUANTIX_WINDOWS_QT
cmake --preset windows >/dev/null
cmake --build --preset windows -j "${JOBS:-$(nproc)}" --target quantix quantix-cli >/dev/null

version=$(sed -n 's/^project(Quantix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=Quantix-$version-win64
stage=build/windows/package
folder=$stage/$name
zip=$PWD/build/$name.zip
rm -rf "$stage" "$zip"
mkdir -p "$folder"

qt=$QUANTIX_WINDOWS_QT
cxx=x86_64-w64-mingw32-g++-posix
# Where the DLLs the programs and plugins name are found; system DLLs are in none of them.
search=("$qt/bin" "$(dirname "$($cxx -print-file-name=libstdc++-6.dll)")"
    "$(dirname "$(realpath "$($cxx -print-file-name=libwinpthread-1.dll)")")")

cp build/windows/bin/quantix.exe build/windows/bin/quantix-cli.exe "$folder/"
plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll tls/qschannelbackend.dll)
for dll in "$qt"/plugins/imageformats/*.dll; do
    plugins+=("imageformats/$(basename "$dll")")
done
for plugin in "${plugins[@]}"; do
    mkdir -p "$folder/$(dirname "$plugin")"
    cp "$qt/plugins/$plugin" "$folder/$plugin"
done

# Every DLL the executables and plugins import, and the DLLs those import, beside quantix.exe.
queue=("$folder"/*.exe "$folder"/*/*.dll)
while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    while read -r dll; do
        [ -e "$folder/$dll" ] && continue
        for dir in "${search[@]}"; do
            if [ -f "$dir/$dll" ]; then
                cp "$dir/$dll" "$folder/$dll"
                queue+=("$folder/$dll")
                break
            fi
        done
    done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: \(.*\)$/\1/p')
done

# Debugging information stays in the build folder.
find "$folder" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

# Qt looks for its plugins and its own translations beside the program.
mkdir -p "$folder/translations"
cp "$qt"/translations/qtbase_*.qm "$folder/translations/"
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$folder/qt.conf"

cp LICENSE "$folder/LICENSE.txt"
{
    echo "Quantix $version for 64-bit Windows"
    echo
    echo "Unpack this folder anywhere you may write and start quantix.exe. The packages (*.qx)"
    echo "and Currency.txt are kept in this folder, beside the program. Where the folder is"
    echo "read-only (for example under C:\\Program Files), they go to %APPDATA%\\Quantix"
    echo "instead. quantix-cli.exe converts on the command line from the same packages."
} | sed 's/$/\r/' >"$folder/README.txt"

(cd "$stage" && zip -q -r -X "$zip" "$name")
echo "$(find "$folder" -type f | wc -l) files, $(du -sk "$folder" | cut -f1) KB unpacked, $(($(stat -c %s "$zip") / 1024)) KB zipped" >&2
echo "$zip"
