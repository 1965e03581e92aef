#!/bin/bash
# financeiro-cli remessa when things go wrong: a full disk or a file-size
# limit, values of the wrong kind or out of range, input without bounds,
# characters the file cannot hold, titles that make a wrong file; and the
# JSON-lines form of the input.
set -u
cli="$1"
dir=$(mktemp -d)
mnt="$dir/cheio"
cleanup() {
    mountpoint -q "$mnt" 2>/dev/null && umount "$mnt"
    rm -rf "$dir"
}
trap cleanup EXIT
failures=0
fail() { echo "FALHA: $*"; failures=$((failures + 1)); }

header='{"hoje": "2012-06-19", "agora": "2012-06-19T14:30:05", "empresa": {"NOM_RAZAO_SOCIAL": "Comércio de Peças Exemplo Ltda ME", "COD_CNPJ": "12.345.678/0001-90", "COD_BANCO": 341, "COD_AGENCIA": "1234", "COD_CONTA_CORRENTE": "56789", "DIGITO_AGENCIA": "5", "DIGITO_CONTA_CORRENTE": "3", "CONVENIO": "1234567"}}'
# One title; @DOC@ is replaced by each title's document number.
title='{"COD_CLIENTE": 10, "COD_DOC": @DOC@, "COD_PARC": 1, "COD_NOSSO_NUMERO": "2", "COD_BANCO": 341, "COD_AGENCIA": "1234", "COD_CONTA": "56789", "DAT_CADASTRO": "2012-06-05", "DAT_VENCIMENTO": "2012-07-05", "VLR_TITULO": "1234.56", "VLR_JURO_DIARIO": "0.41", "DATA_ENVIO_REMESSA": null, "DIGITO_CONTA_CORRENTE": "3", "CARTEIRA": "109", "DIGITO_AGENCIA": "5", "CONVENIO": "1234567", "COD_REMESSA": 17, "COD_CEDENTE": "4567", "DIGITO_CEDENTE": "8", "COD_CNPJ_CIC": "123.456.789-09", "NOM_RAZAO_SOCIAL": "José da Silva", "DES_ENDERECO": "Rua das Flores, 100", "DES_CEP": "74.000-000", "DES_E_MAIL": "Jose.Silva@Exemplo.COM.br", "DES_BAIRRO": "Centro", "DES_NOME": "Goiânia", "COD_UF": "GO", "PDESC": "5", "COD_INSTRUCAO_PROTESTO": 0, "NUM_DIAS_PROTESTO": 0, "Marcado": true}'

# JSON lines: the header, then `n` titles.
lines() {
    echo "$header"
    for i in $(seq 1 "$1"); do echo "${title/@DOC@/$((1000 + i))}"; done
}
# One document with one title changed by the sed expression $1.
document() {
    printf '%s' "${header%\}}, \"titulos\": [" && echo "${title/@DOC@/1234}" | sed "$1" && echo ']}'
}
run() {   # input file, output file
    "$cli" remessa --banco 341 --layout 400 --entrada "$1" --saida "$2" >"$dir/out" 2>"$dir/err"
    rc=$?
}

# ---- A file that cannot be written whole: no file, the earlier one kept.
{ printf '%s' "${header%\}}, \"titulos\": ["; for i in $(seq 1 500); do [ $i = 1 ] || echo ","; echo "${title/@DOC@/$((1000 + i))}"; done; echo ']}'; } >"$dir/500.json"
check_full() {   # where, what
    echo "remessa anterior" >"$1/CB.REM"
    run "$dir/500.json" "$1/CB.REM"
    [ $rc = 1 ] || fail "$2: código $rc"
    grep -q "Não foi possível gravar o arquivo $1/CB.REM" "$dir/err" || fail "$2: mensagem $(cat "$dir/err")"
    [ ! -s "$dir/out" ] || fail "$2: anunciou sucesso: $(cat "$dir/out")"
    [ "$(cat "$1/CB.REM")" = "remessa anterior" ] || fail "$2: arquivo anterior alterado"
    [ "$(ls "$1" | wc -l)" = 1 ] || fail "$2: restos: $(ls "$1")"
}
mkdir "$dir/limite"
(ulimit -f 64; check_full "$dir/limite" "limite de tamanho de arquivo"; exit $failures) || failures=$((failures + 1))
mkdir "$mnt"
if mount -t tmpfs -o size=96k tmpfs "$mnt" 2>/dev/null; then
    check_full "$mnt" "disco cheio"
else
    echo "aviso: sem permissão para montar um tmpfs pequeno; disco cheio verificado só pelo limite de tamanho"
fi

# ---- The same when the failure comes after the first blocks were stored:
# 3,000 titles make some 2.4 MB, stored a block at a time.
{ printf '%s' "${header%\}}, \"titulos\": ["; for i in $(seq 1 3000); do echo "${title/@DOC@/$((1000 + i))},"; done
  echo "${title/@DOC@/-5}]}"; } >"$dir/longa.json"
