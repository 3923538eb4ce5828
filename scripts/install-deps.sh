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
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
