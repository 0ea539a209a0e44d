# Writes the built-in English texts as a language file: cmake -DCLI=<cli> -DOUTPUT=<file> -P ...
execute_process(COMMAND ${CLI} strings OUTPUT_FILE ${OUTPUT}.tmp RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE ${OUTPUT}.tmp)
  message(FATAL_ERROR "zivizazida-cli strings failed: ${rc}")
endif()
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
