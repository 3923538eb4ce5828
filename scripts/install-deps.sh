#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need.
# Only what is missing is installed; apt-get update runs once, and only then.
set -euo pipefail

PACKAGES=(
    # build
    build-essential cmake ninja-build ccache pkg-config
    # a faster linker for the many test executables (used when present)
    lld
    # Qt 5 (the stock SQLite driver is the driver benchmark's comparison)
    qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite
    # whether an X11 desktop composites translucent windows
    libqt5x11extras5-dev
    # translation catalogues (lupdate, lrelease and their CMake module); the toolkit's own
    # texts ("OK", "Print") in each interface language
    qttools5-dev-tools qttools5-dev qttranslations5-l10n
    # the help window (Qt Help, its SQLite driver) and the help generator of the help tests
    libqt5help5 libqt5sql5-sqlite qhelpgenerator-qt5
    # QML of the views (the loading spinner), through QQuickWidget
    qtdeclarative5-dev qml-module-qtquick2
    # storage
    libsqlite3-dev
    # BDGest's Access databases: unixODBC and the mdbtools ODBC driver; mdb-tables and
    # mdb-export check the test databases
    unixodbc-dev odbc-mdbtools mdbtools
    # plistutil checks the property lists of the test bundles; the test Access databases are
    # written by a Python script (tests/tools/write_jet4_mdb.py)
    libplist-utils python3
    # Excel workbooks (.xls) through FreeXL; the tests write theirs with xlwt
    libfreexl-dev python3-xlwt
    # the web site template's jQuery (copied beside the program by the build)
    libjs-jquery
    # the sort's collation keys
    libicu-dev
    # the search drivers' request signatures (QCA and its OpenSSL provider plugin)
    libqca-qt5-2-dev libqca-qt5-2-plugins
    # secrets in the desktop's keyring; the keyring test runs its own daemon on a private bus
    # (dbus-run-session; gdbus tells when its login keyring is open)
    qtkeychain-qt5-dev gnome-keyring dbus-daemon libglib2.0-bin
    # the publication's FTP client (libcurl, and OpenSSL to name a refused certificate); the FTP
    # tests' local server, with TLS
    libcurl4-openssl-dev libssl-dev python3-pyftpdlib python3-openssl
    # a real FTP server for the publication tests, started by each test with its own configuration
    vsftpd
    # a real browser opening the published site in the tests (headless, from a folder and over HTTP)
    chromium
    # the publication dialog's preview of the generated site (Qt WebEngine)
    qtwebengine5-dev
    # pictures: loaded by the sanitized tests from the start (tests/support)
    libjpeg-dev
    # the artwork generator's animated pictures (":/io/loading.gif"), written through giflib
    libgif-dev
    # barcodes: the camera scanner window and zbar's image decoder; the scanner's sound
    libzbar-dev libzbarqt-dev qtmultimedia5-dev
    # time zones the date and loan tests also run under
    tzdata
    # the format check of the changed lines (clang-format and git clang-format)
    clang-format git
    # fuzzing: libFuzzer and the sanitizer runtimes come with clang's runtime package
    clang libclang-rt-dev
    # fonts the program asks for (Arial, Verdana and friends through fontconfig)
    fonts-liberation fonts-dejavu-core fontconfig
    # icons of the message boxes, drawn into the resources by the artwork generator
    adwaita-icon-theme
    # the printing tests read the printed PDF back (pdfinfo, pdftotext, pdftoppm)
    poppler-utils
    # the backups' archive mode (QuaZip over zlib, which inflates the entries); the archive tests
    # cross-check with zip and unzip
    libquazip1-qt5-dev zlib1g-dev zip unzip
    # profiles of the benchmarks where a target is missed (perf record / perf report)
    linux-perf
    # where the X server has a frameless window, asked by the widget library (xcb)
    libxcb1-dev
    # the pop-up tests under a real window manager: their own X display, openbox, the real pointer
    xvfb openbox xdotool
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# Another program installing packages (another apt-get, a software centre, the automatic upgrades)
# holds the package manager's locks, for minutes at times: each apt-get here waits until none is
# held, within one bound for the whole installation (TARVISK_APT_LOCK_WAIT seconds), and says so.
# apt-get would itself only wait for dpkg's lock (DPkg::Lock::Timeout, kept for a lock taken in
# between); the package lists' and the downloads' it refuses at once.
lock_wait="${TARVISK_APT_LOCK_WAIT:-600}"
deadline=$((SECONDS + lock_wait))
apt_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)

# "<pid> <lock file>" of the first of those locks another process holds; nothing when none is.
lock_holder() {
    local path major minor inode
    for path in "${apt_locks[@]}"; do
        [ -e "$path" ] || continue
        read -r major minor inode < <(stat -L -c '%Hd %Ld %i' "$path")
        # apt and dpkg lock with fcntl(): POSIX or open-file locks in /proc/locks, by device and inode.
        awk -v id="$(printf '%02x:%02x:%s' "$major" "$minor" "$inode")" -v path="$path" \
            '$2 != "->" && ($2 == "POSIX" || $2 == "OFDLCK") && $6 == id { print $5, path; found = 1; exit }
             END { exit !found }' /proc/locks && return 0
    done
    return 0
}

wait_for_locks() {
    local holder pid path name told=0 next=0
    while holder="$(lock_holder)" && [ -n "$holder" ]; do
        read -r pid path <<<"$holder"
        name="$(cat "/proc/$pid/comm" 2>/dev/null || echo "?")"
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "Another program installing packages ($name, process $pid) still holds $path after" \
                "${lock_wait} s: run this again once it is done (TARVISK_APT_LOCK_WAIT sets the wait)." >&2
            return 1
        fi
        if [ "$told" = 0 ]; then
            echo "Waiting for another program installing packages to finish ($name, process $pid, holds $path):" \
                "at most $((deadline - SECONDS)) s more."
            told=1
            next=$((SECONDS + 30))
        elif [ "$SECONDS" -ge "$next" ]; then
            echo "Still waiting for $name (process $pid) to release $path: at most $((deadline - SECONDS)) s more."
            next=$((SECONDS + 30))
        fi
        sleep 1
    done
    [ "$told" = 0 ] || echo "The other program is done; installing goes on."
}

# apt-get with its arguments once no lock is held; again when another program took one in between.
apt_get() {
    local output
    output="$(mktemp)"
    while :; do
        wait_for_locks || { rm -f "$output"; return 1; }
        # apt-get says once that it waits for dpkg's lock, not every second.
        if $SUDO apt-get -o DPkg::Lock::Timeout="$((deadline > SECONDS ? deadline - SECONDS : 0))" "$@" 2>&1 |
            awk '/^Waiting for cache lock/ { if (told++) next } { print; fflush() }' | tee "$output"; then
            rm -f "$output"
            return 0
        fi
        if ! grep -q '^E: Could not get lock' "$output" || [ "$SECONDS" -ge "$deadline" ]; then
            rm -f "$output"
            return 1
        fi
    done
}

apt_get update -q
apt_get install -y -q --no-install-recommends "${missing[@]}"
