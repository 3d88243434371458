#!/usr/bin/env bash
# Brings translations/quantix_*.ts up to date with the texts of the sources: new texts are
# added as unfinished, texts no longer used are dropped. Translate the unfinished ones
# afterwards (Qt Linguist, or by hand); the test TranslationsComplete fails until then.
# TS_DIR names another folder of .ts files (the test updates copies); LUPDATE another lupdate.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
ts_dir=${TS_DIR:-translations}
for ts in "$ts_dir"/quantix_*.ts; do
    "$lupdate" -silent -I . -locations none -no-obsolete -extensions cpp,h \
        ui builtin entry platform -ts "$ts"
done
