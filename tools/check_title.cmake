# Redraws the title picture into OUTPUT and fails unless it equals EXPECTED.
execute_process(COMMAND ${MAKE_TITLE} ${SOURCE} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "make_title failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED}
  RESULT_VARIABLE differs)
file(REMOVE ${OUTPUT})
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${EXPECTED} is not what make_title draws from ${SOURCE}; rebuild it with:\n"
    "  make_title ${SOURCE} ${EXPECTED}")
endif()
