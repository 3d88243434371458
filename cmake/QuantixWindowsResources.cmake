# Windows executables carry the program icon, their manifest (resources/quantix.manifest.in:
# supported Windows versions, per-monitor DPI awareness, common controls 6) and their version
# information as resources.
#   quantix_windows_resources(<target> "<description>")
# The icon (.ico of 16 to 256 pixels) is rendered from resources/icons/quantix.svg at build
# time with rsvg-convert and put together by ImageMagick's convert.
include(QuantixIcons)
find_program(QUANTIX_IMAGEMAGICK_CONVERT convert REQUIRED)

set(QUANTIX_ICO ${PROJECT_BINARY_DIR}/resources/quantix.ico)
set(QUANTIX_ICO_SIZES 16 24 32 48 64 256)

function(quantix_windows_icon)
    if(TARGET quantix_ico)
        return()
    endif()
    set(pngs)
    foreach(size IN LISTS QUANTIX_ICO_SIZES)
        set(png ${PROJECT_BINARY_DIR}/resources/ico/quantix-${size}.png)
        quantix_render_png(${PROJECT_SOURCE_DIR}/resources/icons/quantix.svg ${size} ${png})
        list(APPEND pngs ${png})
    endforeach()
    add_custom_command(
        OUTPUT ${QUANTIX_ICO}
        COMMAND ${QUANTIX_IMAGEMAGICK_CONVERT} ${pngs} ${QUANTIX_ICO}
        DEPENDS ${pngs}
        VERBATIM)
    add_custom_target(quantix_ico DEPENDS ${QUANTIX_ICO})
endfunction()

function(quantix_windows_resources target description)
    if(NOT WIN32)
        return()
    endif()
    quantix_windows_icon()
    set(QUANTIX_RC_NAME ${target})
    set(QUANTIX_RC_FILE ${target}.exe)
    set(QUANTIX_RC_DESCRIPTION "${description}")
    set(QUANTIX_RC_ICON ${QUANTIX_ICO})
    set(QUANTIX_RC_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/resources/quantix.manifest.in ${QUANTIX_RC_MANIFEST}
        @ONLY)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/resources/quantix.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES
        OBJECT_DEPENDS "${QUANTIX_ICO};${QUANTIX_RC_MANIFEST}")
    target_sources(${target} PRIVATE ${rc})
    add_dependencies(${target} quantix_ico)
endfunction()
