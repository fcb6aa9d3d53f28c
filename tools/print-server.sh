# A private print server, sourced by tools/test-services (the tests' CUPS) and
# tools/run-main (the demo's, on a machine without a CUPS destination): a test
# IPP printer (ippeveprinter, on localhost at a free port, PDF only, keeping
# every job it receives as a PDF file) and a private cupsd on 127.0.0.1 (free
# port) with its own ServerRoot, spool, cache, state and logs, no browsing or
# sharing, holding raw queues that feed that printer. The machine's CUPS is
# never used.
#
#   print_server_start DIR JOBS QUEUE...   DIR: an empty folder others may pass
#                                          through (711); JOBS: where each job
#                                          is kept, as "<n>-<job title>.pdf"
#                                          for the printer's n-th job (from 1)
#   print_server_stop
#
# print_server_start exports PELK_CUPS_SERVER (host:port of the cupsd),
# PELK_CUPS_PRINTER_URI and PELK_CUPS_JOB_DIR; the first queue is the
# server's default destination. Clients reach it with
# CUPS_SERVER=$PELK_CUPS_SERVER CUPS_SERVERROOT=DIR/etc.

cupsd_pid=""
ipp_pid=""
bus_pid=""

port_in_use() { ss -Hltn "sport = :$1" 2>/dev/null | grep -q .; }

# Waits up to 10 s for a TCP port on 127.0.0.1 to accept, while `pid` lives.
wait_for_port() {
  local port=$1 pid=$2
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || return 1
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  return 1
}

