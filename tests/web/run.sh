#!/usr/bin/env bash
# The browser tests: serves the page that scripts/web-build.sh built on a port
# of the loopback, and drives headless Chromium at it (page_test.js).
set -euo pipefail
cd "$(dirname "$0")/../.."
page_dir=${THROTTLE_WEB_BUILD_DIR:-build-web}/page
port_file=$(mktemp)
python3 web/serve.py "$page_dir" 0 >"$port_file" &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$port_file"' EXIT
# A loaded machine can take seconds to start Python: wait for the port, and never test against none.
for _ in $(seq 300); do [[ -s $port_file ]] && break; sleep 0.1; done
[[ -s $port_file ]] || { echo "tests/web/run.sh: the page's server gave no port in 30 s" >&2; exit 1; }
THROTTLE_PAGE_URL="http://127.0.0.1:$(head -1 "$port_file")" NODE_PATH=tests/web/node_modules \
    node --test --test-reporter=spec tests/web/*_test.js
