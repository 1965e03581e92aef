#!/usr/bin/env bash
# Starts the Firebird server of the `server` label with scripts/servidor.sh,
# then checks that a workstation reaches the database it names, through a
# connection file holding the line the script printed, as the program reads it.
#
#   tests/server/iniciar.sh FINANCEIRO_CLI PASTA_DE_TRABALHO
#
# A test machine's server: SYSDBA gets the built-in connection's password.
set -euo pipefail
cli=$1
work=$2
root=$(cd "$(dirname "$0")/../.." && pwd)

[ "$(id -u)" -eq 0 ] || { echo "o rótulo server precisa de root: instala e inicia o servidor Firebird" >&2; exit 1; }

args=(--senha pirulitos --nome fin_teste_servidor.fdb --demo --host localhost)
# A server already open to the network stays so; otherwise this machine only.
if ! grep -Eq '^[[:space:]]*RemoteBindAddress[[:space:]]*=[[:space:]]*$' /etc/firebird/3.0/firebird.conf 2>/dev/null; then
    args+=(--local)
fi
linha=$(FINANCEIRO_CLI=$cli "$root/scripts/servidor.sh" "${args[@]}")
echo "$linha"
[ "$linha" = "Database=localhost:/var/lib/firebird/3.0/data/fin_teste_servidor.fdb" ] \
    || { echo "linha inesperada: $linha" >&2; exit 1; }

mkdir -p "$work"
printf '[KVT]\r\n%s\r\nUser_Name=SYSDBA\r\nPassword=pirulitos\r\n' "$linha" >"$work/dbxconnections.ini"
"$cli" info "$work/dbxconnections.ini"
