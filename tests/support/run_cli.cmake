# run_cli(args...): runs ${CLI} retorno with the arguments and leaves its exit
# code, standard output and standard error in rc, out and err.
function(run_cli)
    execute_process(COMMAND ${CLI} retorno ${ARGN}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(rc "${rc}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()
