# Sourced by the scripts: the build folder, build/ unless $BUILD_DIR names another.
build_dir=${BUILD_DIR:-build}
case "$build_dir" in
/*) ;;
*) build_dir="$root/$build_dir" ;;
esac
