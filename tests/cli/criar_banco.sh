#!/bin/sh
# criar-banco --demo makes a database that isql sees with its schema and data;
# a second run on the same path refuses and changes nothing. A run killed
# part-way leaves nothing at the final path, and the next run builds it whole.
#
# Every engine here keeps its lock state in a folder of this test's own
# (FIREBIRD_LOCK): a process killed inside the engine may leave that state
# locked, and no other program on the machine must wait on it. The runs after
# the kill take a fresh folder.
set -eu
cli="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/lock1" "$dir/lock2"
export FIREBIRD_LOCK="$dir/lock1"

check_complete() {
    out=$(printf 'SELECT COUNT(*) FROM EMPRESA;\nSELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME STARTING WITH '"'"'PRC_'"'"';\n' \
          | isql-fb -q -user SYSDBA "$1")
    echo "$out" | grep -qw 1 || { echo "sem empresa: $out"; exit 1; }
    echo "$out" | grep -qw 6 || { echo "procedimentos: $out"; exit 1; }
}

"$cli" criar-banco "$dir/x.fdb" --demo
check_complete "$dir/x.fdb"
if "$cli" criar-banco "$dir/x.fdb" 2>/dev/null; then echo "sobrescreveu"; exit 1; fi

# Killed as soon as its file appears, while the schema is being built.
"$cli" criar-banco "$dir/y.fdb" --demo >/dev/null 2>&1 &
pid=$!
i=0
while [ -z "$(ls "$dir" | grep '^y\.fdb')" ] && [ $i -lt 2000 ]; do i=$((i + 1)); sleep 0.01; done
kill -9 $pid 2>/dev/null && killed=1 || killed=0
wait $pid 2>/dev/null || true
if [ $killed = 1 ]; then
    [ ! -e "$dir/y.fdb" ] || { echo "banco incompleto deixado no caminho final"; ls -l "$dir"; exit 1; }
else
    echo "aviso: a criação terminou antes de ser interrompida; parte da interrupção não verificada"
    rm -f "$dir/y.fdb"
fi
export FIREBIRD_LOCK="$dir/lock2"
"$cli" criar-banco "$dir/y.fdb" --demo
check_complete "$dir/y.fdb"
echo ok
