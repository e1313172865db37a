# Sourced by the run and test scripts: makes sure the Debian packages they need are present.
# As root it installs the missing ones with apt-get; otherwise it names them and stops.
need_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || true
    apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Please install these Debian packages first:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

BUILD_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libx11-dev libxext-dev libpng-dev zlib1g-dev
                console-setup-linux libcairo2-dev libpango1.0-dev fonts-dejavu-core)
TEST_PACKAGES=(libgtest-dev libgmock-dev xvfb xauth x11-apps x11-utils xdotool xclip jwm clang
               libclang-rt-14-dev desktop-file-utils appstream lintian poppler-utils strace)
