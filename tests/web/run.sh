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
for _ in $(seq 50); do [[ -s $port_file ]] && break; sleep 0.1; done
THROTTLE_PAGE_URL="http://127.0.0.1:$(head -1 "$port_file")" NODE_PATH=tests/web/node_modules \
    node --test --test-reporter=spec tests/web/*_test.js
