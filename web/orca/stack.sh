# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by run.sh. A private X + D-Bus + AT-SPI + speech-dispatcher stack under $RUN.
# Every process started from here inherits ORCA_WEB_RUN=$RUN; cleanup kills exactly the
# PIDs whose environment carries that marker (D-Bus-activated at-spi2-registryd and
# chromium's crashpad handlers are reparented to init, so a PID list alone misses them).
# usage: RUN=/some/empty/dir; . stack.sh; start_stack; ...; stop_stack
PY=/usr/bin/python3          # Debian's python3 (Orca, pyatspi), not a pyenv shim

# PIDs carrying our marker, minus this shell and its ancestors
mine() {
  local keep=" " p=$$ q
  while [ "$p" -gt 1 ] 2>/dev/null; do keep="$keep$p "; p=$(awk '{print $4}' /proc/$p/stat 2>/dev/null || echo 0); done
  keep="$keep${BASHPID:-} "
  for q in $(grep -lzx "ORCA_WEB_RUN=$RUN" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
    case "$keep" in *" $q "*) ;; *) echo "$q";; esac
  done
}

start_stack() {
  mkdir -p "$RUN"/{home,config,data,cache,runtime,sd-conf/modules,sd-log}
  chmod 700 "$RUN/runtime"
  export ORCA_WEB_RUN="$RUN"
  export HOME="$RUN/home" XDG_CONFIG_HOME="$RUN/config" XDG_DATA_HOME="$RUN/data" \
         XDG_CACHE_HOME="$RUN/cache" XDG_RUNTIME_DIR="$RUN/runtime" LANG=C.UTF-8
  unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER WAYLAND_DISPLAY LC_ALL LANGUAGE
  # 1. private X server; -displayfd picks a free display number
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$RUN/display" 2>"$RUN/xvfb.err" &
  for _ in $(seq 200); do [ -s "$RUN/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -1 "$RUN/display")"
  # 2. private session bus
  eval "$(dbus-launch --sh-syntax)"
  export DBUS_SESSION_BUS_ADDRESS
  # 3. private a11y bus: registers org.a11y.Bus on our session bus
  /usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$RUN/atspi.err" &
  for _ in $(seq 200); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.05
  done
  # 4. window manager, so that windows get focus/activation
  openbox --sm-disable >/dev/null 2>&1 &
  # 5. speech-dispatcher, ALSA "null" device, one generic "logger" module that appends each
  #    utterance to $RUN/spoken.txt (no synthesis, no sound card needed)
  cat > "$RUN/sd-conf/speechd.conf" <<EOF
LogLevel 3
LogDir "$RUN/sd-log"
DefaultModule logger
DefaultLanguage "fr"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "logger" "sd_generic" "logger.conf"
Include "/etc/speech-dispatcher/clients/*.conf"
EOF
  cat > "$RUN/sd-conf/modules/logger.conf" <<EOF
GenericExecuteSynth "printf '%s %s\\\\n' \"\$(date +%T.%N)\" \\'\$DATA\\' >> $RUN/spoken.txt"
GenericLanguage "fr" "fr" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "fr" "MALE1" "fr"
AddVoice "en" "MALE1" "en"
GenericMaxChunkLength 100000
GenericDelimiters "\\n"
EOF
  : > "$RUN/spoken.txt"
  export SPEECHD_ADDRESS="unix_socket:$RUN/runtime/speechd.sock"
  speech-dispatcher -s -t 0 -C "$RUN/sd-conf" -S "$RUN/runtime/speechd.sock" -P "$RUN/runtime/sd.pid" \
     -m /usr/lib/speech-dispatcher-modules >"$RUN/sd.out" 2>&1 &
  for _ in $(seq 200); do [ -S "$RUN/runtime/speechd.sock" ] && break; sleep 0.05; done
  # for another shell: . $RUN/env.sh
  { for v in ORCA_WEB_RUN HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR LANG DISPLAY \
       DBUS_SESSION_BUS_ADDRESS SPEECHD_ADDRESS; do printf 'export %s=%q\n' $v "${!v}"; done
    echo "export RUN=$RUN"; } > "$RUN/env.sh"
}

set_a11y() {  # set_a11y IsEnabled|ScreenReaderEnabled true|false
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:$1 variant:boolean:$2 >/dev/null
}

# Chromium rewrites its environ block (process titles), so its processes are found by our
# private paths in their command line instead: --user-data-dir=$RUN/chrome, crashpad db $RUN/config/chromium
chrome_pids() {
  ps -eo pid=,args= | awk -v a="$RUN/chrome" -v b="$RUN/config/chromium" \
    '$2 ~ /chrom|crashpad/ && (index($0,a)||index($0,b)) {print $1}'
}
stop_chrome() {
  local l; l=$(chrome_pids)
  [ -n "$l" ] && kill $l 2>/dev/null; sleep 0.7
  l=$(chrome_pids); [ -n "$l" ] && kill -9 $l 2>/dev/null; return 0
}

stop_stack() {
  stop_chrome
  local l; l=$(mine)
  [ -n "$l" ] && kill $l 2>/dev/null; sleep 0.5
  l=$(mine); [ -n "$l" ] && kill -9 $l 2>/dev/null; return 0
}
