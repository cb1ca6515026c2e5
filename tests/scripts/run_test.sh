#!/usr/bin/env bash
# What ./run builds and lays out for each program: the annual programs start
# the form-6111 program from their tools menu, so after `./run Varnel19` (or
# Varnel18, or Yaldor, which starts both) alone the family folder holds
# FemtarME/Femtar11, linked to the form-6111 program the run built. The run
# command is run as it is, with the real layout script, in a copy of the
# source folder whose package installer does nothing and whose build puts a
# small program at the place the build of this tree puts each target asked
# for (found with ninja in BUILD_DIR); each small program, started, says so.
#   run_test.sh PATH/TO/run PATH/TO/scripts BUILD_DIR
set -uo pipefail
run=$1 scripts=$2 tree=$3
fail=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
check() {  # what, got, expected
  if [ "$2" != "$3" ]; then printf 'FAIL: %s:\n  got      %s\n  expected %s\n' "$1" "$2" "$3"; fail=1
  else echo "ok: $1"; fi
}

src="$dir/src"
mkdir -p "$src/scripts"
cp "$run" "$src/run"
cp "$scripts/layout.sh" "$scripts/build_notice.sh" "$scripts/jobs.sh" "$src/scripts/"
printf '#!/usr/bin/env bash\nexit 0\n' > "$src/scripts/deps.sh"
cat > "$src/scripts/build.sh" <<'BUILD'
#!/usr/bin/env bash
# Each target's file where the build of the tree puts it: a program that says
# it was started. Targets that make no program of their own (the databases)
# make nothing here.
set -euo pipefail
for t in "$@"; do
  echo "$t" >> "$BUILD_DIR/targets"
  file=$(ninja -C "$VARNEL_TREE" -t query "$t" | awk 'f { print $1; exit } /input: phony/ { f = 1 }')
  case "$file" in '' | CMakeFiles/*) continue ;; esac
  mkdir -p "$(dirname "$BUILD_DIR/$file")"
  printf '#!/usr/bin/env bash\necho "$(basename "$0") in $(basename "$PWD")" >> "$VARNEL_STARTED"\n' > "$BUILD_DIR/$file"
  chmod +x "$BUILD_DIR/$file"
done
BUILD
chmod +x "$src/run" "$src/scripts/"*.sh

for prog in Varnel19 Varnel18 Yaldor; do
  family="$dir/family-$prog" build="$dir/build-$prog" started="$dir/started-$prog"
  if ! BUILD_DIR="$build" VARNEL_TREE="$tree" VARNEL_STARTED="$started" \
      bash "$src/run" "$prog" "$family" > "$dir/run.log" 2>&1; then
    echo "FAIL: ./run $prog failed:"; cat "$dir/run.log"; fail=1; continue
  fi
  check "./run $prog started it in its folder" "$(cat "$started" 2>/dev/null)" "$prog in Varnel"
  check "./run $prog built the form-6111 program" "$(grep -c '^Femtar10$' "$build/targets")" 1
  if [ -L "$family/FemtarME/Femtar11" ] && [ -x "$family/FemtarME/Femtar11" ]; then
    echo "ok: ./run $prog laid out FemtarME/Femtar11"
    # The form-6111 program the run built, started from its own folder.
    (cd "$family/FemtarME" && VARNEL_STARTED="$started" ./Femtar11)
    check "FemtarME/Femtar11 after ./run $prog" "$(tail -n 1 "$started")" "Femtar11 in FemtarME"
  else
    echo "FAIL: ./run $prog left no FemtarME/Femtar11 in the family folder: $(ls -A "$family/FemtarME" | tr '\n' ' ')"
    fail=1
  fi
done
exit $fail
