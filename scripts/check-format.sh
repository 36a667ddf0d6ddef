#!/usr/bin/env bash
# Checks that every C++ source of the repository follows .clang-format (Debian's
# clang-format), lists the files that do not and fails if there is one. `clang-format -i FILE`
# reformats a file in place.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
    echo "clang-format is missing: ./scripts/install-deps.sh test installs it" >&2
    exit 2
fi

# The files are found through git, so that build folders and other untracked output are
# left out; outside a checkout there would be none to check.
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "check-format.sh finds the files through git: run it in a git checkout" >&2
    exit 2
fi

drifted=()
# The tracked files and the new ones not ignored, as they are in the work tree.
while IFS= read -r -d '' file; do
    if [ -f "$file" ] && ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
        drifted+=("$file")
    fi
done < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.hpp')

if ((${#drifted[@]})); then
    echo "Not formatted as .clang-format says ($(clang-format --version)):" >&2
    printf '  %s\n' "${drifted[@]}" >&2
    echo "Fix with: clang-format -i ${drifted[*]}" >&2
    exit 1
fi
echo "Every C++ file follows .clang-format."
