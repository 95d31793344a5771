# Sourced by ./run, ./test, ./bench and .ci/run: installs what is missing, configures and builds.

set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_packages() {
    local wanted installed missing
    wanted=$(sed -e 's/#.*//' -e '/^\s*$/d' "$root/packages.txt" | sort -u)
    installed=$(dpkg-query --show --showformat='${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u)
    mapfile -t missing < <(comm -23 <(echo "$wanted") <(echo "$installed"))
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}"
    local as_root=()
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends "${missing[@]}"
}

# build <preset> [target...]
build() {
    local preset=$1
    shift
    install_packages
    [[ -f $root/build/$preset/build.ninja ]] || cmake -S "$root" --preset "$preset"
    [[ -e $root/compile_commands.json ]] || ln -sf "build/$preset/compile_commands.json" "$root/compile_commands.json"
    ninja -C "$root/build/$preset" "$@"
}

# run_tests <preset> [ctest option...]
# In CI a test that fails runs once more, so that one that fails only under the machine's load does not hold back a
# change; its failure stays in the log, and is a fault to mend.
run_tests() {
    local preset=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy \
        ctest --test-dir "$root/build/$preset" --parallel "$(nproc)" --output-on-failure --no-tests=error \
        ${CI:+--repeat until-pass:2} "$@"
}
