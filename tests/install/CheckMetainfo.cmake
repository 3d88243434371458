# Validates the AppStream metainfo with appstreamcli (no network) and checks that it launches
# the desktop entry the program installs and names the version built as its newest release.
# Run by ctest with -DAPPSTREAMCLI=... -DMETAINFO=... -DDESKTOP=... -DVERSION=...
if(NOT APPSTREAMCLI)
    message(FATAL_ERROR "appstreamcli is missing: install appstream (scripts/deps.sh)")
endif()
execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${METAINFO}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate --no-net failed:\n${output}")
endif()

file(READ "${METAINFO}" text)
get_filename_component(desktop_id "${DESKTOP}" NAME)
if(NOT text MATCHES "<launchable type=\"desktop-id\">${desktop_id}</launchable>")
    message(FATAL_ERROR "the metainfo does not launch ${desktop_id}")
endif()
# Releases are listed newest first.
string(REGEX MATCH "<release version=\"([^\"]+)\"" first_release "${text}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "the newest release in the metainfo is ${CMAKE_MATCH_1}, the build is ${VERSION}")
endif()
