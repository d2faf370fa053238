#!/usr/bin/env bash
# Makes the capabilities documents of tests/data/wms from MapServer (Debian's
# cgi-mapserver) serving tests/data/wms/pays.map, run as a CGI program
# without a web server:   tools/wms/capacites_mapserver.sh
set -euo pipefail
racine=$(cd "$(dirname "$0")/../.." && pwd)
donnees="$racine/tests/data/wms"
config=$(mktemp)
trap 'rm -f "$config"' EXIT
printf 'CONFIG\n  ENV\n    MS_MAPFILE "%s"\n  END\nEND\n' "$donnees/pays.map" > "$config"
for version in 1.1.1 1.3.0; do
  MAPSERVER_CONFIG_FILE="$config" REQUEST_METHOD=GET SERVER_NAME=127.0.0.1 SERVER_PORT=80 SCRIPT_NAME=/cgi-bin/wms \
    QUERY_STRING="service=WMS&request=GetCapabilities&version=$version" /usr/bin/mapserv |
    sed '1,/^\r\?$/d' > "$donnees/capacites-${version//./}.xml"
done
