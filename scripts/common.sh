# Shared by the scripts. These functions leave standard input and output to the caller.
# shellcheck shell=bash

root=$(CDPATH= cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
czech_text=/usr/share/games/fortunes/cs/klasik-cz
read -ra cxx <<<"${CXX:-c++}"

say() { echo "hacek: $*" >&2; }

# Runs a command and shows its output only if it fails.
quietly() {
  local output
  output=$("$@" 2>&1 </dev/null) && return
  echo "$output" >&2
  return 1
}

has_header() { echo "#include <$1>" | "${cxx[@]}" "${@:2}" -x c++ -E -; }

# Looks for what a Debian package provides, so that the answer holds on other systems too.
has() {
  case $1 in
    g++) type -P "${cxx[0]}" ;;
    g++-*-multilib) has_header algorithm -m16 -ffreestanding ;;
    libgtest-dev) has_header gtest/gtest.h ;;
    libbenchmark-dev) has_header benchmark/benchmark.h ;;
    locales) [[ -e /usr/share/i18n/locales/cs_CZ ]] ;;
    fortunes-cs) [[ -e $czech_text ]] ;;
    *) type -P "$1" ;;
  esac >/dev/null 2>&1
}

# need PACKAGE...: installs those that are missing, or names them and fails where it cannot.
# It fails too rather than remove a package that is in the way.
need() {
  local package missing=() as_root=(env)
  for package; do has "$package" || missing+=("$package"); done
  ((${#missing[@]})) || return 0

  ((EUID == 0)) || as_root=(sudo env)
  if ! has apt-get || ! has "${as_root[0]}"; then
    say "please install these (as Debian names them): ${missing[*]}"
    return 1
  fi
  say "installing ${missing[*]}"
  quietly "${as_root[@]}" apt-get update
  quietly "${as_root[@]}" DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-remove --no-install-recommends "${missing[@]}"
}

# build FOLDER [CMAKE OPTION...]
build() {
  [[ -e $1/CMakeCache.txt ]] || say "building in ${1#"$root"/}"
  quietly cmake -S "$root" -B "$@"
  quietly cmake --build "$1" --parallel "$(getconf _NPROCESSORS_ONLN)"
}

# run_tests FOLDER [CTEST OPTION...]
run_tests() {
  ctest --output-on-failure --no-tests=error --parallel "$(getconf _NPROCESSORS_ONLN)" \
    --test-dir "$@"
}
