# Updates copies of the .ts files from the sources with lupdate and fails on any unfinished
# entry: a text of the user interface that has no German or French yet.
# Run by ctest with -DSOURCE_DIR=... -DWORK_DIR=... -DLUPDATE=...
file(REMOVE_RECURSE "${WORK_DIR}")
file(GLOB ts_files "${SOURCE_DIR}/translations/quantix_*.ts")
if(NOT ts_files)
    message(FATAL_ERROR "no translations in ${SOURCE_DIR}/translations")
endif()
file(COPY ${ts_files} DESTINATION "${WORK_DIR}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "TS_DIR=${WORK_DIR}" "LUPDATE=${LUPDATE}"
        bash "${SOURCE_DIR}/scripts/update-translations.sh"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed: ${result}")
endif()

set(unfinished_count 0)
file(GLOB updated "${WORK_DIR}/quantix_*.ts")
foreach(ts IN LISTS updated)
    get_filename_component(name "${ts}" NAME)
    file(READ "${ts}" text)
    # One message per match: its source text, then an unfinished translation.
    string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*(<comment>[^<]*</comment>[ \t\r\n]*)?<translation type=\"unfinished\""
        unfinished "${text}")
    foreach(entry IN LISTS unfinished)
        string(REGEX REPLACE "^<source>([^<]*)</source>.*" "\\1" source "${entry}")
        message(SEND_ERROR "${name}: unfinished: ${source}")
        math(EXPR unfinished_count "${unfinished_count} + 1")
    endforeach()
    # A text with markup inside (<byte .../>) escapes the pattern above; count it all the same.
    string(REGEX MATCHALL "type=\"unfinished\"" all "${text}")
    list(LENGTH all all_count)
    list(LENGTH unfinished listed)
    if(all_count GREATER listed)
        math(EXPR unfinished_count "${unfinished_count} + ${all_count} - ${listed}")
        message(SEND_ERROR "${name}: ${all_count} unfinished entries in all")
    endif()
endforeach()
if(unfinished_count GREATER 0)
    message(FATAL_ERROR "${unfinished_count} unfinished translations; run "
        "scripts/update-translations.sh and translate them")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
