#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The first sync of RUNS finished runs (about 30 KB each) to a fresh library, beside curl
# fetching the same pages in the same number of requests from the same server; then a sync with
# nothing new. Whole-process wall time and peak memory from GNU time. A second quizmere-cli (an
# earlier build, say) is measured the same way beside it, on a library of its own.
#   bench/sync/first-sync.sh BUILD_DIR [RUNS [OTHER_QUIZMERE_CLI]]
set -eu
build=$(cd "${1:?build directory}" && pwd)
runs=${2:-10000}
other=${3:-}
work=$(mktemp -d)
trap 'kill $server 2>/dev/null || true; rm -rf "$work"' EXIT
export QUIZMERE_TOKEN_KEY=benchtokenkey016
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
"$build/src/server/quizmere-server" --port "$port" --data "$work/server" --sign-ins-per-minute 1000 \
    --sync-runs-per-account 100000 2>"$work/server.log" &
server=$!
base="http://127.0.0.1:$port"
until curl -s "$base/" >/dev/null; do kill -0 $server || { cat "$work/server.log"; exit 1; }; sleep 0.1; done

# The account, and its runs pushed in batches of 100.
python3 - "$base" "$runs" "$work" <<'PY'
import base64, hashlib, json, os, sys, urllib.request
base, runs, work = sys.argv[1], int(sys.argv[2]), sys.argv[3]
def post(path, body, cookie=None):
    request = urllib.request.Request(base + path, json.dumps(body).encode(), {"Content-Type": "application/json"})
    if cookie:
        request.add_header("Cookie", cookie)
    with urllib.request.urlopen(request) as answer:
        return answer.headers.get("Set-Cookie"), answer.read()
token = base64.b64encode(b"bench1234").decode()
cookie, _ = post("/register", {"email": "bench@example.com", "name": "Bench", "token": token})
cookie = cookie.split(";")[0]
open(os.path.join(work, "cookie"), "w").write(cookie)
batch = []
for i in range(runs):
    code = hashlib.md5(b"bench-%d" % i).hexdigest()
    row = {"exam_uniquecode": "BENCH", "exam_test_uniquecode": code, "exam_title": "Bench exam",
           "exam_test_datetime": 1700000000000 + i, "not_finish": 0, "exam_count": 40,
           "incorrect_count": i % 40, "full_exam": base64.b64encode(os.urandom(22500)).decode()}
    data = json.dumps({"format": 1, "computer": "bench", "saved_at": 1700000000000 + i, "row": row})
    batch.append({"code": code, "version": hashlib.sha256(data.encode()).hexdigest()[:40], "data": data})
    if len(batch) == 100 or i == runs - 1:
        post("/sync/push", {"runs": batch}, cookie)
        batch = []
# The pages the client will ask for (200 rows, cut at the server's byte budget), for curl.
after, requests = 0, []
while True:
    _, body = post("/sync/pull", {"after": after, "limit": 200}, cookie)
    page = json.loads(body)
    requests.append(after)
    if not page["more"]:
        break
    after = page["cursor"]
with open(os.path.join(work, "curl.conf"), "w") as conf:
    for i, cursor in enumerate(requests):
        if i:
            conf.write("next\n")
        conf.write('url = "%s/sync/pull"\nheader = "Content-Type: application/json"\nheader = "Cookie: %s"\n'
                   'data = "{\\"after\\":%d,\\"limit\\":200}"\noutput = "/dev/null"\nsilent\n' % (base, cookie, cursor))
print("pages:", len(requests))
PY

export QUIZMERE_ACCOUNT_URL="$base/"
measure() {
    label=$1; shift
    /usr/bin/time -f "$label: %e s wall (%U s user, %S s system), %M KiB peak" "$@"
}
measure "curl, same pages" curl -K "$work/curl.conf" >/dev/null
sync_with() {
    who=$1 cli=$2 library=$3
    QUIZMERE_DATA_DIR="$library" measure "$who: first sync" sh -c \
        "echo bench1234 | '$cli' sync --email bench@example.com --password-stdin"
    QUIZMERE_DATA_DIR="$library" measure "$who: sync, nothing new" sh -c \
        "echo bench1234 | '$cli' sync --email bench@example.com --password-stdin"
}
sync_with "this build" "$build/src/cli/quizmere-cli" "$work/library"
if [ -n "$other" ]; then
    sync_with "other" "$other" "$work/other-library"
    measure "curl, same pages (again)" curl -K "$work/curl.conf" >/dev/null
fi
measure "sign-in alone (curl)" curl -s -o /dev/null -w "%{http_code}\n" -H "Content-Type: application/json" \
    -d "{\"email\":\"bench@example.com\",\"token\":\"x\"}" "$base/login"
