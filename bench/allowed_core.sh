# Sourced by the benchmark scripts. last_allowed_core prints the last CPU
# that this process may run on, as its affinity (taskset -p) lists it: the
# default core to pin a measurement to. nproc only counts those CPUs, so
# $(nproc) - 1 can name one outside them (under `taskset -c 8-11` nproc is
# 4, and core 3 is not allowed).
last_allowed_core() {
  local list
  list=$(taskset -cp $$) || return 1
  list=${list##*: } # "0-3,8-11": ranges and single CPUs, in order
  echo "${list##*[,-]}"
}
