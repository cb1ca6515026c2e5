#!/usr/bin/env bash
# What ./run says before it builds: only compile and link steps are counted,
# so that a later start, which runs only the build's own checks, is told as
# taking a few seconds, and a build cut short is told by what is left of it.
#   build_notice_test.sh PATH/TO/build_notice.sh
set -uo pipefail
notice_sh=$1
fail=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# A build folder of two sources and a program, whose every build first runs
# a check (as the re-check of the globbed source folders does).
mkdir -p "$dir/build"
cat > "$dir/build/build.ninja" <<'NINJA'
rule cxx
  command = : c++ -O2 -o $out -c $in && touch $out
  description = Building CXX object $out
rule link
  command = : c++ -O2 -o $out $in && touch $out && chmod +x $out
  description = Linking CXX executable $out
rule check
  command = :
  description = Re-checking globbed directories...
build check_stamp: check
build a.o: cxx ../a.cpp
build b.o: cxx ../b.cpp
build prog: link a.o b.o || check_stamp
NINJA
touch "$dir/a.cpp" "$dir/b.cpp"
said() { BUILD_JOBS=1 bash "$notice_sh" "$dir/build" Prog 30 prog prog; }
check() {  # what, got, expected
  if [ "$2" != "$3" ]; then printf 'FAIL: %s:\n  got      %s\n  expected %s\n' "$1" "$2" "$3"; fail=1
  else echo "ok: $1"; fi
}
first="The first start builds Prog and the databases it ships with: about 30 minutes, running one compile job at a time on this machine's $(nproc) cores (BUILD_JOBS=N runs N at once, memory allowing); later starts take seconds."
check "nothing built" "$(said)" "$first"
ninja -C "$dir/build" prog >/dev/null || { echo "FAIL: the fake build did not run"; exit 1; }
check "all built: the checks alone" "$(said)" "Building what changed in Prog (a few seconds)..."
sleep 1; touch "$dir/a.cpp"
check "a source changed" "$(said)" "Building what changed in Prog (2 compile and link steps: about 20 minutes)..."
ninja -C "$dir/build" prog >/dev/null
rm -f "$dir/build/prog"
check "cut short before the link" "$(said)" \
  "The first start builds what is left of Prog and the databases it ships with (1 of its 3 compile and link steps): about 10 minutes, running one compile job at a time on this machine's $(nproc) cores (BUILD_JOBS=N runs N at once, memory allowing); later starts take seconds."
exit $fail
