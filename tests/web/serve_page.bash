# Sourced by the scripts that drive Chromium at the built page: serve_page DIR
# serves DIR on a free port of the loopback until the script exits, and exports
# THROTTLE_PAGE_URL as its address.
serve_page() {
    page_port_file=$(mktemp)
    python3 web/serve.py "$1" 0 >"$page_port_file" &
    page_server=$!
    trap 'kill $page_server 2>/dev/null; rm -f "$page_port_file"' EXIT
    # A loaded machine can take seconds to start Python: wait for the port, and never drive a page at none.
    for _ in $(seq 300); do [[ -s $page_port_file ]] && break; sleep 0.1; done
    [[ -s $page_port_file ]] || { echo "serve_page: the page's server gave no port in 30 s" >&2; exit 1; }
    export THROTTLE_PAGE_URL="http://127.0.0.1:$(head -1 "$page_port_file")"
}
