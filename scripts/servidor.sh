#!/usr/bin/env bash
# Puts the company's database on a Firebird server that several workstations
# share (Debian's firebird3.0-server), and prints the line each workstation's
# dbxconnections.ini needs.
#
#   scripts/servidor.sh [opções] [BANCO.fdb]
#
# With BANCO.fdb (a database the program used embedded), the database is
# copied into the server's data folder through a backup and restore, and the
# old file is renamed to BANCO.fdb.movido, so that nobody goes on writing to a
# copy the workstations no longer see. Without it, a new database with the
# schema is created there (the same database is kept when it already exists).
#
# Opções:
#   --senha SENHA   SYSDBA password; by default the Password of --ini, else pirulitos
#   --ini ARQUIVO   the dbxconnections.ini whose Password the workstations use
#   --nome NOME     file name on the server (default: KVT.fdb, or the name of BANCO.fdb)
#   --host NOME     name the workstations reach this machine by (default: hostname -f,
#                   or localhost with --local)
#   --demo          a new database gets the demonstration company
#   --local         the server listens on this machine only (tests); by default
#                   it listens on the network, which several workstations need
#
# Needs root. Idempotent: run again, it checks and changes only what is missing.
# Progress goes to standard error; standard output is the Database= line alone.
set -euo pipefail

FB_VER=3.0
DATA_DIR=/var/lib/firebird/$FB_VER/data
SEC_DB=/var/lib/firebird/$FB_VER/system/security3.fdb
CONF=/etc/firebird/$FB_VER/firebird.conf
DBA_FILE=/etc/firebird/$FB_VER/SYSDBA.password
LOCK_DIR=/tmp/firebird

senha="" ini="" nome="" host="" demo=0 local=0 origem=""

falha() {
    echo "servidor.sh: $*" >&2
    exit 1
}

uso() {
    sed -n '2,25p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

while [ $# -gt 0 ]; do
    case "$1" in
        --senha) [ $# -ge 2 ] || uso; senha=$2; shift 2 ;;
        --ini) [ $# -ge 2 ] || uso; ini=$2; shift 2 ;;
        --nome) [ $# -ge 2 ] || uso; nome=$2; shift 2 ;;
        --host) [ $# -ge 2 ] || uso; host=$2; shift 2 ;;
        --demo) demo=1; shift ;;
        --local) local=1; shift ;;
        -h|--help) uso ;;
        --*) uso ;;
        *) [ -z "$origem" ] || uso; origem=$1; shift ;;
    esac
done

[ "$(id -u)" -eq 0 ] || falha "execute como root (instala pacotes e configura o servidor)."

# The password the workstations will log in with.
if [ -z "$senha" ] && [ -n "$ini" ]; then
    [ -r "$ini" ] || falha "não foi possível ler $ini."
    senha=$(sed -n 's/\r$//; s/^[[:space:]]*Password[[:space:]]*=[[:space:]]*//p' "$ini" | head -n 1)
fi
senha=${senha:-pirulitos}
case "$senha" in
    *"'"*|*'"'*|*"\\"*) falha "a senha não pode ter aspas nem barra invertida." ;;
esac

if [ -n "$origem" ]; then
    [ -f "$origem" ] || falha "o banco $origem não existe."
    origem=$(readlink -f "$origem")
    nome=${nome:-$(basename "$origem")}