# Waits up to 30 s for `probe` (a command) to succeed, while `pid` lives: a
# server that accepts connections may not answer requests yet, and a loaded
# machine widens that gap.
wait_for_answer() {
  local pid=$1
  shift
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || return 1
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

# lpstat says whether the scheduler answers, and exits 0 either way.
cupsd_answers() { LC_ALL=C CUPS_SERVER=$1 lpstat -r 2>/dev/null | grep -qx "scheduler is running"; }

free_port() {
  local port
  for _ in $(seq 1 20); do
    port=$((20000 + RANDOM % 40000))
    port_in_use "$port" || { echo "$port"; return 0; }
  done
  return 1
}

# Ends one process started here: TERM, up to 5 s, then KILL.
stop_pid() {
  local pid=$1
  [ -n "$pid" ] || return 0
  if kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
}

print_server_stop() {
  stop_pid "$cupsd_pid"
  cupsd_pid=""
  stop_pid "$ipp_pid"
  ipp_pid=""
  stop_pid "$bus_pid"
  bus_pid=""
}

print_server_fail() {
  local dir=$1 f
  echo "print server: $2; its logs:" >&2
  for f in "$dir"/*.log "$dir"/log/error_log; do
    [ -f "$f" ] && { echo "== $f" >&2; tail -n 30 "$f" >&2; }
  done
  return 1
}

# The test printer: ippeveprinter keeps each job's PDF (-k) in the job folder.
# It insists on a D-Bus system bus for service announcements, so it gets a
# private one of its own; nothing is announced on it.
start_ipp_printer() {
  local dir=$1 jobs=$2 port attempt
  mkdir -p "$jobs"
  cat >"$dir/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <listen>unix:path=$dir/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/>
  </policy>
</busconfig>
CONF
  dbus-daemon --config-file="$dir/bus.conf" --nofork --nopidfile >"$dir/bus.log" 2>&1 &
  bus_pid=$!
  for _ in $(seq 1 50); do [ -S "$dir/bus" ] && break; sleep 0.05; done
  [ -S "$dir/bus" ] || { print_server_fail "$dir" "the private D-Bus did not start"; return 1; }

  # The sizes it lists matter little: the cupsd queues do not forward media.
  cat >"$dir/printer.conf" <<CONF
ATTR mimeMediaType document-format-supported application/pdf,application/octet-stream
ATTR keyword media-supported iso_a4_210x297mm,iso_a5_148x210mm,custom_min_10x10mm,custom_max_1000x5000mm
ATTR keyword media-default iso_a4_210x297mm
CONF
  for attempt in 1 2 3 4 5; do
    port=$(free_port) || break
    DBUS_SYSTEM_BUS_ADDRESS="unix:path=$dir/bus" ippeveprinter -a "$dir/printer.conf" -d "$jobs" -k -c /bin/true \
      -n localhost -p "$port" -r off pelk-test-printer >"$dir/printer.log" 2>&1 &
    ipp_pid=$!
    if wait_for_port "$port" "$ipp_pid"; then
      export PELK_CUPS_PRINTER_URI="ipp://localhost:$port/ipp/print"
      export PELK_CUPS_JOB_DIR="$jobs"
      return 0
    fi
    stop_pid "$ipp_pid"
    ipp_pid=""
  done
  print_server_fail "$dir" "ippeveprinter did not start"
}

# The private cupsd. Started as root it must run its helpers as another user
# (it refuses "User root"): "lp", which reaches the spool through the 711
# folders. As anyone else it runs them as that user.
start_cupsd() {
  local dir=$1 port attempt me group run_user run_group
  me=$(id -un)
  group=$(id -gn)
  if [ "$(id -u)" -eq 0 ]; then
    run_user=lp
    run_group=lp
  else
    run_user=$me
    run_group=$group
  fi
  mkdir -p "$dir/etc" "$dir/spool" "$dir/cache" "$dir/state" "$dir/tmp" "$dir/log" "$dir/bin/backend"
  chmod 711 "$dir"
  # Its own program folder: the system's helpers, and a backend that hands a
  # job to the test printer without its media option, which that printer
  # would refuse for any size it does not list (custom ones).
  ln -s /usr/lib/cups/daemon "$dir/bin/daemon"
  ln -s /usr/lib/cups/notifier "$dir/bin/notifier"
  cat >"$dir/bin/backend/pelkipp" <<'SCRIPT'
#!/bin/sh
[ $# -ge 5 ] || exit 0
job=$1 user=$2 title=$3 copies=$4
opts=$(printf '%s' "$5" | sed -E 's/(^| )media=[^ ]*//g')
shift 5
DEVICE_URI="ipp${DEVICE_URI#pelkipp}" exec /usr/lib/cups/backend/ipp "$job" "$user" "$title" "$copies" "$opts" "$@"
SCRIPT
  chmod 755 "$dir/bin/backend/pelkipp"

  cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
ServerBin $dir/bin
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/state/printcap
User $run_user
Group $run_group
SystemGroup $group
CONF

  for attempt in 1 2 3 4 5; do
    port=$(free_port) || break
    cat >"$dir/etc/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
LogLevel info
<Location />
  Order allow,deny
  Allow from 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >"$dir/cupsd.log" 2>&1 &
    cupsd_pid=$!
    # lpadmin fails at once ("Unable to connect to server") on a scheduler
    # that does not answer yet: wait until it reports itself running.
    if wait_for_port "$port" "$cupsd_pid" &&
        wait_for_answer "$cupsd_pid" cupsd_answers "127.0.0.1:$port"; then
      export PELK_CUPS_SERVER="127.0.0.1:$port"
      return 0
    fi
    stop_pid "$cupsd_pid"
    cupsd_pid=""
  done
  print_server_fail "$dir" "cupsd did not start"
}

# The tools it needs, found (on PATH or in /usr/sbin, which is then put on PATH); else false with what
# is missing on stderr.
print_server_tools() {
  local tool missing=()
  for tool in ippeveprinter cupsd lpadmin dbus-daemon; do
    command -v "$tool" >/dev/null 2>&1 || [ -x "/usr/sbin/$tool" ] || missing+=("$tool")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "${missing[*]} not found (run tools/install-deps)" >&2
    return 1
  fi
  PATH="$PATH:/usr/sbin"
}

print_server_start() {
  local dir=$1 jobs=$2 q
  shift 2
  print_server_tools || return 1
  start_ipp_printer "$dir" "$jobs" || return 1
  start_cupsd "$dir" || return 1
  # Raw queues; the printer does not wait for each job to finish "printing".
  for q in "$@"; do
    if ! CUPS_SERVER=$PELK_CUPS_SERVER lpadmin -p "$q" -E -m raw \
        -v "pelkipp${PELK_CUPS_PRINTER_URI#ipp}?waitjob=false" 2>"$dir/lpadmin.log"; then
      print_server_fail "$dir" "lpadmin could not add $q ($(cat "$dir/lpadmin.log"))"
      return 1
    fi
  done
  CUPS_SERVER=$PELK_CUPS_SERVER lpadmin -d "$1" 2>>"$dir/lpadmin.log" ||
    { print_server_fail "$dir" "lpadmin could not set the default"; return 1; }
}
