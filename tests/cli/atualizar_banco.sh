#!/bin/sh
# A database made by an earlier version (date-only movement indexes, no day,
# last-balance or upper-name indexes) gets the current indexes and procedures
# from scripts/atualizar_banco.sh, keeps its rows, and a second run changes nothing.
set -eu
cli="$1"
script="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/lock"
export FIREBIRD_LOCK="$dir/lock"
db="$dir/antigo.fdb"

"$cli" criar-banco "$db" --demo >/dev/null
isql-fb -q -bail -user SYSDBA "$db" <<'SQL'
DROP INDEX IX_MOVIMENTO_CAIXA_DIA;
DROP INDEX IX_MOVIMENTO_BANCO_DIA;
DROP INDEX IX_SALDO_CAIXA_ULTIMO;
DROP INDEX IX_CLIENTE_NOME_UPPER;
CREATE INDEX IX_MOVIMENTO_CAIXA_DATA ON MOVIMENTO_CAIXA (DATA_MOVIMENTO);
CREATE INDEX IX_MOVIMENTO_BANCO_DATA ON MOVIMENTO_BANCO (DATA_MOVIMENTO);
COMMIT;
SQL

indexes() {
    printf "SELECT TRIM(RDB\$INDEX_NAME) FROM RDB\$INDICES WHERE RDB\$INDEX_NAME STARTING WITH 'IX_' ORDER BY 1;\n" \
        | isql-fb -q -user SYSDBA "$db" | grep IX_ | tr -d ' '
}
rows() {
    printf "SELECT COUNT(*) FROM MOVIMENTO_CAIXA;\n" | isql-fb -q -user SYSDBA "$db" | grep -E '^ *[0-9]+ *$' | tr -d ' '
}
before_rows=$(rows)

bash "$script" "$db" >/dev/null
expected=$(grep -E '^CREATE( DESCENDING)? INDEX ' "$(dirname "$script")/../src/data/schema/02_indexes.sql" \
    | sed -E 's/^CREATE( DESCENDING)? INDEX ([A-Z0-9_]+) .*/\2/' | sort)
got=$(indexes | sort)
[ "$got" = "$expected" ] || { echo "índices diferentes:"; echo "$got" > "$dir/got"; echo "$expected" | diff "$dir/got" -; exit 1; }
[ "$(rows)" = "$before_rows" ] || { echo "linhas alteradas"; exit 1; }

# The balance procedure as now stored still writes today's balance.
printf "EXECUTE PROCEDURE PRC_ATU_SALDO_CAIXA(1);\nCOMMIT;\nSELECT COUNT(*) FROM SALDO_CAIXA WHERE DAT_MOVIMENTO = CURRENT_DATE;\n" \
    | isql-fb -q -bail -user SYSDBA "$db" | grep -qw 1 || { echo "saldo do dia não gravado"; exit 1; }

bash "$script" "$db" >/dev/null
[ "$(indexes | sort)" = "$expected" ] || { echo "segunda execução mudou os índices"; exit 1; }

# A database that does not exist: a failure status and a message.
if bash "$script" "$dir/nao_existe.fdb" >/dev/null 2>&1; then echo "sucesso sobre uma falha"; exit 1; fi
echo ok
