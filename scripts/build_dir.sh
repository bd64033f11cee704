# Sourced by the scripts: the build folder, build/ unless $BUILD_DIR names another,
# and the sanitizer and fuzzing build folder beside it.
build_dir=${BUILD_DIR:-build}
case "$build_dir" in
/*) ;;
*) build_dir="$root/$build_dir" ;;
esac
# The clang build with the sanitizers and the fuzzers beside it.
fuzz_dir=${FUZZ_BUILD_DIR:-$build_dir-fuzz}
case "$fuzz_dir" in
/*) ;;
*) fuzz_dir="$root/$fuzz_dir" ;;
esac
