#!/usr/bin/env bash
# Checks a Debian package of Quantix (scripts/package-deb.sh): its name and fields, that
# unpacked into a scratch root its programs run from there, and lintian's verdict when lintian
# is installed. Prints "deb: N passed, M failed" last; exits 1 when a check failed.
set -uo pipefail
deb=$1
version=$(sed -n 's/^project(Quantix VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
passed=0
failed=0
check() { # NAME COMMAND...
    local name=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
        echo "deb check passed: $name"
    else
        failed=$((failed + 1))
        echo "deb check FAILED: $name" >&2
    fi
}

named_right() { [ "$(basename "$deb")" = "quantix_${version}_amd64.deb" ]; }
fields_right() {
    local control
    control=$(dpkg-deb -f "$deb") || return 1
    grep -q '^Section: science$' <<<"$control" &&
        grep -q '^Depends: .*libqt6widgets6' <<<"$control" &&
        grep -q '^Depends: .*libc6' <<<"$control"
}
holds_files() {
    local list
    list=$(dpkg-deb -c "$deb" | awk '{print $6}') || return 1
    local f
    for f in ./usr/bin/quantix ./usr/bin/quantix-cli ./usr/share/doc/quantix/copyright \
        ./usr/share/doc/quantix/changelog.gz ./usr/share/man/man1/quantix.1.gz \
        ./usr/share/man/man1/quantix-cli.1.gz \
        ./usr/share/applications/io.github.quantix.Quantix.desktop \
        ./usr/share/metainfo/io.github.quantix.Quantix.metainfo.xml \
        ./usr/share/icons/hicolor/scalable/apps/quantix.svg \
        ./usr/share/bash-completion/completions/quantix-cli \
        ./usr/share/zsh/vendor-completions/_quantix-cli \
        ./usr/share/fish/vendor_completions.d/quantix-cli.fish; do
        grep -qx -- "$f" <<<"$list" || { echo "missing from the package: $f" >&2; return 1; }
    done
    ! grep -q 'applications/quantix.desktop$' <<<"$list"
}
runs_unpacked() {
    dpkg-deb -x "$deb" "$root" || return 1
    "$root/usr/bin/quantix-cli" --version | grep -q "^quantix-cli $version" &&
        QT_QPA_PLATFORM=offscreen "$root/usr/bin/quantix" --version | grep -q "^quantix $version" &&
        [ "$(printf '1 ft m\n' | "$root/usr/bin/quantix-cli" -d "$(dirname "$0")/../docs/sample")" = 0.3048 ]
}
lintian_clean() {
    if ! command -v lintian >/dev/null; then
        echo "lintian is not installed; not linted" >&2
        return 0
    fi
    local out
    out=$(lintian --fail-on error "$deb" 2>&1)
    local status=$?
    [ -n "$out" ] && echo "$out"
    return $status
}

check "file name quantix_${version}_amd64.deb" named_right
check "section and computed Depends" fields_right
check "every file in place, no old desktop entry" holds_files
check "programs run from an unpacked root" runs_unpacked
check "lintian reports no error" lintian_clean
echo "deb: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
