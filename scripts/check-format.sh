#!/usr/bin/env bash
# Fails with the list of C++ files that differ from .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."

differ=()
while IFS= read -r -d '' f; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || differ+=("$f")
done < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')

if [ ${#differ[@]} -ne 0 ]; then
  echo "These files differ from .clang-format (run: clang-format -i FILE):"
  printf '  %s\n' "${differ[@]}"
  exit 1
fi
