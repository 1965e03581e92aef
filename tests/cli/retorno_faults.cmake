# financeiro-cli retorno where things go wrong: output that cannot be written,
# input without bounds, files without details, a NUL in a field, a pipe.
# Run with -DCLI=... -DWORK=...

include(${CMAKE_CURRENT_LIST_DIR}/../support/run_cli.cmake)

function(fail what)
    message(FATAL_ERROR "${what}: exit ${rc}\nstdout: ${out}\nstderr: ${err}")
endfunction()

# A Bradesco file: header, two details of zeros, trailer.
string(REPEAT "0" 399 zeros)
string(REPEAT " " 399 blanks)
set(detail "1${zeros}")
file(WRITE ${WORK}/dois.ret "0${blanks}\r\n${detail}\r\n${detail}\r\n9${blanks}\r\n")

# Output that cannot be written: exit 1 and the reason, never a silent 0.
if(EXISTS /dev/full)
    execute_process(COMMAND ${CLI} retorno --banco 237 --layout 400 ${WORK}/dois.ret
                    OUTPUT_FILE /dev/full RESULT_VARIABLE rc ERROR_VARIABLE err)
    set(out "")
    if(NOT rc EQUAL 1 OR NOT err MATCHES "Não foi possível gravar a saída")
        fail("saída em /dev/full")
    endif()
endif()

# A device that never ends a line: refused at the first line, no abort.
run_cli(--banco 237 --layout 400 /dev/zero)
if(NOT rc EQUAL 1 OR NOT err MATCHES "Linha 1: mais de 65536 caracteres sem fim de linha")
    fail("/dev/zero")
endif()

# No detail record: said so, still a success.
file(WRITE ${WORK}/vazio.ret "")
file(WRITE ${WORK}/so_cabecalho.ret "0${blanks}\r\n9${blanks}\r\n")
foreach(name vazio so_cabecalho)
    run_cli(--banco 237 --layout 400 ${WORK}/${name}.ret)
    if(NOT rc EQUAL 0 OR NOT out STREQUAL "" OR NOT err STREQUAL "Nenhum registro de detalhe no arquivo\n")
        fail("${name}")
    endif()
endforeach()

# A NUL in an amount: the message shows it escaped instead of ending there.
file(READ ${WORK}/dois.ret bytes HEX)
# Position 254 of the second line (the first detail): offset 402 + 253.
math(EXPR at "(402 + 253) * 2")
string(SUBSTRING "${bytes}" 0 ${at} head)
math(EXPR after "${at} + 2")
string(SUBSTRING "${bytes}" ${after} -1 tail)
set(hex "${head}00${tail}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
execute_process(COMMAND printf "${escaped}" OUTPUT_FILE ${WORK}/nul.ret)
run_cli(--banco 237 --layout 400 ${WORK}/nul.ret)
string(FIND "${err}" "Linha 2, campo VALOR_PAGO (posições 254-266): valor inválido \"\\x00000000000000\"" found)
if(NOT rc EQUAL 1 OR found EQUAL -1)
    fail("NUL")
endif()

# Read from a pipe, a line at a time: the same rows as from the file.
run_cli(--banco 237 --layout 400 ${WORK}/dois.ret)
set(fromFile "${out}")
execute_process(COMMAND cat ${WORK}/dois.ret
                COMMAND ${CLI} retorno --banco 237 --layout 400 /dev/stdin
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX REPLACE "\"DADOS_RETORNO\":\"[^\"]*\"" "" fromPipeRows "${out}")
string(REGEX REPLACE "\"DADOS_RETORNO\":\"[^\"]*\"" "" fromFileRows "${fromFile}")
if(NOT rc EQUAL 0 OR NOT fromPipeRows STREQUAL fromFileRows)
    fail("pipe")
endif()
string(REGEX MATCHALL "\n" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 2)
    fail("pipe rows")
endif()
