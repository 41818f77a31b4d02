#!/usr/bin/env bash
# The suite target builds all that the default target builds except the
# tests, and nothing of a test: every build command of `all` that `suite`
# lacks belongs to a test target (*_test), and none of `suite` does.
# Usage: suite_target_test.sh BUILD_DIR (a Ninja build).
set -euo pipefail
build=$1
test_command='_test([^A-Za-z0-9]|$)|gtest'
all=$(ninja -C "$build" -t commands all | sort -u)
suite=$(ninja -C "$build" -t commands suite | sort -u)
status=0
if grep -Eq "$test_command" <<<"$suite"; then
  echo "the suite target builds test code:"
  grep -E "$test_command" <<<"$suite" | cut -c1-300
  status=1
fi
missing=$(comm -23 <(echo "$all") <(echo "$suite") | grep -Ev "$test_command" || true)
if [ -n "$missing" ]; then
  echo "the default target builds what the suite target lacks:"
  cut -c1-300 <<<"$missing"
  status=1
fi
for program in dvq0 dvq1 dvq10 dvq11 dvq12; do
  grep -q -- "-o suite/$program/$program\b" <<<"$suite" || { echo "the suite target does not link $program"; status=1; }
done
exit $status
