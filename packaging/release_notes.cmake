# Reads the release notes (NEWS.md): headings "## VERSION (YYYY-MM-DD)", newest
# first, each followed by "- " items continued on lines indented by two blanks.
# Used at configure time for the newest release and, run as a script
# (changelog.cmake), to write the Debian changelog of the package.

# The lines of |file| in |out|. A semicolon or square bracket would split or join
# the items of a CMake list, so they are kept as stand-ins until a line is used;
# tavrin_news_text gives a line back as written.
function(tavrin_news_lines file out)
  file(READ "${file}" content)
  string(REPLACE ";" "@SEMICOLON@" content "${content}")
  string(REPLACE "[" "@OPEN@" content "${content}")
  string(REPLACE "]" "@CLOSE@" content "${content}")
  string(REPLACE "\r" "" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

function(tavrin_news_text line out)
  string(REPLACE "@SEMICOLON@" ";" line "${line}")
  string(REPLACE "@OPEN@" "[" line "${line}")
  string(REPLACE "@CLOSE@" "]" line "${line}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

set(TAVRIN_NEWS_HEADING "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")

# The version and date (YYYY-MM-DD) of the newest release in |file|.
function(tavrin_latest_release file out_version out_date)
  tavrin_news_lines("${file}" lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "${TAVRIN_NEWS_HEADING}")
      set(${out_version} "${CMAKE_MATCH_1}" PARENT_SCOPE)
      set(${out_date} "${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${file}: no release heading \"## VERSION (YYYY-MM-DD)\"")
endfunction()

# "Sun, 13 Dec 2026 00:00:00 +0000" for the date, as a Debian changelog writes it.
function(tavrin_changelog_date year month day out)
  # The day of the week by Sakamoto's method (0 is Sunday).
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${index} month_name)
  set(${out} "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# Writes |file|'s releases to |output| as the Debian changelog of |package|, every
# entry signed by |maintainer| ("Name <address>") at midnight UTC of its date.
function(tavrin_write_changelog file output package maintainer)
  tavrin_news_lines("${file}" lines)
  set(text "")
  set(number 0)
  set(version "")
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    # Debian's changelog lines end by column 80; an item's line gains two blanks.
    tavrin_news_text("${line}" written)
    string(LENGTH "${written}" length)
    if(version AND length GREATER 78)
      message(FATAL_ERROR "${file}:${number}: longer than 78 characters")
    endif()
    if(line MATCHES "${TAVRIN_NEWS_HEADING}")
      if(version)
        tavrin_close_entry()
        string(APPEND text "\n")
      endif()
      set(version ${CMAKE_MATCH_1})
      tavrin_changelog_date(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} date)
      string(APPEND text "${package} (${version}) unstable; urgency=medium\n\n")
      set(items 0)
    elseif(NOT version OR line STREQUAL "")
      continue()  # the text above the first release, and blank lines
    elseif(line MATCHES "^- (.+)$")
      string(APPEND text "  * ${CMAKE_MATCH_1}\n")
      math(EXPR items "${items} + 1")
    elseif(line MATCHES "^  ([^ ].*)$" AND items GREATER 0)
      string(APPEND text "    ${CMAKE_MATCH_1}\n")
    else()
      message(FATAL_ERROR "${file}:${number}: neither a \"- \" item nor its continuation")
    endif()
  endforeach()
  if(NOT version)
    message(FATAL_ERROR "${file}: no release heading \"## VERSION (YYYY-MM-DD)\"")
  endif()
  tavrin_close_entry()
  tavrin_news_text("${text}" text)
  file(WRITE "${output}" "${text}")
endfunction()

# Ends the entry of |version| in |text| with its signature line (a macro: it works
# on the caller's variables).
macro(tavrin_close_entry)
  if(items EQUAL 0)
    message(FATAL_ERROR "${file}: the release ${version} lists no changes")
  endif()
  string(APPEND text "\n -- ${maintainer}  ${date}\n")
endmacro()
