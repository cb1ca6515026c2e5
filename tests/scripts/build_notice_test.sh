#!/usr/bin/env bash
# What ./run says before it builds: only compile and link steps are counted,
# so that a later start, which runs only the build's own checks, is told as
# taking a few seconds, and a first build, a build cut short or one with new
# sources is told by what is left of it. The build folder is a real CMake
# configuration of a small program whose sources are globbed as the family's
# are: every build first re-checks the globbed folders.
#   build_notice_test.sh PATH/TO/build_notice.sh
set -uo pipefail
notice_sh=$1
fail=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/src"
cat > "$dir/src/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(prog CXX)
file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
add_executable(prog ${sources})
CMAKE
echo 'int main() { return 0; }' > "$dir/src/a.cpp"
echo 'int b() { return 1; }' > "$dir/src/b.cpp"
# Configured only, nothing built: as ./run finds a program it never built in
# a build folder the tests or another program configured.
cmake -S "$dir/src" -B "$dir/build" -G Ninja >/dev/null || { echo "FAIL: the program could not be configured"; exit 1; }
said() { BUILD_JOBS=1 bash "$notice_sh" "$dir/build" Prog 30 prog prog; }
check() {  # what, got, expected
  if [ "$2" != "$3" ]; then printf 'FAIL: %s:\n  got      %s\n  expected %s\n' "$1" "$2" "$3"; fail=1
  else echo "ok: $1"; fi
}
build() {
  ninja -C "$dir/build" prog >"$dir/build.log" 2>&1 || { echo "FAIL: the program did not build:"; cat "$dir/build.log"; exit 1; }
}
first="The first start builds Prog and the databases it ships with: about 30 minutes, running one compile job at a time on this machine's $(nproc) cores (BUILD_JOBS=N runs N at once, memory allowing); later starts take seconds."
check "configured, nothing built" "$(said)" "$first"
build
check "all built: the checks alone" "$(said)" "Building what changed in Prog (a few seconds)..."
sleep 1; touch "$dir/src/a.cpp"
check "a source changed" "$(said)" "Building what changed in Prog (2 compile and link steps: about 20 minutes)..."
build
rm -f "$dir/build/prog"
check "cut short before the link" "$(said)" \
  "The first start builds what is left of Prog and the databases it ships with (1 of its 3 compile and link steps): about 10 minutes, running one compile job at a time on this machine's $(nproc) cores (BUILD_JOBS=N runs N at once, memory allowing); later starts take seconds."
build
# A source added to a globbed folder since the build was configured: found
# by the re-check, compiled, and the program linked again.
echo 'int c() { return 2; }' > "$dir/src/c.cpp"
check "a source added" "$(said)" "Building what changed in Prog (2 compile and link steps: about 15 minutes)..."
build
check "the added source built" "$(said)" "Building what changed in Prog (a few seconds)..."
exit $fail