mkdir "$dir/longa"
echo "remessa anterior" >"$dir/longa/CB.REM"
run "$dir/longa.json" "$dir/longa/CB.REM"
[ $rc = 1 ] || fail "título recusado no fim: código $rc"
grep -qF 'título -5/1, campo COD_DOC: número do documento negativo' "$dir/err" || fail "título recusado no fim: $(cat "$dir/err")"
[ "$(cat "$dir/longa/CB.REM")" = "remessa anterior" ] || fail "título recusado no fim: arquivo anterior alterado"
[ "$(ls "$dir/longa" | wc -l)" = 1 ] || fail "título recusado no fim: restos: $(ls "$dir/longa")"
sed -i 's/"COD_DOC": -5/"COD_DOC": 5/' "$dir/longa.json"
(ulimit -f 1500; run "$dir/longa.json" "$dir/longa/CB.REM"
 [ $rc = 1 ] && grep -q "Não foi possível gravar o arquivo $dir/longa/CB.REM" "$dir/err" && [ ! -s "$dir/out" ]) \
    || fail "limite no meio do arquivo: código $rc $(cat "$dir/err")"
[ "$(cat "$dir/longa/CB.REM")" = "remessa anterior" ] || fail "limite no meio do arquivo: arquivo anterior alterado"
[ "$(ls "$dir/longa" | wc -l)" = 1 ] || fail "limite no meio do arquivo: restos: $(ls "$dir/longa")"
run "$dir/longa.json" "$dir/longa/CB.REM"
grep -q "Quantidade de Titulos: 3001" "$dir/out" || fail "arquivo longo: $(cat "$dir/out") $(cat "$dir/err")"
[ "$(wc -c <"$dir/longa/CB.REM")" -gt 2000000 ] || fail "arquivo longo: tamanho $(wc -c <"$dir/longa/CB.REM")"

# ---- Values of the wrong kind, out of range, without bounds: refused by name.
check_refused() {   # sed expression, expected message, exit code
    document "$1" >"$dir/in.json"
    run "$dir/in.json" "$dir/never.REM"
    [ $rc = "$3" ] || fail "${1:0:60}: código $rc"
    grep -qF "$2" "$dir/err" || fail "${1:0:60}: mensagem $(cat "$dir/err")"
    [ ! -e "$dir/never.REM" ] || fail "${1:0:60}: arquivo gravado"
}
check_refused 's/"DES_BAIRRO": "Centro"/"DES_BAIRRO": 1e300/' 'titulos[0].DES_BAIRRO: esperado um texto entre aspas' 2
check_refused 's/"COD_AGENCIA": "1234"/"COD_AGENCIA": 1234/' 'titulos[0].COD_AGENCIA: esperado um texto entre aspas' 2
check_refused 's/"COD_DOC": 1234/"COD_DOC": 1e300/' 'titulos[0].COD_DOC: esperado um número inteiro' 2
check_refused 's/"COD_DOC": 1234/"COD_DOC": 99999999999999999999/' 'titulos[0].COD_DOC: número fora do limite' 2
check_refused 's/"COD_CLIENTE": 10/"COD_CLIENTE": 10.5/' 'titulos[0].COD_CLIENTE: esperado um número inteiro' 2
check_refused 's/"Centro"/"'"$(head -c 5000 /dev/zero | tr '\0' a)"'"/' 'texto com mais de 4096 bytes' 2
check_refused 's/"COD_DOC": 1234, "COD_PARC": 1/"COD_DOC": 1234, "COD_DOC": 1/' 'titulos[0]: chave repetida "COD_DOC"' 2
# Titles that would make a wrong file.
check_refused 's/"COD_DOC": 1234/"COD_DOC": -5/' 'título -5/1, campo COD_DOC: número do documento negativo' 1
check_refused 's/"PDESC": "5"/"PDESC": "-5"/' 'título 1234/1, campo PDESC: percentual de desconto negativo' 1
check_refused 's/"1234.56"/"0.00"/' 'título 1234/1, campo VLR_TITULO: o valor do título tem que ser maior que 0,00' 1

# Input without end: refused at once, with a message (once "std::bad_alloc").
run /dev/zero "$dir/never.REM"
[ $rc = 2 ] || fail "/dev/zero: código $rc"
grep -qF 'JSON inválido na posição 1 (linha 1): esperado um objeto JSON' "$dir/err" || fail "/dev/zero: $(cat "$dir/err")"

# ---- Characters outside Windows-1252: written as "?", listed as warnings.
document 's/"José da Silva"/"José 😀 Silva"/' >"$dir/in.json"
run "$dir/in.json" "$dir/aviso.REM"
[ $rc = 0 ] || fail "aviso: código $rc $(cat "$dir/err")"
grep -qF 'Aviso: título 1234/1, campo NOM_RAZAO_SOCIAL: o caractere "😀" (U+1F600) não existe no Windows-1252' "$dir/err" \
    || fail "aviso: $(cat "$dir/err")"
LC_ALL=C grep -qa 'Jos. ? Silva' "$dir/aviso.REM" || fail "aviso: nome no arquivo"

# ---- JSON lines and one document give the same file.
lines 2 >"$dir/dois.jsonl"
{ printf '%s' "${header%\}}, \"titulos\": ["; echo "${title/@DOC@/1001}"; echo ","; echo "${title/@DOC@/1002}"; echo ']}'; } >"$dir/dois.json"
run "$dir/dois.jsonl" "$dir/linhas.REM"
[ $rc = 0 ] || fail "linhas: código $rc $(cat "$dir/err")"
grep -q "Quantidade de Titulos: 2" "$dir/out" || fail "linhas: $(cat "$dir/out")"
run "$dir/dois.json" "$dir/documento.REM"
cmp -s "$dir/linhas.REM" "$dir/documento.REM" || fail "linhas e documento diferem"

[ $failures = 0 ] && echo ok
exit $failures
