# Run by CPack on the installed files before it packs them: takes the compiler's
# .comment and the .note section out of the (already stripped) programs, as
# Debian's own package builds do; the build ID note stays.
file(GLOB programs "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*")
if(NOT programs)
  message(FATAL_ERROR "cpack_strip.cmake: no programs under ${CPACK_TEMPORARY_DIRECTORY}/usr/bin")
endif()
foreach(program IN LISTS programs)
  execute_process(
    COMMAND "${CPACK_TAVRIN_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack_strip.cmake: ${CPACK_TAVRIN_STRIP} failed on ${program}")
  endif()
endforeach()
