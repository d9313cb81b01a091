#!/usr/bin/env bash
# Builds, then runs the conveyor fault tests (Torfresma, Aplipack and Asuan) over and over on one
# CPU core that two busy loops also want, so that the station's threads, the simulators and the
# test take turns late: a handshake that holds only when every thread runs at once fails here.
# The first argument is the number of rounds (default 5); PA_STRESS_CORE picks the core (default
# the first one this shell may use); the whole run stops after PA_STRESS_TIMEOUT seconds (default
# 900), failing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rounds=${1:-5}
core=${PA_STRESS_CORE:-$(taskset -pc $$ | sed 's/.*: //; s/[-,].*//')}
"$root/scripts/setup.sh"

busy=()
stop_busy() { kill "${busy[@]}" 2>/dev/null || true; }
trap stop_busy EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for _ in 1 2; do
  taskset -c "$core" sh -c 'while :; do :; done' &
  busy+=($!)
done

echo "stress: $rounds rounds of the conveyor fault tests on core $core, shared with two busy loops"
QT_QPA_PLATFORM=offscreen timeout "${PA_STRESS_TIMEOUT:-900}" taskset -c "$core" \
  "${PA_BUILD_DIR:-$root/build}/tests/station/estacao_tests" --gtest_brief=1 --gtest_repeat="$rounds" \
  --gtest_filter='EsteirasFalhasTest.*:EsteiraAsuanFalhasTest.*:EsteiraAsuanTest.PlcQueFalhaDuranteOuDepoisDaLeitura'