fi
nome=${nome:-KVT.fdb}
case "$nome" in
    */*|"") falha "--nome é um nome de arquivo, sem pastas: $nome" ;;
esac
destino=$DATA_DIR/$nome
if [ -z "$host" ]; then
    if [ "$local" -eq 1 ]; then host=localhost; else host=$(hostname -f 2>/dev/null || hostname); fi
fi

# 1. The server package. Its installation asks for the SYSDBA password: the
#    answer is given beforehand, so it runs unattended.
if ! dpkg-query -W -f='${Status}' firebird3.0-server 2>/dev/null | grep -q "install ok installed"; then
    echo "Instalando firebird3.0-server..." >&2
    echo "firebird3.0-server shared/firebird/sysdba_password/new_password password $senha" | debconf-set-selections
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends firebird3.0-server firebird3.0-utils >/dev/null \
        || dpkg --configure -a \
        || falha "a instalação de firebird3.0-server não terminou; veja as mensagens acima."
fi
[ -f "$SEC_DB" ] || falha "o banco de segurança $SEC_DB não existe; execute: dpkg-reconfigure firebird3.0-server"

servidor_ativo() { pidof fbguard >/dev/null 2>&1 || pidof firebird >/dev/null 2>&1; }

parar() {
    if [ -d /run/systemd/system ]; then
        systemctl stop firebird$FB_VER
    else
        /etc/init.d/firebird$FB_VER stop >/dev/null
    fi
}

iniciar() {
    # The embedded engine (the program without a server) and the server share
    # the lock folder: the server runs as user firebird, so the folder and its
    # files belong to that group, and new files inherit it.
    mkdir -p "$LOCK_DIR"
    chown firebird:firebird "$LOCK_DIR"
    chmod 2770 "$LOCK_DIR"
    find "$LOCK_DIR" -maxdepth 1 -type f -exec chgrp firebird {} + -exec chmod g+rw {} +
    if [ -d /run/systemd/system ]; then
        systemctl enable --now firebird$FB_VER >/dev/null
    else
        # Without systemd (a container), the init script starts the guardian.
        /etc/init.d/firebird$FB_VER start >/dev/null
    fi
    for _ in $(seq 1 50); do
        if (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
            return 0
        fi
        sleep 0.2
    done
    falha "o servidor Firebird não respondeu na porta 3050; veja /var/log/firebird/firebird$FB_VER.log"
}

# 2. Where the server listens: Debian's default is this machine only.
endereco=$([ "$local" -eq 1 ] && echo localhost || echo "")
if ! grep -Eq "^[[:space:]]*RemoteBindAddress[[:space:]]*=[[:space:]]*${endereco}[[:space:]]*$" "$CONF"; then
    [ -f "$CONF.orig" ] || cp -p "$CONF" "$CONF.orig"
    sed -i -E '/^[[:space:]]*RemoteBindAddress[[:space:]]*=/d' "$CONF"
    echo "RemoteBindAddress = $endereco" >>"$CONF"
    if servidor_ativo; then
        parar
    fi
fi

# 3. The SYSDBA password, kept in Debian's file as its own tools do. The
#    security database is changed with the server stopped.
atual=""
if [ -r "$DBA_FILE" ]; then
    atual=$(sed -n 's/^ISC_PASSWORD="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' "$DBA_FILE" | tail -n 1)
fi
if [ "$atual" != "$senha" ]; then
    echo "Definindo a senha de SYSDBA..." >&2
    if servidor_ativo; then
        parar
    fi
    echo "create or alter user SYSDBA password '$senha';" | isql-fb -q -user SYSDBA "$SEC_DB" \
        || falha "não foi possível definir a senha de SYSDBA."
    chown firebird:firebird "$SEC_DB"
    if [ -f "$DBA_FILE" ] && grep -q '^ISC_PASSWORD=' "$DBA_FILE"; then
        sed -i "s/^ISC_PASSWORD=.*/ISC_PASSWORD=\"$senha\"/" "$DBA_FILE"
    else
        printf 'ISC_USER=sysdba\nISC_PASSWORD="%s"\n' "$senha" >>"$DBA_FILE"
    fi
    chmod 0600 "$DBA_FILE"
fi

servidor_ativo || iniciar
export ISC_USER=SYSDBA ISC_PASSWORD=$senha

# 4. The database, created by the server itself (so it belongs to firebird)
#    from a backup: gbak reads a consistent copy and refuses a file another
#    program has open.
copiar() {
    local de=$1
    if ! gbak -b -g "$de" stdout | gbak -c stdin "localhost:$destino"; then
        rm -f "$destino"   # did not exist before: a half restore is not a database
        falha "a cópia de $de para $destino falhou; nada foi mudado em $de."
    fi
}

if [ -n "$origem" ]; then
    [ ! -e "$destino" ] || falha "$destino já existe no servidor; escolha outro --nome."
    echo "Copiando $origem para o servidor..." >&2
    copiar "$origem"
    mv "$origem" "$origem.movido"
    echo "O arquivo antigo ficou como $origem.movido; os postos usam agora o servidor." >&2
elif [ ! -e "$destino" ]; then
    echo "Criando $destino..." >&2
    temp=$(mktemp -d)
    trap 'rm -rf "$temp"' EXIT
    cli=${FINANCEIRO_CLI:-$(dirname "$0")/../build/src/cli/financeiro-cli}
    [ -x "$cli" ] || falha "financeiro-cli não encontrado ($cli); compile com scripts/build.sh ou defina FINANCEIRO_CLI."
    args=("$temp/novo.fdb")
    [ "$demo" -eq 0 ] || args+=(--demo)
    "$cli" criar-banco "${args[@]}" >/dev/null
    copiar "$temp/novo.fdb"
fi

echo "Database=$host:$destino"
