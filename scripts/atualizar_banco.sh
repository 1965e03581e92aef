#!/usr/bin/env bash
# Brings a company database created by an earlier version up to the current
# indexes and procedures, without touching its rows:
#   - every index of src/data/schema/02_indexes.sql that is missing is created
#     (the day indexes of the cash and bank movements replace the date-only ones,
#     which are then dropped);
#   - the procedures of src/data/schema/03_procedures.sql replace the stored
#     ones (same parameters and results; the balance procedures sum only from
#     the last balance day, so opening the cash book stays fast as history grows).
#
#   scripts/atualizar_banco.sh [--usuario U] [--senha S] BANCO
#
# BANCO is a file (embedded; nobody else may have it open) or host:/path on a
# Firebird server. Run it once; running it again changes nothing.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
usuario=SYSDBA
senha=""
while [ $# -gt 1 ]; do
    case "$1" in
        --usuario) usuario="$2"; shift 2 ;;
        --senha) senha="$2"; shift 2 ;;
        *) echo "Opção desconhecida: $1" >&2; exit 2 ;;
    esac
done
if [ $# -ne 1 ]; then
    echo "Uso: scripts/atualizar_banco.sh [--usuario U] [--senha S] BANCO" >&2
    exit 2
fi
banco="$1"
command -v isql-fb >/dev/null || { echo "isql-fb não encontrado (pacote firebird3.0-utils)" >&2; exit 1; }

script="$(mktemp)"
trap 'rm -f "$script"' EXIT
{
    echo "SET TERM ^ ;"
    # One block per index: created only when no index of that name exists.
    grep -E '^CREATE( DESCENDING)? INDEX ' "$here/src/data/schema/02_indexes.sql" | sed 's/;[[:space:]]*$//' |
        while IFS= read -r ddl; do
            name="$(echo "$ddl" | sed -E 's/^CREATE( DESCENDING)? INDEX ([A-Z0-9_]+) .*/\2/')"
            printf "EXECUTE BLOCK AS BEGIN IF (NOT EXISTS (SELECT 1 FROM RDB\$INDICES WHERE RDB\$INDEX_NAME = '%s')) THEN EXECUTE STATEMENT '%s'; END^\n" \
                "$name" "$ddl"
        done
    for old in IX_MOVIMENTO_CAIXA_DATA IX_MOVIMENTO_BANCO_DATA; do
        printf "EXECUTE BLOCK AS BEGIN IF (EXISTS (SELECT 1 FROM RDB\$INDICES WHERE RDB\$INDEX_NAME = '%s')) THEN EXECUTE STATEMENT 'DROP INDEX %s'; END^\n" \
            "$old" "$old"
    done
    echo "COMMIT^"
    echo "SET TERM ; ^"
    sed 's/^CREATE PROCEDURE/CREATE OR ALTER PROCEDURE/' "$here/src/data/schema/03_procedures.sql"
    echo "COMMIT;"
} >"$script"

args=(-q -bail -user "$usuario")
[ -n "$senha" ] && args+=(-password "$senha")
if ! isql-fb "${args[@]}" -i "$script" "$banco"; then
    echo "O banco $banco não foi atualizado: veja a mensagem acima." >&2
    exit 1
fi
echo "Banco atualizado: $banco"
