#!/usr/bin/env bash
# The browser tests: serves the page that scripts/web-build.sh built on a port
# of the loopback, and drives headless Chromium at it (page_test.js).
set -euo pipefail
cd "$(dirname "$0")/../.."
page_dir=${THROTTLE_WEB_BUILD_DIR:-build-web}/page
source tests/web/serve_page.bash
serve_page "$page_dir"
NODE_PATH=tests/web/node_modules \
    node --test --test-reporter=spec tests/web/*_test.js
