# Sourced by the browser tests' drivers: finds the web tools that scripts/web-deps installs, or
# exits 77 (CTest's skip) saying what is missing. Sets AIRPORT_WEB_PREFIX (the libraries built for
# the browser), AIRPORT_WEB_NODE_MODULES (puppeteer-core) and AIRPORT_CHROMIUM.
web_tools_or_skip() {
  local scripts missing=()
  scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)
  command -v emcc >/dev/null || missing+=("emscripten")
  command -v node >/dev/null || missing+=("node")
  AIRPORT_CHROMIUM=${AIRPORT_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
  [ -n "$AIRPORT_CHROMIUM" ] || missing+=("chromium")
  if [ ${#missing[@]} -eq 0 ]; then
    AIRPORT_WEB_PREFIX=$("$scripts/web-deps" --prefix)
    [ -n "$AIRPORT_WEB_PREFIX" ] || missing+=("the libraries built for the browser")
  fi
  AIRPORT_WEB_NODE_MODULES=$("$scripts/web-deps" --node-modules)
  [ -n "$AIRPORT_WEB_NODE_MODULES" ] || missing+=("puppeteer-core")
  if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIPPED: the web tools are not installed (missing: ${missing[*]}); scripts/setup-deps installs them"
    exit 77
  fi
  export AIRPORT_WEB_PREFIX AIRPORT_WEB_NODE_MODULES AIRPORT_CHROMIUM
}
