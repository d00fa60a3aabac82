# cmake -DNEWS=NEWS.md -DOUTPUT=changelog -DPACKAGE=tavrin "-DMAINTAINER=Name <address>"
#       -P changelog.cmake
# Writes the package's Debian changelog from the release notes.
include(${CMAKE_CURRENT_LIST_DIR}/release_notes.cmake)
tavrin_write_changelog("${NEWS}" "${OUTPUT}" "${PACKAGE}" "${MAINTAINER}")
