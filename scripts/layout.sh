#!/usr/bin/env bash
# Lays out a family folder from a build folder:
#   FAMILY/Madad.VLX           shared tables (replaced only by a later shipped index)
#   FAMILY/Varnel/             the annual-return programs, their yearly databases and templates
#   FAMILY/FemtarME/ FAMILY/Shevach/
set -euo pipefail
build="$(cd "$1" && pwd)"; family="$2"   # links to the programs need an absolute path
out="$build/family"
mkdir -p "$family/Varnel" "$family/FemtarME" "$family/Shevach"

lock_month() { sqlite3 "$1" "SELECT LockMonth FROM LockMadad LIMIT 1;" 2>/dev/null || echo ""; }
if [ -f "$out/Madad.VLX" ]; then
  if [ ! -f "$family/Madad.VLX" ]; then
    cp "$out/Madad.VLX" "$family/Madad.VLX"
  else
    have=$(lock_month "$family/Madad.VLX"); ship=$(lock_month "$out/Madad.VLX")
    if [ -n "$ship" ] && { [ -z "$have" ] || [ "$ship" \> "$have" ]; }; then
      cp "$family/Madad.VLX" "$family/Madad.VLX.bak"
      # Copied into the live file with the programs' own checks (a running
      # program may hold it open); a refusal keeps the tables in force.
      "$build/lib/tools/varnel-tables" install "$out/Madad.VLX" "$family" ||
        echo "layout: the shipped tables were not installed; the tables in force stay" >&2
    fi
  fi
fi

for year in 2019 2018; do
  yy=${year:2:2}
  [ -x "$build/annual/Varnel$yy" ] && ln -sf "$build/annual/Varnel$yy" "$family/Varnel/Varnel$yy"
  tpl="$out/D$year.VLX.ZRV"
  if [ -f "$tpl" ]; then
    cp "$tpl" "$family/Varnel/D$year.VLX.ZRV"
    [ -f "$family/Varnel/D$year.VLX" ] || cp "$tpl" "$family/Varnel/D$year.VLX"
  fi
done

# The templates of the multi-year edition's yearly databases of 2004 to 2017,
# beside the annual programs; the edition makes each missing database from its
# template at start, so a user's database is never replaced here.
for tpl in "$out"/D2004SP1.VLX.ZRV "$out"/D20[01][0-9].VLX.ZRV; do
  [ -f "$tpl" ] || continue
  name=$(basename "$tpl")
  case "$name" in D2018.*|D2019.*|D200[0-3].*) continue ;; esac
  cp "$tpl" "$family/Varnel/$name"
done

# The multi-year edition beside the annual programs, with the databases of its
# own years 1999 to 2003: each is copied from its template only when missing,
# so a user's returns are never replaced here.
[ -x "$build/multiyear/Yaldor" ] && ln -sf "$build/multiyear/Yaldor" "$family/Varnel/Yaldor"
for name in VARNEL D2000 D2001 D2002 D2003; do
  tpl="$out/$name.VLX.ZRV"
  [ -f "$tpl" ] || continue
  [ -f "$family/Varnel/$name.VLX" ] || cp "$tpl" "$family/Varnel/$name.VLX"
done

# The form-6111 program, installed as Femtar11 (the name the annual return
# starts) beside its template; the program makes Femtar10.VLX from the template
# when it is missing, so a user's database is never replaced here.
[ -x "$build/form6111/Femtar10" ] && ln -sf "$build/form6111/Femtar10" "$family/FemtarME/Femtar11"
if [ -f "$out/Femtar10.VLX.ZRV" ]; then
  cp "$out/Femtar10.VLX.ZRV" "$family/FemtarME/Femtar10.VLX.ZRV"
fi

# The betterment-tax program beside its template; the program makes
# Shevach.VLX from the template when it is missing, so a user's deals are never
# replaced here.
[ -x "$build/betterment/Qubrin" ] && ln -sf "$build/betterment/Qubrin" "$family/Shevach/Qubrin"
if [ -f "$out/Shevach.vlx.zrv" ]; then
  cp "$out/Shevach.vlx.zrv" "$family/Shevach/Shevach.vlx.zrv"
fi
